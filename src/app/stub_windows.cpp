#include "app/stub_windows.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

namespace vorlan {

void MakeFixedDialogWindow(QMainWindow& window, QSize clientSize) {
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
    if (window.centralWidget() != nullptr) window.centralWidget()->setFixedSize(clientSize);
    const int menuHeight = window.menuWidget() ? window.menuWidget()->sizeHint().height() : 0;
    window.setFixedSize(clientSize.width(), clientSize.height() + menuHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), window.size());
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

StubWindow::StubWindow(const QString& objectName, const QString& caption, QSize clientSize,
                       bool closeHides, QWidget* parent)
    : QMainWindow(parent), closeHides_(closeHides) {
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* menu = new QMenuBar(this);
    menu->setObjectName("MainMenu1");
    QAction* exit = menu->addAction("B&eenden");
    exit->setObjectName("Exit");
    connect(exit, &QAction::triggered, this, &StubWindow::ExitClick);
    setMenuBar(menu);
    setCentralWidget(new QWidget(this));
    MakeFixedDialogWindow(*this, clientSize);
}

void StubWindow::ExitClick() {
    hide();
    emit backRequested();
}

void StubWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    // The window manager's close would leave no window on screen; where it is taken at all,
    // it goes back to the launcher like "B&eenden".
    if (closeHides_) ExitClick();
}

TUfoMain::TUfoMain(QWidget* parent)
    : StubWindow("UfoMain", "Ufo - Programm Editor", QSize(133, 62), false, parent) {}

TXComMain::TXComMain(QWidget* parent)
    : StubWindow("XComMain", "XCom - Programm Editor", QSize(117, 58), true, parent) {}

}  // namespace vorlan
