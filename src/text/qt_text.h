#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace vorlan {

// The one place where the editor's Windows-1252 texts meet QString. A character that
// Windows-1252 cannot hold becomes '?'.
QString ToQString(std::string_view windows1252);
std::string FromQString(const QString& text);

// A hint (tool tip) shows its text as markup whenever the text looks like markup; this one shows
// a player's name such as "<b>Nord" as typed.
QString PlainToolTip(const QString& text);

// Paths are the operating system's narrow strings, not Windows-1252.
QString PathToQString(const std::string& path);
std::string PathFromQString(const QString& path);

}  // namespace vorlan
