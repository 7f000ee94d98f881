#pragma once

#include <QPixmap>

namespace vorlan {

inline constexpr int kTitleWidth = 441;
inline constexpr int kTitleHeight = 153;

// The launcher's title: the program's name over the two games' worlds, the earth under a
// saucer on the left and the deep sea on the right, the subtitle under the name. Drawn in code;
// no game graphics.
QPixmap DrawTitlePicture(const QString& subtitle);

}  // namespace vorlan
