/*
 * Two small widgets of the bases tab: TBasisMatrix forwards mouse moves, releases and leaving as
 * signals in its own pixel coordinates, and TPictureButton turns a left release into clicked.
 */
#include "bases/base_grid_widget.h"

#include <QMouseEvent>

namespace vorlan {

TBasisMatrix::TBasisMatrix(QWidget* parent) : QWidget(parent) {
    // Tracking reports moves with no button held, and no system background lets the tiles below
    // show through.
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
}

void TBasisMatrix::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit mouseMoved(at.x(), at.y());
}

void TBasisMatrix::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit mouseReleased(event->button(), at.x(), at.y());
}

void TBasisMatrix::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    emit mouseLeft();
}

TPictureButton::TPictureButton(QWidget* parent) : QLabel(parent) {
    setCursor(Qt::PointingHandCursor);
}

void TPictureButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        isEnabled()) {
        emit clicked();
    }
}

}  // namespace vorlan
