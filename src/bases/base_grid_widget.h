#pragma once

#include <QLabel>
#include <QWidget>

namespace vorlan {

// The transparent layer over the 36 tiles of the bases tab. It paints nothing and passes the
// mouse on as grid pixels, so the tiles below never have to know about the mouse.
class TBasisMatrix : public QWidget {
    Q_OBJECT

  public:
    explicit TBasisMatrix(QWidget* parent);

  signals:
    void mouseMoved(int x, int y);
    void mouseReleased(Qt::MouseButton button, int x, int y);
    void mouseLeft();

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

// A picture that acts as a button: the base buttons above the grid.
class TPictureButton : public QLabel {
    Q_OBJECT

  public:
    explicit TPictureButton(QWidget* parent);

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace vorlan
