#pragma once

#include <span>

#include "text/caption_table.h"

class QWidget;

namespace vorlan {

// Gives every control the rows name, found below the window by object name, its text from the
// caption table. A row whose control does not exist is passed over, so a table may name controls
// of tabs that are not built.
void LocaliseCaptions(QWidget& window, const TText& table, std::span<const CaptionRow> rows);

}  // namespace vorlan
