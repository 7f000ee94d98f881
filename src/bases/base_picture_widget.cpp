/*
 * Paints every base picture with QPainter instead of loading images: facility tiles, the two
 * base-button status pictures, and a frame over a picture. FacilityTile picks the route for a tile
 * number: a hangar quarter is cut out of a freshly drawn double-size hangar, the preview tile
 * shrinks that hangar to one cell, and every other number goes through Draw, whose switch chooses
 * a room painter and falls back to bare ground. Each room painter starts from PaintRoom's walled
 * floor, and each picture first fills its whole area, because a newly made QPixmap holds
 * uninitialised data.
 */
#include "bases/base_picture_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "bases/base_grid.h"

namespace vorlan {

namespace {

// The fixed coordinates below assume a tile of this size; with the 43 pixels the header gives,
// 21.5 is the centre.
constexpr int kTile = kTileSize;
const QColor kGround(92, 78, 60);
const QColor kRock(112, 96, 74);
const QColor kWall(70, 74, 82);
const QColor kFloor(148, 152, 160);

void PaintGround(QPainter& p, const QRect& area) {
    p.fillRect(area, kGround);
    p.setPen(Qt::NoPen);
    p.setBrush(kRock);
    // A few pebbles so bare ground does not read as a flat hole.
    for (const QPoint& at :
         {QPoint(7, 9), QPoint(30, 6), QPoint(19, 26), QPoint(35, 34), QPoint(6, 36)}) {
        // Offsets are relative to the area's corner, so the pebbles follow any area passed in.
        p.drawEllipse(QRect(area.topLeft() + at, QSize(4, 3)));
    }
}

// Every facility sits in a walled room.
void PaintRoom(QPainter& p, const QColor& floor) {
    // The full fill paints the walls and also covers the pixmap's uninitialised data.
    p.fillRect(0, 0, kTile, kTile, kWall);
    p.fillRect(3, 3, kTile - 6, kTile - 6, floor);
    p.setPen(QPen(QColor(40, 42, 48), 1));
    p.setBrush(Qt::NoBrush);
    // A stroked rectangle in Qt is one pen width larger than its size, so kTile - 7 puts the
    // outline on the outermost pixels of the floor filled just above.
    p.drawRect(3, 3, kTile - 7, kTile - 7);
}

void Lift(QPainter& p) {
    PaintRoom(p, kFloor);
    p.setBrush(QColor(230, 190, 40));
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(9, 9, 24, 24);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygonF({QPointF(21, 11), QPointF(15, 19), QPointF(27, 19)}));
    p.drawPolygon(QPolygonF({QPointF(21, 31), QPointF(15, 23), QPointF(27, 23)}));
}

void Quarters(QPainter& p) {
    PaintRoom(p, QColor(170, 140, 110));
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Two rows of three beds, 10 pixels apart across and 16 down: beds start at x 7, 17,
            // 27 and y 7, 23, and each gets a white pillow strip on top.
            const QRect bed(7 + col * 10, 7 + row * 16, 8, 13);
            p.setPen(QPen(QColor(60, 40, 30), 1));
            p.setBrush(QColor(60, 90, 170));
            p.drawRect(bed);
            p.setBrush(Qt::white);
            p.drawRect(bed.x(), bed.y(), 8, 4);
        }
    }
}

void Laboratory(QPainter& p) {
    PaintRoom(p, QColor(215, 225, 230));
    QPainterPath flask;
    flask.moveTo(18, 8);
    flask.lineTo(24, 8);
    flask.lineTo(24, 17);
    flask.lineTo(33, 34);
    flask.lineTo(9, 34);
    flask.lineTo(18, 17);
    flask.closeSubpath();
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(240, 240, 250));
    p.drawPath(flask);
    // The liquid reuses the flask's bottom corners and stops at y 26, filling its lower part.
    QPainterPath liquid;
    liquid.moveTo(14, 26);
    liquid.lineTo(28, 26);
    liquid.lineTo(33, 34);
    liquid.lineTo(9, 34);
    liquid.closeSubpath();
    p.setBrush(QColor(60, 200, 90));
    p.drawPath(liquid);
}

