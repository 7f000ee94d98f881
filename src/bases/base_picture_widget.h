#pragma once

#include <QColor>
#include <QPixmap>

namespace vorlan {

// Our own drawings of the base facilities: tile 0 is bare ground, tile code + 1 shows the facility
// with that code (tiles 17..20 the four quarters of the 2 x 2 hangar), tile 21 the whole hangar
// shrunk to one cell. 43 x 43 pixels each. The hangar follows the game: an interceptor for UFO
// (gameKind 0), a sub in its pen for TFTD.
QPixmap FacilityTile(int tile, int gameKind);

// The two 26 x 26 pictures of a base button: 0 = a base stands in this slot, 1 = none.
QPixmap StatusPicture(int index);

// Draws the one-pixel frame that marks the chosen base (yellow) or the one chosen before (black).
void FramePicture(QPixmap& picture, const QColor& colour);

}  // namespace vorlan
