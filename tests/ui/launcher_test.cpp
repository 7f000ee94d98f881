/*
 * Tests for the launcher window and the windows it drives: the first run, the German standard
 * dialogs, closing with unsaved changes, the game buttons binding the editor, windows built on
 * first use, the stub windows, the English language file, keys, and the configuration panel. Most
 * tests build a Program: a launcher in a fresh temporary working folder, with the editor built on
 * the launcher's settings and attached together with the two stubs. Messages go to fake dialogs
 * whose shown list the tests inspect and whose answers and paths they queue beforehand. Vorlan.cfg
 * is read back with the system's line end, so the expected file text holds on every platform.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTranslator>
#include <filesystem>
#include <memory>

#include "app/launcher_window.h"
#include "app/program_windows.h"
#include "app/qt_dialogs.h"
#include "app/stub_windows.h"
#include "editor/ufo_save_window.h"
#include "fake_dialogs.h"
#include "platform/file_system.h"
#include "slot_builder.h"
#include "temp_dir.h"
#include "ui_find.h"

using vorlan::Dialogs;
using vorlan::testing::Find;

namespace {

// The program ends the folders it shows with the system's separator, and the lines of the files
// it writes with the system's line end.
constexpr char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);
// Expected Vorlan.cfg contents are built from this, so "UFO=" + kEnd matches "UFO=\r\n" on Windows
// and "UFO=\n" elsewhere.
const std::string kEnd(vorlan::sys::LineEnd());

// A launcher in a fresh working folder with the windows it drives.
struct Program {
    // By default UFO points at a folder that does not exist and XCOM is empty; an empty config
    // writes no Vorlan.cfg at all, as on a first run.
    explicit Program(const std::string& config = "UFO=/nowhere/ufo\nXCOM=\n") {
        if (!config.empty()) work.Write("Vorlan.cfg", config);
        // As the first test shows, the working folder and the Vorlan.cfg path come from the second
        // argument.
        launcher = std::make_unique<vorlan::TForm1>(dialogs, work.path().string(), work.folder());
        // The editor is built from the launcher's Settings(), so the launcher must exist first;
        // Attach then hands it both stubs and the editor, and only then is the launcher shown.
        editor = std::make_unique<vorlan::TUfoSave>(dialogs, launcher->Settings());
        launcher->Attach(ufoMain, xcomMain, *editor);
        launcher->show();
    }
    // The editor goes first, being built on the launcher's settings, and both go before the stubs,
    // dialogs and working folder they were given.
    ~Program() {
        editor.reset();
        launcher.reset();
    }

    // A real mouse click, so the press goes through the button's clicked signal as a player's
    // would; a disabled button ignores it.
    void Click(const char* name) {
        QTest::mouseClick(Find<QPushButton>(*launcher, name), Qt::LeftButton);
    }

    // Fresh temporary folder; it holds Vorlan.cfg and is the launcher's working folder.
    vorlan::testing::TempDir work;
    vorlan::testing::FakeDialogs dialogs;
    // The stubs are plain members, owned by the Program and not by the launcher.
    vorlan::TUfoMain ufoMain;
    vorlan::TXComMain xcomMain;
    std::unique_ptr<vorlan::TForm1> launcher;
    std::unique_ptr<vorlan::TUfoSave> editor;
};

// The program's top-level window of that name, once it is built.
template <class Window>
Window* TopLevel(const char* name) {
    // First top-level widget with that object name; nullptr when none has it, or when the one
    // found is not a Window, since qobject_cast yields nullptr.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == name) return qobject_cast<Window*>(window);
    return nullptr;
}

}  // namespace

class LauncherTest : public QObject {
    Q_OBJECT

  private slots:
    // The working folder holds only Language.txt and no Vorlan.cfg; "/nonexistent/" as the third
    // argument shows nothing is taken from there.
    void startsWithWorkingFolderConfigurationAndLanguage() {
        vorlan::testing::TempDir work;
        work.Write("Language.txt", "F=only entry\n");
        vorlan::testing::FakeDialogs dialogs;
        {
            vorlan::TForm1 launcher(dialogs, work.path().string(), "/nonexistent/");
            QCOMPARE(launcher.WorkingFolder(), work.folder());
            QCOMPARE(launcher.ConfigPath(), work.folder() + "Vorlan.cfg");
            // One Fehler entry, so the language file in the working folder was read.
            QCOMPARE(launcher.Texts().Fehler.count(), 1);
            QCOMPARE(launcher.windowTitle(), QString("Vorlan"));
            QCOMPARE(launcher.centralWidget()->size(), QSize(445, 247));
            QCOMPARE(Find<QLabel>(launcher, "Titel")->pixmap().size(), QSize(441, 153));
            // The first run has no configuration file yet: no error, but a greeting over the
            // configuration, which is open already, once the window shows.
            QVERIFY(dialogs.shown.empty());
            launcher.show();
            QVERIFY(Find<QFrame>(launcher, "ConfigPanel")->isVisible());
            QVERIFY(!Find<QPushButton>(launcher, "Ufo")->isEnabled());
            // The greeting offers the search; Escape (-1) leaves the folders to be typed.
            QTRY_COMPARE(dialogs.shown.size(), size_t{1});
            QCOMPARE(dialogs.shown[0].text, std::string("Willkommen bei Vorlan! Bitte unter "
                                                        "Konfiguration die Ordner der Spiele "
                                                        "angeben.\n\nSoll Vorlan auf diesem "
                                                        "Rechner nach den Spielen suchen?"));
            // The last question's buttons, in order.
            QCOMPARE(dialogs.askButtons.back(), (std::vector<std::string>{"Suchen", "Abbrechen"}));
            // Hiding and showing again, plus a short wait, must not bring a second greeting: it
            // comes once per launcher.
            launcher.hide();
            launcher.show();
            QTest::qWait(10);
            QCOMPARE(dialogs.shown.size(), size_t{1});
        }
        // Once the launcher is gone at the end of the block, Vorlan.cfg holds both keys with empty
        // folders.
        QCOMPARE(vorlan::testing::ReadWholeFile(work.path() / "Vorlan.cfg"),
                 "UFO=" + kEnd + "XCOM=" + kEnd);
    }

    void aGermanLanguageFileMakesTheStandardDialogsGerman() {
        vorlan::TextTables german;
        // Two language tables differing only in their second M entry: with this one the install
        // returns true and Qt's German texts appear; with the English one below it returns false
        // and Qt stays English.
        vorlan::ParseLanguageText(german, "M=Vorlan\nM=Deutsch\n");
        QTranslator translator;
        // Only on Windows may the German Qt translations be absent; the test then skips instead of
        // failing.
        if (vorlan::sys::IsWindows() &&
            !QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm")) {
            QSKIP(
                "this Qt for Windows carries no translations; the Windows ZIP brings "
                "qtbase_de.qm and a qt.conf that points Qt at it");
        }
        QVERIFY2(vorlan::InstallDialogTranslations(translator, german),
                 "Qt's German translations (qt6-translations-l10n) are installed");
        {
            QMessageBox box(QMessageBox::Question, "t", "x",
                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            QCOMPARE(box.button(QMessageBox::Yes)->text(), QString("&Ja"));
            QCOMPARE(box.button(QMessageBox::No)->text(), QString("&Nein"));
            QCOMPARE(box.button(QMessageBox::Cancel)->text(), QString("Abbrechen"));
            QFileDialog picker;
            // Qt's own picker, since a native one has no lookInLabel child to check.
            picker.setOption(QFileDialog::DontUseNativeDialog);
            QCOMPARE(Find<QLabel>(picker, "lookInLabel")->text(), QString("Suchen in:"));
        }
        // Removed so the English half below, and later tests, see Qt untranslated; the same
        // translator object is then reused.
        QCoreApplication::removeTranslator(&translator);

        vorlan::TextTables english;
        vorlan::ParseLanguageText(english, "M=Vorlan\nM=English\n");
        QVERIFY(!vorlan::InstallDialogTranslations(translator, english));
        QMessageBox box(QMessageBox::Question, "t", "x", QMessageBox::Yes);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QString("&Yes"));
    }

    void closingWithUnsavedChangesAsksOnce() {
        vorlan::testing::TempDir games;
        // Slot 1 with default contents, in a folder that UFO then points at, so the editor can
        // open it.
        vorlan::testing::WriteSlot(vorlan::testing::SlotPath(games.path(), 1), {});
        Program program("UFO=" + games.folder() + "\n");
        program.Click("Ufo");
        program.Click("SaveMode");
        program.editor->OpenSaveSlot(1);
        // Marks the session as edited, and earlier messages are cleared so only the closing
        // question is counted.
        program.editor->session().Modified = true;
        program.dialogs.shown.clear();

        // Cancel on the Yes/No/Cancel question stops the close: close() returns false and the
        // editor stays open and modified.
        program.dialogs.answers = {Dialogs::Answer::Cancel};
        QVERIFY(!program.launcher->close());
        QCOMPARE(program.dialogs.shown.size(), size_t{1});
        QCOMPARE(program.dialogs.shown[0].buttons, Dialogs::Buttons::YesNoCancel);
        QVERIFY(program.editor->isVisible());
        QVERIFY(program.editor->Modified());

        // The editor's own "B&eenden" goes through the same question.
        program.dialogs.answers = {Dialogs::Answer::No};
        Find<QAction>(*program.editor, "Exit")->trigger();
        QCOMPARE(program.dialogs.shown.size(), size_t{2});
        QVERIFY(!program.editor->Modified());
        QVERIFY(!program.launcher->isVisible());
    }

    void lastGameButtonBindsTheEditor() {
        Program program("UFO=/nowhere/ufo\nXCOM=/nowhere/tftd\n");
        program.Click("Ufo");
        program.Click("XCom");
        auto* panel = Find<QFrame>(*program.launcher, "ChoosePanel");
        QVERIFY(panel->isVisible());
        QCOMPARE(Find<QLabel>(*program.launcher, "ChooseLabel")->text(),
                 QString("XCom - Terror from the Deep"));
        // 1 stands for the TFTD button pressed last, 0 for Ufo.
        QCOMPARE(program.launcher->LauncherKind(), std::uint8_t{1});
        // The game-property mode has nothing to edit: its entry is off and says why.
        auto* mainMode = Find<QPushButton>(*program.launcher, "MainMode");
        QVERIFY(!mainMode->isEnabled());
        QVERIFY(mainMode->toolTip().startsWith("Diesen Teil des Programms gibt es noch nicht"));
        // A click on the disabled button would emit nothing, so the slot is called directly; it
        // opens the TFTD stub in place of the launcher.
        program.launcher->MainModeClick();
        QVERIFY(program.xcomMain.isVisible());
        QVERIFY(!program.launcher->isVisible());
        // The window manager's close on the TFTD stub brings the launcher back.
        program.xcomMain.close();
        QVERIFY(!program.xcomMain.isVisible());
        QVERIFY(program.launcher->isVisible());

        // Ufo rebinds the choice, so the same slot now opens the UFO stub.
        program.Click("Ufo");
        QCOMPARE(Find<QLabel>(*program.launcher, "ChooseLabel")->text(),
                 QString("Ufo - Enemy Unknown"));
        program.launcher->MainModeClick();
        QVERIFY(program.ufoMain.isVisible());
        // Both stubs go back alike, by "B&eenden" and by the window manager's close.
        Find<QAction>(program.ufoMain, "Exit")->trigger();
        QVERIFY(!program.ufoMain.isVisible());
        QVERIFY(program.launcher->isVisible());
        program.launcher->MainModeClick();
        program.ufoMain.close();
        QVERIFY(!program.ufoMain.isVisible());
        QVERIFY(program.launcher->isVisible());

        // Cancel hides the choice panel and the title picture shows again.
        program.Click("CancelMode");
        QVERIFY(!panel->isVisible());
        QVERIFY(Find<QLabel>(*program.launcher, "Titel")->isVisible());

        program.Click("Ufo");
        program.Click("SaveMode");
        QVERIFY(program.editor->isVisible());
        QVERIFY(!program.launcher->isVisible());
        // The folder holds no slots: one message names it and points to the configuration.
        QCOMPARE(program.dialogs.shown.size(), size_t{1});
        // The folder is shown ending with the system's separator, so kSeparator is spliced in
        // after "/nowhere/ufo".
        QCOMPARE(program.dialogs.shown[0].text,
                 std::string("Im Ordner /nowhere/ufo") + kSeparator +
                     std::string(" gibt es keinen Spielstand (GAME_1 bis "
                                 "GAME_10), oder der Ordner fehlt. Bitte unter Konfiguration den "
                                 "Ordner des Spiels angeben."));
    }

    // The program builds the editor and the game-property windows only when the player first
    // opens them; each must then be on the game chosen last and lead back to the launcher.
    void windowsBuiltWhenFirstOpenedBehaveAsBuiltAtStart() {
        // A TFTD slot in the folder XCOM points at, while UFO points nowhere, so an enabled Slot1
        // proves the editor is on TFTD.
        vorlan::testing::TempDir games;
        vorlan::testing::SlotDescription tftd;
        tftd.gameKind = 1;
        vorlan::testing::WriteSlot(vorlan::testing::SlotPath(games.path(), 1), tftd);
        vorlan::testing::TempDir work;
        work.Write("Vorlan.cfg", "UFO=/nowhere/ufo\nXCOM=" + games.folder() + "\n");
        vorlan::testing::FakeDialogs dialogs;
        vorlan::ProgramWindows windows(dialogs, work.folder(), work.folder());
        vorlan::TForm1& launcher = windows.Launcher();
        launcher.show();
        // None of the three windows exists before its first use.
        for (const char* name : {"UfoSave", "UfoMain", "XComMain"})
            QVERIFY2(TopLevel<QWidget>(name) == nullptr, name);

        // Ufo and then XCom: the editor built now must take the last one, game kind 1.
        launcher.UfoClick();
        launcher.XComClick();
        launcher.SaveModeClick();
        auto* editor = TopLevel<vorlan::TUfoSave>("UfoSave");
        QVERIFY(editor != nullptr);
        QVERIFY(editor->isVisible());
        QVERIFY(!launcher.isVisible());
        QCOMPARE(editor->session().GameKind, 1);
        QVERIFY(Find<QPushButton>(*editor, "Slot1")->isEnabled());
        Find<QAction>(*editor, "Back")->trigger();
        QVERIFY(launcher.isVisible());
        // The editor stays, and a later game button binds it as before.
        launcher.UfoClick();
        // The editor built earlier follows a later game button just as one built at the start
        // would.
        QCOMPARE(editor->session().GameKind, 0);

        // Only UfoMain is built here; XComMain stays unbuilt because only the UFO game was chosen.
        launcher.MainModeClick();
        auto* stub = TopLevel<vorlan::StubWindow>("UfoMain");
        QVERIFY(stub != nullptr);
        QVERIFY(stub->isVisible());
        QVERIFY(TopLevel<QWidget>("XComMain") == nullptr);
        stub->close();
        QVERIFY(launcher.isVisible());
        // Going back and forth does not rebuild the editor: the same object is still the top-level
        // UfoSave.
        QCOMPARE(TopLevel<vorlan::TUfoSave>("UfoSave"), editor);
    }

    void stubWindowsFitTheirTitleAndSayWhyTheyAreEmpty() {
        vorlan::TUfoMain ufoMain;
        vorlan::TXComMain xcomMain;
        for (vorlan::StubWindow* stub : {static_cast<vorlan::StubWindow*>(&ufoMain),
                                         static_cast<vorlan::StubWindow*>(&xcomMain)}) {
            stub->show();
            const auto* note = Find<QLabel>(*stub, "Hinweis");
            QCOMPARE(note->text(),
                     QString("In diesem Teil des Programms gibt es nichts zu bearbeiten."));
            // One line, whole.
            QVERIFY(note->width() >= note->sizeHint().width());
            // At least 100 pixels beyond the title's text width, so the title is shown whole.
            QVERIFY(stub->width() >
                    stub->fontMetrics().horizontalAdvance(stub->windowTitle()) + 100);
            stub->hide();
        }
    }

    // With the English language file nothing of the launcher, its configuration or the
    // game-property windows stays German.
    void englishLanguageFileSpeaksEnglishEverywhere() {
        // LANGUAGEFILE names an absolute path, here the shipped English file.
        Program program("LANGUAGEFILE=" VORLAN_DATA_DIR "/English.txt\nUFO=/nowhere/ufo\n");
        vorlan::TForm1& launcher = *program.launcher;
        program.Click("Ufo");
        // The configuration panel is opened so its labels and buttons are collected too.
        Find<QAction>(launcher, "ConfigPopup")->trigger();
        QStringList texts;
        for (const QWidget* window : std::initializer_list<const QWidget*>{
                 &launcher, &program.ufoMain, &program.xcomMain}) {
            texts << window->windowTitle();
            for (const QAction* action : window->findChildren<QAction*>()) texts << action->text();
            for (const QLabel* label : window->findChildren<QLabel*>()) texts << label->text();
            for (const QPushButton* button : window->findChildren<QPushButton*>())
                texts << button->text() << button->toolTip();
        }
        for (const char* expected :
             {"E&xit", "Configuration", "Edit saved games", "Cancel", "Vorlan - Configuration",
              "UFO - Enemy Unknown", "X-COM - Terror from the Deep", "UFO - Program Editor",
              "There is nothing to edit in this part of the program."}) {
            QVERIFY2(texts.contains(expected), expected);
        }
        // Substring checks, so a German word anywhere in a longer text, such as "bearbeiten",
        // still fails the test.
        for (const char* german :
             {"B&eenden", "Konfiguration", "Spielst\u00e4nde bearbeiten", "Abbrechen",
              "Vorlan - Konfiguration", "XCom 1", "Ufo - Programm Editor", "bearbeiten"}) {
            for (const QString& text : texts) {
                QVERIFY2(!text.contains(QString::fromUtf8(german)), qPrintable(text));
            }
        }
        // The missing TFTD folder brings the keep-it question, and it too must be English, title
        // included.
        program.dialogs.answers = {Dialogs::Answer::Cancel};
        Find<QLineEdit>(launcher, "XCom2Pfad")->setText("/still/missing");
        program.Click("ConfigOK");
        QCOMPARE(program.dialogs.shown.back().text,
                 std::string("The folder for X-COM - Terror from the Deep does not exist. Do you "
                             "want to keep it anyway?"));
        QCOMPARE(program.dialogs.shown.back().title, std::string("Note"));
    }

    void keysPressButtonsAndCloseThePanels() {
        Program program("UFO=/nowhere/ufo\nXCOM=/nowhere/tftd\n");
        auto* ufo = Find<QPushButton>(*program.launcher, "Ufo");
        auto* xcom = Find<QPushButton>(*program.launcher, "XCom");
        auto* choice = Find<QFrame>(*program.launcher, "ChoosePanel");
        auto* config = Find<QFrame>(*program.launcher, "ConfigPanel");
        // Return on Ufo and keypad Enter on XCom each press their button and open the choice; the
        // cast turns button == xcom into the expected kind, 0 or 1.
        for (const auto& [button, key] :
             {std::pair{ufo, Qt::Key_Return}, std::pair{xcom, Qt::Key_Enter}}) {
            button->setFocus();
            QTest::keyClick(button, key);
            QVERIFY(choice->isVisible());
            QCOMPARE(program.launcher->LauncherKind(), static_cast<std::uint8_t>(button == xcom));
        }
        // Escape closes the choice even with SaveMode focused, without pressing it, so the editor
        // stays closed.
        QTest::keyClick(Find<QPushButton>(*program.launcher, "SaveMode"), Qt::Key_Escape);
        QVERIFY(!choice->isVisible());
        QVERIFY(!program.editor->isVisible());

        // The configuration lies over the choice: Escape throws its edits away as "Abbrechen"
        // does, and the next Escape closes the choice.
        program.Click("Ufo");
        Find<QAction>(*program.launcher, "ConfigPopup")->trigger();
        auto* edit = Find<QLineEdit>(*program.launcher, "XCom1Pfad");
        edit->setText("/typed");
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(!config->isVisible());
        QVERIFY(choice->isVisible());
        QVERIFY(ufo->isEnabled());
        // The folder typed before Escape was dropped; the setting keeps its old value.
        QCOMPARE(program.launcher->Settings().UfoFolder, std::string("/nowhere/ufo"));
        QTest::keyClick(program.launcher.get(), Qt::Key_Escape);
        QVERIFY(!choice->isVisible());
        QVERIFY(program.launcher->isVisible());
    }

    void configurationPanelAsksForMissingFolders() {
        // Default config: UFO names a missing folder, XCOM is empty.
        Program program;
        const QString existing = QString::fromStdString(program.work.path().string());
        Find<QAction>(*program.launcher, "ConfigPopup")->trigger();
        QVERIFY(Find<QFrame>(*program.launcher, "ConfigPanel")->isVisible());
        // While the panel is open, the game buttons and Exit are off.
        QVERIFY(!Find<QPushButton>(*program.launcher, "Ufo")->isEnabled());
        QVERIFY(!Find<QAction>(*program.launcher, "Exit")->isEnabled());
        QCOMPARE(Find<QLineEdit>(*program.launcher, "XCom1Pfad")->text(), QString("/nowhere/ufo"));

        // A cancelled browser keeps the text; a picked folder replaces it.
        program.dialogs.paths = {"", existing.toStdString()};
        program.Click("Pfad1Search");
        QCOMPARE(Find<QLineEdit>(*program.launcher, "XCom1Pfad")->text(), QString("/nowhere/ufo"));
        program.Click("Pfad2Search");
        QCOMPARE(Find<QLineEdit>(*program.launcher, "XCom2Pfad")->text(), existing);
        QCOMPARE(program.dialogs.pickerTitles.front(), std::string("Verzeichnis ausw\xE4hlen ..."));
        // Each picker opens where its edit points.
        QCOMPARE(program.dialogs.pickerFolders, (std::vector<std::string>{"/nowhere/ufo", ""}));

        // The labels name the games as the launcher's buttons do, and so does the question.
        QCOMPARE(Find<QLabel>(*program.launcher, "Label1Pfad")->text(),
                 Find<QPushButton>(*program.launcher, "Ufo")->text());
        QCOMPARE(Find<QLabel>(*program.launcher, "Label2Pfad")->text(),
                 Find<QPushButton>(*program.launcher, "XCom")->text());
        Find<QLineEdit>(*program.launcher, "XCom1Pfad")->setText("/still/missing");
        // Cancel on the question for the missing UFO folder keeps the old UFO folder, yet the rest
        // is applied: XCOM takes the picked folder and the panel closes.
        program.dialogs.answers = {Dialogs::Answer::Cancel};
        program.Click("ConfigOK");
        QCOMPARE(program.dialogs.shown.size(), size_t{1});
        QCOMPARE(program.dialogs.shown[0].text,
                 std::string("Der Ordner f\xFCr Ufo - Enemy Unknown existiert nicht. Trotzdem "
                             "\xFC"
                             "bernehmen?"));
        QCOMPARE(program.dialogs.shown[0].title, std::string("Hinweis"));
        QCOMPARE(program.launcher->Settings().UfoFolder, std::string("/nowhere/ufo"));
        QCOMPARE(program.launcher->Settings().XComFolder, existing.toStdString());
        QVERIFY(!Find<QFrame>(*program.launcher, "ConfigPanel")->isVisible());
        QVERIFY(Find<QPushButton>(*program.launcher, "Ufo")->isEnabled());
        // "OK" writes Vorlan.cfg at once, not only when the program ends.
        QCOMPARE(vorlan::testing::ReadWholeFile(program.work.path() / "Vorlan.cfg"),
                 "UFO=/nowhere/ufo" + kEnd + "XCOM=" + existing.toStdString() + kEnd);

        // An empty folder means "not installed": taken without a question. Enter in a folder
        // field is "OK".
        Find<QAction>(*program.launcher, "ConfigPopup")->trigger();
        // Clearing the UFO folder raises no question, so the count stays at one; Return in the
        // field applies it like OK.
        auto* ufoEdit = Find<QLineEdit>(*program.launcher, "XCom1Pfad");
        ufoEdit->clear();
        QTest::keyClick(ufoEdit, Qt::Key_Return);
        QCOMPARE(program.dialogs.shown.size(), size_t{1});
        QVERIFY(!Find<QFrame>(*program.launcher, "ConfigPanel")->isVisible());
        QCOMPARE(program.launcher->Settings().UfoFolder, std::string());
        QCOMPARE(vorlan::testing::ReadWholeFile(program.work.path() / "Vorlan.cfg"),
                 "UFO=" + kEnd + "XCOM=" + existing.toStdString() + kEnd);

        // Cancel throws the edits away.
        Find<QAction>(*program.launcher, "ConfigPopup")->trigger();
        // Both a folder and the check box are changed, and Cancel must undo both.
        Find<QLineEdit>(*program.launcher, "XCom2Pfad")->setText("/other");
        Find<QCheckBox>(*program.launcher, "ShowChanges")->setChecked(true);
        program.Click("ConfigCancel");
        QCOMPARE(program.launcher->Settings().XComFolder, existing.toStdString());
        QVERIFY(!program.launcher->Settings().ShowChangesBeforeSave);

        // The changes before a save: off at first, kept in Vorlan.cfg once ticked.
        Find<QAction>(*program.launcher, "ConfigPopup")->trigger();
        auto* showChanges = Find<QCheckBox>(*program.launcher, "ShowChanges");
        QVERIFY(!showChanges->isChecked());
        // Once ticked, SHOWCHANGES=1 becomes a third line; while off, the file has no such line.
        showChanges->setChecked(true);
        program.Click("ConfigOK");
        QVERIFY(program.launcher->Settings().ShowChangesBeforeSave);
        QCOMPARE(vorlan::testing::ReadWholeFile(program.work.path() / "Vorlan.cfg"),
                 "UFO=" + kEnd + "XCOM=" + existing.toStdString() + kEnd + "SHOWCHANGES=1" + kEnd);
    }
};

// Runs each private slot above as a test function in order; the .moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(LauncherTest)
#include "launcher_test.moc"