void Workshop(QPainter& p) {
    PaintRoom(p, QColor(190, 170, 120));
    // Drawing about the tile's centre lets each tooth be one rectangle turned by the rotation.
    p.translate(21.5, 21.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 80, 90));
    for (int tooth = 0; tooth < 8; ++tooth) {
        p.drawRect(QRectF(-3, -15, 6, 8));
        // Eight turns of 45 degrees make a full circle, so the teeth ring the hub evenly.
        p.rotate(45);
    }
    // The hub covers the inner ends of the teeth; the small disc in floor colour makes the hole.
    p.drawEllipse(QPointF(0, 0), 10, 10);
    p.setBrush(QColor(190, 170, 120));
    p.drawEllipse(QPointF(0, 0), 4, 4);
    // Undoes the translate and rotations so later painting on this painter uses plain tile
    // coordinates.
    p.resetTransform();
}

void Radar(QPainter& p, int arcs) {
    PaintRoom(p, QColor(60, 110, 70));
    p.setPen(QPen(QColor(220, 220, 220), 2));
    p.setBrush(QColor(200, 200, 200));
    // Angles are in sixteenths of a degree: a half-disc dish from 30 to 210 degrees.
    p.drawPie(QRectF(8, 14, 22, 22), 30 * 16, 180 * 16);
    p.drawLine(QPointF(19, 25), QPointF(19, 35));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 255, 120), 1.5));
    for (int arc = 0; arc < arcs; ++arc) {
        // Radii 6, 11 and 16 for three arcs; tile 5 draws only the first, tile 6 all three.
        const double r = 6 + arc * 5;
        // Quarter arcs from 0 to 90 degrees around (26, 14), to the dish's upper right.
        p.drawArc(QRectF(26 - r, 14 - r, 2 * r, 2 * r), 0, 90 * 16);
    }
}

void Defence(QPainter& p, const QColor& shot, int kind) {
    PaintRoom(p, QColor(120, 120, 110));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(90, 90, 95));
    p.drawEllipse(QRectF(11, 20, 20, 16));
    p.drawRect(QRectF(19, 9, 5, 16));
    p.setPen(Qt::NoPen);
    p.setBrush(shot);
    if (kind == 0) {  // missiles
        for (int x : {9, 30})
            p.drawPolygon(QPolygonF({QPointF(x, 6), QPointF(x - 3, 16), QPointF(x + 3, 16)}));
    } else if (kind == 1) {  // beam
        p.setPen(QPen(shot, 3));
        p.drawLine(QPointF(21.5, 9), QPointF(21.5, 3));
        p.drawLine(QPointF(10, 5), QPointF(33, 5));
    } else {  // ball
        p.drawEllipse(QPointF(21.5, 8), 6, 6);
        // Kind 3 adds a ring around the same ball that kind 2 draws.
        if (kind == 3) {
            p.setPen(QPen(QColor(255, 240, 180), 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(21.5, 8), 9, 4);
        }
    }
}

void Stores(QPainter& p) {
    PaintRoom(p, QColor(160, 150, 130));
    p.setPen(QPen(QColor(80, 50, 20), 1));
    for (const QRect& crate : {QRect(6, 20, 15, 15), QRect(22, 20, 15, 15), QRect(14, 6, 15, 14)}) {
        p.setBrush(QColor(200, 150, 80));
        p.drawRect(crate);
        p.drawLine(crate.topLeft(), crate.bottomRight());
        p.drawLine(crate.topRight(), crate.bottomLeft());
    }
}

