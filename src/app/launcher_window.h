#pragma once

#include <QMainWindow>
#include <cstdint>
#include <string>

#include "app/launcher_texts.h"
#include "config/configuration.h"
#include "text/text_table.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vorlan {

class Dialogs;
class StubWindow;
class TUfoSave;

// The launcher: choice of game and mode, the game folders, and the program's text tables.
// Closing it ends the program.
class TForm1 : public QMainWindow {
    Q_OBJECT

  public:
    // Reads the configuration from workingFolder and then the language file (falling back to the
    // one installed in programFolder). Both folders end in a separator.
    TForm1(Dialogs& dialogs, std::string workingFolder, std::string programFolder,
           QWidget* parent = nullptr);
    // Writes the configuration back (it is written on "OK" of the configuration too).
    ~TForm1() override;

    void Attach(StubWindow& ufoMain, StubWindow& xcomMain, TUfoSave& editor);

    const Configuration& Settings() const { return config_; }
    const TextTables& Texts() const { return tables_; }
    const std::string& ConfigPath() const { return configPath_; }
    const std::string& WorkingFolder() const { return workingFolder_; }
    std::uint8_t LauncherKind() const { return launcherKind_; }

    void UfoClick();
    void XComClick();
    void CancelModeClick();
    void SaveModeClick();
    void MainModeClick();
    void ExitClick();
    void ConfigPopupClick();
    void Pfad1SearchClick();
    void Pfad2SearchClick();
    void ConfigOKClick();
    void ConfigCancelClick();

  protected:
    void closeEvent(QCloseEvent* event) override;
    // Greets the player of a first start once the window is on screen.
    void showEvent(QShowEvent* event) override;
    // Enter presses the focused button, in a folder field "OK"; Escape is the open panel's
    // "Abbrechen".
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void BuildWindow();
    void BuildChoosePanel();
    void BuildConfigPanel();
    void ChooseGame(std::uint8_t kind, const QString& label);
    void SetChoiceEnabled(bool enabled);
    // The folder picker for an edit, opened where the edit points.
    void SearchFolder(QLineEdit& edit);
    // Takes the edit's folder into target when it exists or the user confirms it anyway.
    // An empty edit means the game is not installed and is taken as it is.
    void TakeFolder(const QLineEdit& edit, std::string& target, const QString& game);
    // Res entry `number`, or the German text when the language file lacks it.
    std::string Text(int number, const char* germanUtf8) const;
    QString Caption(int number, const char* germanUtf8) const;
    // The games as the launcher's buttons name them.
    QString UfoName() const;
    QString XComName() const;

    Dialogs& dialogs_;
    Configuration config_;
    std::string configPath_;
    std::string workingFolder_;
    std::uint8_t launcherKind_ = 0;
    // No Vorlan.cfg at start: the greeting is still to be shown.
    bool welcomePending_ = false;
    TextTables tables_;

    StubWindow* ufoMain_ = nullptr;
    StubWindow* xcomMain_ = nullptr;
    TUfoSave* editor_ = nullptr;

    QAction* exit_ = nullptr;
    QAction* configPopup_ = nullptr;
    QPushButton* ufo_ = nullptr;
    QPushButton* xcom_ = nullptr;
    QFrame* choosePanel_ = nullptr;
    QLabel* chooseLabel_ = nullptr;
    QFrame* configPanel_ = nullptr;
    QLineEdit* xcom1Pfad_ = nullptr;
    QLineEdit* xcom2Pfad_ = nullptr;
};

}  // namespace vorlan
