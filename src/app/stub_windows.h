#pragma once

#include <QMainWindow>

class QAction;
class QLabel;

namespace vorlan {

class TText;

// The game-property mode: a window with its exit menu and a line saying that there is nothing
// to edit here. "B&eenden" and the window manager's close both go back to the launcher.
class StubWindow : public QMainWindow {
    Q_OBJECT

  public:
    StubWindow(const QString& objectName, const QString& caption, QWidget* parent = nullptr);

    // Takes the caption (Res entry `captionNumber`, else the German default), the menu and the
    // note from the language file and fits the window to them.
    void Localise(const TText& res, int captionNumber, const char* germanCaption);

  signals:
    // The window has hidden itself; the launcher shows itself again.
    void backRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void ExitClick();
    void Fit();

    QAction* exit_ = nullptr;
    QLabel* note_ = nullptr;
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
