/*
 * Paints the launcher's title picture into a kTitleWidth × kTitleHeight pixmap with antialiased
 * QPainter calls. DrawTitlePicture fills the sky and then calls the layers in a fixed order:
 * stars, earth, deep sea, saucer and name. Each later layer covers the earlier ones. The layers
 * that change the painter's clip or transform wrap that in save() and restore(), so the next layer
 * starts from the plain painter.
 */
#include "app/title_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace vorlan {

namespace {

void DrawStars(QPainter& p) {
    // A fixed scatter, so the picture is the same on every start.
    unsigned seed = 12345;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 70; ++i) {
        // Each star takes two steps of a linear congruential generator in unsigned arithmetic,
        // which wraps. x falls in 0..239, y in 0..94 and the alpha in 90..249.
        seed = seed * 1103515245u + 12345u;
        const int x = static_cast<int>((seed >> 8) % 240);
        seed = seed * 1103515245u + 12345u;
        const int y = static_cast<int>((seed >> 8) % 95);
        p.setBrush(QColor(255, 255, 255, 90 + static_cast<int>((seed >> 4) % 160)));
        p.drawEllipse(QPointF(x, y), 0.8, 0.8);
    }
}

void DrawEarth(QPainter& p) {
    // The centre lies below the picture's bottom edge (153), so only the globe's top shows, from y
    // 55 down.
    const QPointF centre(95, 205);
    const double radius = 150;
    // The gradient's focus sits up and left of the centre, at (55, 145), which lights the upper
    // left.
    QRadialGradient sea(centre - QPointF(40, 60), radius * 1.3);
    sea.setColorAt(0, QColor(70, 140, 220));
    sea.setColorAt(1, QColor(10, 40, 100));
    p.setPen(Qt::NoPen);
    p.setBrush(sea);
    p.drawEllipse(centre, radius, radius);

    QPainterPath globe;
    globe.addEllipse(centre, radius, radius);
    p.save();
    // Land and rim are clipped to the globe, so the coastlines may run past its edge.
    p.setClipPath(globe);
    p.setBrush(QColor(60, 140, 70));
    QPainterPath land;
    land.moveTo(20, 90);
    land.cubicTo(60, 70, 110, 80, 130, 100);
    land.cubicTo(150, 120, 120, 150, 90, 153);
    land.lineTo(40, 153);
    land.cubicTo(30, 130, 10, 110, 20, 90);
    p.drawPath(land);
    QPainterPath island;
    island.moveTo(170, 95);
    island.cubicTo(190, 85, 215, 100, 205, 120);
    island.cubicTo(195, 135, 165, 120, 170, 95);
    p.drawPath(island);
    // The atmosphere's rim.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(150, 210, 255, 120), 4));
    // A 4-pixel pen on radius − 2 reaches exactly to the sea's edge.
    p.drawEllipse(centre, radius - 2, radius - 2);
    p.restore();
}

