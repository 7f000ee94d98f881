#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app/launcher_window.h"
#include "app/stub_windows.h"
#include "editor/ufo_save_window.h"
#include "fake_dialogs.h"
#include "slot_builder.h"
#include "temp_dir.h"
#include "ui_find.h"

using vorlan::Dialogs;
using vorlan::testing::Find;

namespace {

// A launcher in a fresh working folder with the windows it drives.
struct Program {
    explicit Program(const std::string& config = "UFO=/nowhere/ufo\nXCOM=\n") {
        if (!config.empty()) work.Write("Vorlan.cfg", config);
        launcher = std::make_unique<vorlan::TForm1>(dialogs, work.path().string(), work.folder());
        editor = std::make_unique<vorlan::TUfoSave>(dialogs, launcher->Settings());
        launcher->Attach(ufoMain, xcomMain, *editor);
        launcher->show();
    }
    ~Program() {
        editor.reset();
        launcher.reset();
    }

    void Click(const char* name) {
        QTest::mouseClick(Find<QPushButton>(*launcher, name), Qt::LeftButton);
    }

    vorlan::testing::TempDir work;
    vorlan::testing::FakeDialogs dialogs;
    vorlan::TUfoMain ufoMain;
    vorlan::TXComMain xcomMain;
    std::unique_ptr<vorlan::TForm1> launcher;
    std::unique_ptr<vorlan::TUfoSave> editor;
};

}  // namespace

class LauncherTest : public QObject {
    Q_OBJECT

  private slots:
    void startsWithWorkingFolderConfigurationAndLanguage() {
        vorlan::testing::TempDir work;
        work.Write("Language.txt", "F=only entry\n");
        vorlan::testing::FakeDialogs dialogs;
        {
            vorlan::TForm1 launcher(dialogs, work.path().string(), "/nonexistent/");
            QCOMPARE(launcher.WorkingFolder(), work.folder());
            QCOMPARE(launcher.ConfigPath(), work.folder() + "Vorlan.cfg");
            QCOMPARE(launcher.Texts().Fehler.count(), 1);
            QCOMPARE(launcher.windowTitle(), QString("Vorlan"));
            QCOMPARE(launcher.centralWidget()->size(), QSize(445, 247));
            QCOMPARE(Find<QLabel>(launcher, "Titel")->pixmap().size(), QSize(441, 153));
            // The first run has no configuration file yet.
            QCOMPARE(dialogs.shown.size(), size_t{1});
            QCOMPARE(dialogs.shown[0].text,
                     std::string("Fehler beim Einlesen der Konfigurationsdatei (Vorlan.cfg)"));
        }
        QCOMPARE(vorlan::testing::ReadWholeFile(work.path() / "Vorlan.cfg"),
                 std::string("UFO=\nXCOM=\n"));
    }

    void closingWithUnsavedChangesAsksOnce() {
        vorlan::testing::TempDir games;
        vorlan::testing::WriteSlot(vorlan::testing::SlotPath(games.path(), 1), {});
        Program program("UFO=" + games.folder() + "\n");
        program.Click("Ufo");
        program.Click("SaveMode");
        program.editor->OpenSaveSlot(1);
        program.editor->session().Modified = true;
        program.dialogs.shown.clear();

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
        Program program;
        program.Click("Ufo");
        program.Click("XCom");
        auto* panel = Find<QFrame>(*program.launcher, "ChoosePanel");
        QVERIFY(panel->isVisible());
        QCOMPARE(Find<QLabel>(*program.launcher, "ChooseLabel")->text(),
                 QString("XCom - Terror from the Deep"));
        QCOMPARE(program.launcher->LauncherKind(), std::uint8_t{1});
        program.Click("MainMode");
        QVERIFY(program.xcomMain.isVisible());
        QVERIFY(!program.launcher->isVisible());
        // The window manager's close on the TFTD stub brings the launcher back.
        program.xcomMain.close();
        QVERIFY(!program.xcomMain.isVisible());
        QVERIFY(program.launcher->isVisible());

        program.Click("Ufo");
        QCOMPARE(Find<QLabel>(*program.launcher, "ChooseLabel")->text(),
                 QString("Ufo - Enemy Unknown"));
        program.Click("MainMode");
        QVERIFY(program.ufoMain.isVisible());
        program.ufoMain.close();
        QVERIFY2(program.ufoMain.isVisible(), "the UFO stub refuses the window manager's close");
        Find<QAction>(program.ufoMain, "Exit")->trigger();
        QVERIFY(program.launcher->isVisible());

        program.Click("CancelMode");
        QVERIFY(!panel->isVisible());
        QVERIFY(Find<QLabel>(*program.launcher, "Titel")->isVisible());

        program.Click("Ufo");
        program.Click("SaveMode");
        QVERIFY(program.editor->isVisible());
        QVERIFY(!program.launcher->isVisible());
    }

    void configurationPanelAsksForMissingFolders() {
        Program program;
        const QString existing = QString::fromStdString(program.work.path().string());
        Find<QAction>(*program.launcher, "ConfigPopup")->trigger();
        QVERIFY(Find<QFrame>(*program.launcher, "ConfigPanel")->isVisible());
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

        Find<QLineEdit>(*program.launcher, "XCom1Pfad")->setText("/still/missing");
        program.dialogs.answers = {Dialogs::Answer::Cancel};
        program.Click("ConfigOK");
        QCOMPARE(program.dialogs.shown.size(), size_t{1});
        QCOMPARE(program.dialogs.shown[0].text,
                 std::string("Pfad zu XCom 1 existiert nicht, trotzdem \xFC"
                             "bernehmen ?"));
        QCOMPARE(program.dialogs.shown[0].title, std::string("Hinweis"));
        QCOMPARE(program.launcher->Settings().UfoFolder, std::string("/nowhere/ufo"));
        QCOMPARE(program.launcher->Settings().XComFolder, existing.toStdString());
        QVERIFY(!Find<QFrame>(*program.launcher, "ConfigPanel")->isVisible());
        QVERIFY(Find<QPushButton>(*program.launcher, "Ufo")->isEnabled());

        Find<QAction>(*program.launcher, "ConfigPopup")->trigger();
        Find<QLineEdit>(*program.launcher, "XCom1Pfad")->clear();
        program.dialogs.answers = {Dialogs::Answer::Ok};
        program.Click("ConfigOK");
        QCOMPARE(program.launcher->Settings().UfoFolder, std::string());

        // Cancel throws the edits away.
        Find<QAction>(*program.launcher, "ConfigPopup")->trigger();
        Find<QLineEdit>(*program.launcher, "XCom2Pfad")->setText("/other");
        program.Click("ConfigCancel");
        QCOMPARE(program.launcher->Settings().XComFolder, existing.toStdString());
    }
};

QTEST_MAIN(LauncherTest)
#include "launcher_test.moc"
