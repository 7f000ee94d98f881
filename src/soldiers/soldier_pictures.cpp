/*
 * Draws the soldier portraits and gender signs with QPainter into fresh pixmaps, so nothing is
 * loaded from files. SoldierPortrait splits its index in two: the picture's half (index 4 and up)
 * chooses the female drawing, and the index modulo 4 chooses a row of kLooks for skin and hair
 * colours. The portrait is layered back to front: hair behind the shoulders, uniform, neck and
 * head, hair on top, then the face. GenderSign draws one of two outline symbols on a transparent 9
 * x 11 pixmap.
 */
#include "soldiers/soldier_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace vorlan {

namespace {

// The portrait size, matching the 57 x 94 picture label the soldier tab places.
constexpr int kWidth = 57;
constexpr int kHeight = 94;

struct Look {
    QColor skin;
    QColor hair;
};

// Four looks: fair with blond hair, fair with brown, dark with black, tanned with red.
constexpr std::array<std::array<int, 6>, 4> kLooks = {{
    {{242, 206, 178, 226, 196, 96}},
    {{236, 196, 164, 110, 70, 40}},
    {{140, 96, 64, 30, 24, 22}},
    {{214, 164, 120, 168, 64, 32}},
}};

// Each kLooks row holds six numbers: the first three are the skin's RGB and the last three the
// hair's; look must lie in 0..3 to index the array.
Look LookOf(int look) {
    const auto& l = kLooks[static_cast<std::size_t>(look)];
    return {QColor(l[0], l[1], l[2]), QColor(l[3], l[4], l[5])};
}

}  // namespace

QPixmap SoldierPortrait(int picture) {
    // Picture 5, for example, gives the female drawing with look 5 % 4 = 1.
    const bool female = picture >= 4;
    const Look look = LookOf(picture % 4);
    QPixmap pixmap(kWidth, kHeight);
    pixmap.fill(QColor(192, 192, 192));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    // Long hair falls behind the shoulders.
    if (female) {
        p.setBrush(look.hair);
        // Drawn first, so the uniform and head painted afterwards cover all but the hair's sides.
        p.drawRoundedRect(QRectF(13, 14, 31, 40), 10, 10);
    }
    // Uniform: shoulders and chest.
    p.setBrush(QColor(70, 86, 110));
    QPainterPath body;
    body.moveTo(4, kHeight);
    // Two curves meet at x 28.5, half of kWidth, so the shoulders are symmetric about the centre.
    body.cubicTo(4, 66, 14, 60, 28.5, 60);
    body.cubicTo(43, 60, 53, 66, 53, kHeight);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(QColor(200, 170, 60));
    p.drawRect(QRectF(26, 68, 5, 3));
    // Neck and head.
    p.setBrush(look.skin);
    p.drawRect(QRectF(23, 48, 11, 14));
    p.drawEllipse(QRectF(16, 18, 25, 32));
    // Hair on top.
    p.setBrush(look.hair);
    QPainterPath hair;
    hair.moveTo(15.5, 34);
    // The outer curve rises over the head and the inner one returns lower, leaving a crescent of
    // hair above the forehead.
    hair.cubicTo(13, 12, 44, 12, 41.5, 34);
    hair.cubicTo(38, 24, 20, 24, 15.5, 34);
    p.drawPath(hair);
    // Eyes and mouth.
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(QRectF(22, 33, 3, 3));
    p.drawEllipse(QRectF(32, 33, 3, 3));
    p.setPen(QPen(female ? QColor(170, 60, 70) : QColor(120, 70, 60), 1.4));
    p.drawLine(QPointF(25, 42.5), QPointF(32, 42.5));
    return pixmap;
}

QPixmap GenderSign(bool female) {
    QPixmap pixmap(9, 11);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(female ? QColor(170, 40, 90) : QColor(30, 70, 160), 1.2));
    p.setBrush(Qt::NoBrush);
    if (female) {
        p.drawEllipse(QRectF(1.5, 0.5, 6, 6));
        p.drawLine(QPointF(4.5, 6.5), QPointF(4.5, 10.5));
        p.drawLine(QPointF(2.5, 8.5), QPointF(6.5, 8.5));
    } else {
        p.drawEllipse(QRectF(0.5, 4, 6, 6));
        p.drawLine(QPointF(5.5, 5), QPointF(8.5, 1));
        p.drawLine(QPointF(5.5, 1), QPointF(8.5, 1));
        p.drawLine(QPointF(8.5, 1), QPointF(8.5, 4));
    }
    return pixmap;
}

}  // namespace vorlan
