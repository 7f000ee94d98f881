#pragma once

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/launcher_texts.h"
#include "config/configuration.h"
#include "session/game_search.h"
#include "text/text_table.h"

class QAction;
class QFrame;
class QLabel;
class QCheckBox;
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

    // Build a window the launcher opens; each is called once, when the player first opens it.
    using StubFactory = std::function<StubWindow&()>;
    using EditorFactory = std::function<TUfoSave&()>;
    // The windows the launcher opens: built already, or built when first needed, so that the
    // launcher appears without waiting for the editor's tabs.
    void Attach(StubWindow& ufoMain, StubWindow& xcomMain, TUfoSave& editor);
    void Attach(StubFactory buildUfoMain, StubFactory buildXComMain, EditorFactory buildEditor);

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
    // "Suchen": looks for folders with saved games on this computer, shows what it found and
    // puts the folder the player picks into its game's field.
    void SearchClick();
    // Where "Suchen" looks: the computer's own folders unless set here (by the tests, which must
    // not walk a whole disk).
    void SetSearchHome(SearchHome home) { searchHome_ = std::move(home); }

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
    // A game without a folder is not installed: its button is off and says where to set one.
    void ShowGameButtons();
    // Under each folder field: whether the folder holds the other game's saves.
    void ShowFolderGames();
    // The greeting of a first start, which offers the search.
    void Welcome();
    // The editor and the game-property window of a game, built and connected on the first call;
    // nullptr when none is attached.
    TUfoSave* Editor();
    StubWindow* GameProperties(std::uint8_t kind);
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
    // A game button was pressed: an editor built from now on is bound to launcherKind_.
    bool gameChosen_ = false;
    // No Vorlan.cfg at start: the greeting is still to be shown.
    bool welcomePending_ = false;
    TextTables tables_;
    std::optional<SearchHome> searchHome_;

    // By game kind: UFO, TFTD.
    std::array<StubWindow*, 2> gameProperties_{};
    std::array<StubFactory, 2> buildGameProperties_;
    TUfoSave* editor_ = nullptr;
    EditorFactory buildEditor_;

    QAction* exit_ = nullptr;
    QAction* configPopup_ = nullptr;
    QPushButton* ufo_ = nullptr;
    QPushButton* xcom_ = nullptr;
    QFrame* choosePanel_ = nullptr;
    QLabel* chooseLabel_ = nullptr;
    QFrame* configPanel_ = nullptr;
    QLineEdit* xcom1Pfad_ = nullptr;
    QLineEdit* xcom2Pfad_ = nullptr;
    QCheckBox* showChanges_ = nullptr;
    QLabel* otherGame1_ = nullptr;
    QLabel* otherGame2_ = nullptr;
};

}  // namespace vorlan