void Containment(QPainter& p) {
    PaintRoom(p, QColor(40, 60, 50));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 160, 150));
    p.drawEllipse(QRectF(13, 10, 17, 21));
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(15, 17, 6, 8));
    p.drawEllipse(QRectF(23, 17, 6, 8));
    p.setPen(QPen(QColor(200, 200, 210), 2));
    // Bars at x 7, 13, 19, 25 and 31; the next, 37, is past the limit.
    for (int x = 7; x <= 36; x += 6) p.drawLine(x, 4, x, 39);
}

void Shield(QPainter& p, const QColor& colour, bool eye) {
    PaintRoom(p, QColor(70, 70, 100));
    p.setPen(QPen(colour.lighter(150), 2));
    QColor glow = colour;
    // Partly transparent, so the floor shows through the dome.
    glow.setAlpha(150);
    p.setBrush(glow);
    // The upper half of a 33 x 44 ellipse: a dome whose base line lies at y 31, so the lower half
    // outside the tile is never drawn.
    p.drawChord(QRectF(5, 9, 33, 44), 0, 180 * 16);
    if (eye) {
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(14, 21, 15, 8));
        p.setBrush(colour.darker(200));
        p.drawEllipse(QPointF(21.5, 25), 3, 3);
    }
}

void PsiLab(QPainter& p) {
    PaintRoom(p, QColor(120, 90, 150));
    p.setPen(QPen(QColor(255, 170, 220), 2));
    p.setBrush(QColor(230, 150, 190));
    p.drawEllipse(QRectF(11, 13, 21, 17));
    p.drawLine(QPointF(21.5, 13), QPointF(21.5, 30));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(250, 240, 120), 1.5));
    for (int r : {14, 18}) p.drawArc(QRectF(21.5 - r, 21.5 - r, 2 * r, 2 * r), 20 * 16, 50 * 16);
}

void Decoder(QPainter& p) {
    PaintRoom(p, QColor(50, 70, 90));
    p.setPen(QPen(QColor(200, 200, 210), 2));
    p.drawLine(QPointF(21.5, 37), QPointF(21.5, 12));
    p.drawLine(QPointF(14, 37), QPointF(21.5, 22));
    p.drawLine(QPointF(29, 37), QPointF(21.5, 22));
    p.setPen(QPen(QColor(255, 220, 60), 2));
    p.drawPolyline(QPolygonF({QPointF(6, 12), QPointF(10, 6), QPointF(14, 12), QPointF(18, 6)}));
    p.drawPolyline(QPolygonF({QPointF(25, 6), QPointF(29, 12), QPointF(33, 6), QPointF(37, 12)}));
}

// The hangar over two by two cells; neighbouring tiles share one pixel, so it is 85 wide.
// UFO keeps an interceptor on a landing pad, TFTD a sub in a flooded pen.
QPixmap WholeHangar(int gameKind) {
    constexpr int side = 2 * kTile - 1;
    QPixmap pixmap(side, side);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(0, 0, side, side, kWall);
    // Only gameKind 0 gets the landing pad and craft; any other value draws the sub pen.
    if (gameKind == 0) {
        p.fillRect(4, 4, side - 8, side - 8, QColor(120, 125, 130));
        p.setPen(QPen(QColor(240, 200, 30), 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(12, 12, side - 24, side - 24));
        // A craft seen from above.
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(210, 215, 225));
        p.drawPolygon(QPolygonF({QPointF(42, 18), QPointF(49, 40), QPointF(66, 52), QPointF(49, 54),
                                 QPointF(46, 66), QPointF(38, 66), QPointF(35, 54), QPointF(18, 52),
                                 QPointF(35, 40)}));
    } else {
        p.fillRect(4, 4, side - 8, side - 8, QColor(30, 80, 125));
        p.setPen(QPen(QColor(90, 150, 200), 1.5));
        for (int y : {14, 71}) p.drawLine(QPointF(10, y), QPointF(side - 10, y));
        // A sub seen from above: hull, tail fins and conning tower.
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(150, 160, 170));
        p.drawPolygon(QPolygonF({QPointF(12, 34), QPointF(20, 42.5), QPointF(12, 51)}));
        p.drawEllipse(QRectF(16, 33, 58, 19));
        p.setBrush(QColor(90, 100, 110));
        p.drawRoundedRect(QRectF(44, 37, 14, 11), 4, 4);
    }
    p.end();
    return pixmap;
}

