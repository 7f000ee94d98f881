/*
 * Builds the placeholder windows for the two game-property modes: a fixed-size main window with
 * one menu action and a centred note. The constructor and Localise set the texts, and both end in
 * Fit. Fit sizes the client area to the layout and the bold caption and hands it to
 * MakeFixedDialogWindow. Leaving through the menu or the close button hides the window and emits
 * backRequested; the close event itself is ignored.
 */
#include "app/stub_windows.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

#include "app/launcher_texts.h"
#include "text/encoding.h"
#include "text/qt_text.h"
#include "text/text_table.h"

namespace vorlan {

namespace {

// What a window manager's title bar holds beside the caption: icon, buttons and margins.
constexpr int kTitleBarRoom = 140;
// This is the lower bound on the client height Fit asks for.
constexpr int kMinimumClientHeight = 62;

}  // namespace

void MakeFixedDialogWindow(QMainWindow& window, QSize clientSize) {
    // There is no maximise hint among the flags, so the frame offers only minimise and close.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
    if (window.centralWidget() != nullptr) window.centralWidget()->setFixedSize(clientSize);
    const int menuHeight = window.menuWidget() ? window.menuWidget()->sizeHint().height() : 0;
    // The menu bar sits above the central widget, so its hinted height is added: a 300×62 client
    // under a 22-pixel menu gives a 300×84 window.
    window.setFixedSize(clientSize.width(), clientSize.height() + menuHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), window.size());
        // The window is centred in the primary screen's available area; with no primary screen its
        // position is left alone.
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
    exit_ = menu->addAction("B&eenden");
    exit_->setObjectName("Exit");
    connect(exit_, &QAction::triggered, this, &StubWindow::ExitClick);
    setMenuBar(menu);
    auto* client = new QWidget(this);
    auto* column = new QVBoxLayout(client);
    note_ = new QLabel("In diesem Teil des Programms gibt es nichts zu bearbeiten.", client);
    note_->setObjectName("Hinweis");
    note_->setAlignment(Qt::AlignCenter);
    column->addWidget(note_);
    setCentralWidget(client);
    // Fit needs the central widget's layout, so it runs last.
    Fit();
}

void StubWindow::Localise(const TText& res, int captionNumber, const char* germanCaption) {
    // Each default is converted from UTF-8 to Windows-1252 first, since the result of GetTextOr
    // goes through ToQString either way.
    const auto text = [&res](int number, const char* germanUtf8) {
        return ToQString(GetTextOr(res, number, Utf8ToWindows1252(germanUtf8)));
    };
    setWindowTitle(text(captionNumber, germanCaption));
    exit_->setText(text(kResLauncherExit, "B&eenden"));
    note_->setText(
        text(kResStubNote, "In diesem Teil des Programms gibt es nichts zu bearbeiten."));
    // Caption and note change length, so the window is fitted again.
    Fit();
}

void StubWindow::Fit() {
    // Title bars mostly set their caption in bold; the window is made wide enough for it.
    QFont titleFont = font();
    titleFont.setBold(true);
    // Example: a caption 200 pixels wide in bold asks for 340; a layout hint of 380×40 then
    // becomes a 380×62 client.
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + kTitleBarRoom;
    MakeFixedDialogWindow(*this, centralWidget()->layout()->sizeHint().expandedTo(
                                     QSize(titleWidth, kMinimumClientHeight)));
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
