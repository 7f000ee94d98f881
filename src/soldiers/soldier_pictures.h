#pragma once

#include <QPixmap>

namespace vorlan {

// SoldatBilder: eight portraits of 57 x 94 pixels on a silver background, picture gender x 4 +
// look (0..3 the male looks, 4..7 the female ones). Our own drawings.
inline constexpr int kSoldierPortraits = 8;
QPixmap SoldierPortrait(int picture);

// Image1 and Image2: the 9 x 11 signs beside the gender buttons, transparent around the sign.
QPixmap GenderSign(bool female);

}  // namespace vorlan
