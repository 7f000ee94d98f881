#pragma once

#include <QMainWindow>

namespace vorlan {

// The game-property mode: a window with nothing but its exit menu.
class StubWindow : public QMainWindow {
    Q_OBJECT

  public:
    // closeHides: whether a close request from the window manager is taken (the window hides
    // and the launcher comes back) or refused.
    StubWindow(const QString& objectName, const QString& caption, QSize clientSize, bool closeHides,
               QWidget* parent = nullptr);

  signals:
    // The window has hidden itself; the launcher shows itself again.
    void backRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void ExitClick();

    bool closeHides_;
};

class TUfoMain : public StubWindow {
    Q_OBJECT

  public:
    explicit TUfoMain(QWidget* parent = nullptr);
};

class TXComMain : public StubWindow {
    Q_OBJECT

  public:
    explicit TXComMain(QWidget* parent = nullptr);
};

// Fixed size, single border, only the minimise button, centred on the screen.
void MakeFixedDialogWindow(QMainWindow& window, QSize clientSize);

}  // namespace vorlan