void DrawSaucer(QPainter& p) {
    p.save();
    p.translate(150, 40);
    // The saucer is drawn in its own frame, rotated around (150, 40); restore() undoes that frame.
    p.rotate(-8);
    // The beam first, so the hull covers its top.
    QLinearGradient beam(0, 0, 0, 60);
    beam.setColorAt(0, QColor(180, 255, 200, 120));
    beam.setColorAt(1, QColor(180, 255, 200, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(beam);
    p.drawPolygon(QPolygonF({QPointF(-10, 4), QPointF(10, 4), QPointF(26, 62), QPointF(-26, 62)}));
    QLinearGradient hull(0, -6, 0, 8);
    hull.setColorAt(0, QColor(220, 225, 235));
    hull.setColorAt(1, QColor(90, 95, 110));
    p.setBrush(hull);
    p.drawEllipse(QPointF(0, 0), 34, 8);
    p.setBrush(QColor(140, 220, 255, 200));
    // Angles count in sixteenths of a degree, so 0 to 180 × 16 is the upper half, which forms the
    // dome.
    p.drawChord(QRectF(-13, -15, 26, 22), 0, 180 * 16);
    p.setBrush(QColor(255, 210, 80));
    // Five lights sit along the hull at x −24, −12, 0, 12 and 24.
    for (int i = -2; i <= 2; ++i) p.drawEllipse(QPointF(i * 12, 3), 2, 2);
    p.restore();
}

void DrawDeepSea(QPainter& p) {
    QLinearGradient water(0, 0, 0, kTitleHeight);
    water.setColorAt(0, QColor(20, 110, 140));
    water.setColorAt(1, QColor(0, 20, 45));
    QPainterPath sea;
    sea.moveTo(250, 0);
    sea.lineTo(kTitleWidth, 0);
    sea.lineTo(kTitleWidth, kTitleHeight);
    sea.lineTo(215, kTitleHeight);
    // The curve joins the bottom point back to the start, and filling closes the path.
    sea.cubicTo(235, 110, 220, 50, 250, 0);
    p.setPen(Qt::NoPen);
    p.setBrush(water);
    p.drawPath(sea);

    p.save();
    p.setClipPath(sea);
    // Light from the surface.
    p.setPen(QPen(QColor(160, 230, 255, 40), 10));
    for (int i = 0; i < 5; ++i) p.drawLine(260 + i * 40, 0, 230 + i * 45, kTitleHeight);
    // Bubbles rising from the sea floor.
    p.setPen(QPen(QColor(200, 240, 255, 150), 1));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 12; ++i) {
        // Bubble i sits at y = 140 − 11i and drifts right by 9 per step with a sine wobble. Bubble
        // 0 is at (300, 140) and bubble 11 at y 19; radii cycle through 1.5, 2.5 and 3.5.
        const double x = 300 + 11 * std::sin(i * 1.7) + i * 9;
        const double y = 140 - i * 11;
        p.drawEllipse(QPointF(x, y), 1.5 + (i % 3), 1.5 + (i % 3));
    }
    // The sea floor.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 50, 40));
    QPainterPath floor;
    floor.moveTo(215, kTitleHeight);
    floor.cubicTo(300, 125, 360, 150, kTitleWidth, 128);
    floor.lineTo(kTitleWidth, kTitleHeight);
    floor.closeSubpath();
    p.drawPath(floor);
    p.restore();
}

void DrawName(QPainter& p, const QString& subtitle) {
    QFont big("DejaVu Sans", 34, QFont::Black);
    big.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(big);
    const QRect nameBox(150, 52, 291, 56);
    p.setPen(QColor(0, 0, 0, 160));
    // The dark copy, 2 pixels down and right, goes first as a shadow under the gold name. The box
    // ends at x 441, the picture's right edge.
    p.drawText(nameBox.translated(2, 2), Qt::AlignCenter, "VORLAN");
    p.setPen(QColor(255, 215, 90));
    p.drawText(nameBox, Qt::AlignCenter, "VORLAN");

    QFont small("DejaVu Sans", 8, QFont::Bold);
    p.setFont(small);
    p.setPen(QColor(230, 240, 255));
    p.drawText(QRect(150, 102, 291, 16), Qt::AlignCenter, subtitle);
}

}  // namespace

QPixmap DrawTitlePicture(const QString& subtitle) {
    QPixmap picture(kTitleWidth, kTitleHeight);
    // A QPixmap starts with undefined contents; the sky fill covers every pixel first.
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kTitleHeight);
    sky.setColorAt(0, QColor(5, 5, 25));
    sky.setColorAt(1, QColor(20, 20, 60));
    p.fillRect(picture.rect(), sky);
    DrawStars(p);
    DrawEarth(p);
    DrawDeepSea(p);
    DrawSaucer(p);
    DrawName(p, subtitle);
    return picture;
}

}  // namespace vorlan
