#include "app/stub_windows.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

namespace vorlan {

namespace {

// What a window manager's title bar holds beside the caption: icon, buttons and margins.
constexpr int kTitleBarRoom = 140;
constexpr int kMinimumClientHeight = 62;

}  // namespace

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

StubWindow::StubWindow(const QString& objectName, const QString& caption, QWidget* parent)
    : QMainWindow(parent) {
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* menu = new QMenuBar(this);
    menu->setObjectName("MainMenu1");
    QAction* exit = menu->addAction("B&eenden");
    exit->setObjectName("Exit");
    connect(exit, &QAction::triggered, this, &StubWindow::ExitClick);
    setMenuBar(menu);
    auto* client = new QWidget(this);
    auto* column = new QVBoxLayout(client);
    auto* note = new QLabel("In diesem Teil des Programms gibt es nichts zu bearbeiten.", client);
    note->setObjectName("Hinweis");
    note->setAlignment(Qt::AlignCenter);
    column->addWidget(note);
    setCentralWidget(client);
    // Title bars mostly set their caption in bold; the window is made wide enough for it.
    QFont titleFont = font();
    titleFont.setBold(true);
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(caption) + kTitleBarRoom;
    MakeFixedDialogWindow(*this,
                          column->sizeHint().expandedTo(QSize(titleWidth, kMinimumClientHeight)));
}

void StubWindow::ExitClick() {
    hide();
    emit backRequested();
}

void StubWindow::closeEvent(QCloseEvent* event) {
    // The window manager's close would leave no window on screen; it goes back to the launcher
    // like "B&eenden".
    event->ignore();
    ExitClick();
}

TUfoMain::TUfoMain(QWidget* parent) : StubWindow("UfoMain", "Ufo - Programm Editor", parent) {}

TXComMain::TXComMain(QWidget* parent) : StubWindow("XComMain", "XCom - Programm Editor", parent) {}

}  // namespace vorlan