void Draw(QPainter& p, int tile) {
    // Tile numbers 1..16 are facility code + 1; 0 and any unlisted number fall to bare ground.
    switch (tile) {
        case 1:
            return Lift(p);
        case 2:
            return Quarters(p);
        case 3:
            return Laboratory(p);
        case 4:
            return Workshop(p);
        case 5:
            return Radar(p, 1);
        case 6:
            return Radar(p, 3);
        case 7:
            return Defence(p, QColor(230, 230, 230), 0);
        case 8:
            return Stores(p);
        case 9:
            return Containment(p);
        case 10:
            return Defence(p, QColor(255, 40, 40), 1);
        case 11:
            return Defence(p, QColor(80, 255, 120), 2);
        case 12:
            return Defence(p, QColor(255, 150, 30), 3);
        case 13:
            return Shield(p, QColor(60, 140, 255), false);
        case 14:
            return Shield(p, QColor(180, 80, 255), true);
        case 15:
            return PsiLab(p);
        case 16:
            return Decoder(p);
        default:
            return PaintGround(p, QRect(0, 0, kTile, kTile));
    }
}

}  // namespace

QPixmap FacilityTile(int tile, int gameKind) {
    // Hangar quarters: with the header's tiles 17..20, quarter runs 0..3 in reading order, left to
    // right then top to bottom.
    if (tile >= kHangarTopLeft + 1 && tile <= kHangarBottomRight + 1) {
        const int quarter = tile - kHangarTopLeft - 1;
        // Neighbouring quarters overlap by one pixel: with 43-pixel tiles, quarter 3 starts at x =
        // y = 42 and ends at 84, the last pixel of the 85-pixel hangar.
        return WholeHangar(gameKind).copy((quarter % 2) * (kTile - 1), (quarter / 2) * (kTile - 1),
                                          kTile, kTile);
    }
    if (tile == kHangarPreviewTile) {
        // The whole hangar is drawn and smoothly shrunk to one tile.
        return WholeHangar(gameKind).scaled(kTile, kTile, Qt::IgnoreAspectRatio,
                                            Qt::SmoothTransformation);
    }
    QPixmap pixmap(kTile, kTile);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Draw must cover the whole cell, which every branch does through PaintRoom or PaintGround.
    Draw(p, tile);
    return pixmap;
}

QPixmap StatusPicture(int index) {
    constexpr int side = 26;
    QPixmap pixmap(side, side);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Any index other than 0 gives the crossed-out no-base picture.
    if (index == 0) {
        // A base: a domed building on green ground.
        p.fillRect(0, 0, side, side, QColor(40, 140, 60));
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(220, 220, 225));
        p.drawRect(5, 13, 16, 8);
        p.drawChord(QRectF(7, 6, 12, 14), 0, 180 * 16);
        p.setBrush(QColor(240, 200, 30));
        p.drawRect(11, 15, 4, 6);
    } else {
        // No base: an empty red field, crossed out.
        p.fillRect(0, 0, side, side, QColor(150, 35, 35));
        p.setPen(QPen(QColor(255, 220, 220), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(7, 7, 19, 19);
        p.drawLine(19, 7, 7, 19);
    }
    p.end();
    return pixmap;
}

void FramePicture(QPixmap& picture, const QColor& colour) {
    QPainter p(&picture);
    p.setPen(QPen(colour, 1));
    p.setBrush(Qt::NoBrush);
    // Width and height minus one because a stroked rectangle is one pen width larger, keeping the
    // frame on the picture's outermost pixels.
    p.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
}

}  // namespace vorlan
