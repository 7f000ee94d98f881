// What a player brings from other programs and meets in the first minutes: a folder of the other
// game, a game without a folder, the search for the games, Ctrl+S, Ctrl+Z from a field, the
// status bar after an undo, and the check window beside the editor.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "app/launcher_window.h"
#include "app/stub_windows.h"
#include "editor/save_check_panel.h"
#include "editor_fixture.h"
#include "session/session.h"
#include "session/step_names.h"
#include "ui_find.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// A launcher in a fresh working folder, its windows built at once.
struct Launcher {
    explicit Launcher(const std::string& config) {
        work.Write("Vorlan.cfg", config);
        launcher = std::make_unique<TForm1>(dialogs, work.path().string(), work.folder());
        editor = std::make_unique<TUfoSave>(dialogs, launcher->Settings());
        launcher->Attach(ufoMain, xcomMain, *editor);
        launcher->show();
    }
    ~Launcher() {
        editor.reset();
        launcher.reset();
    }
    template <class T>
    T* Find(const char* name) {
        return vorlan::testing::Find<T>(*launcher, name);
    }

    TempDir work;
    FakeDialogs dialogs;
    TUfoMain ufoMain;
    TXComMain xcomMain;
    std::unique_ptr<TForm1> launcher;
    std::unique_ptr<TUfoSave> editor;
};

// An editor on a slot whose cash the player changed with "Übernehmen".
struct EditedEditor {
    EditedEditor() {
        editor.AddSlot(CampaignSlot());
        editor.Open();
        editor.window->activateWindow();
        QApplication::processEvents();
        Pages()->setCurrentIndex(kTabMisc);
        Cash()->setText("777");
        QTest::mouseClick(editor.Find<QPushButton>("VOk"), Qt::LeftButton);
    }
    QTabWidget* Pages() { return editor.Find<QTabWidget>("PageControl"); }
    QLineEdit* Cash() { return editor.Find<QLineEdit>("NGeldV"); }
    std::int32_t Money() { return editor.window->session().CurrentData.Money; }
    EditorFixture editor;
};

}  // namespace

class PlayerHabitsTest : public QObject {
    Q_OBJECT

  private slots:
    // A UFO save in the TFTD folder is marked and refused with one message naming its game,
    // before anything is read: no false "could not be opened" and nothing written into it.
    void aSlotOfTheOtherGameIsMarkedAndNotOpened() {
        EditorFixture editor(1);
        const auto ufo = editor.AddSlot(CampaignSlot(0), 1);
        editor.AddSlot(CampaignSlot(1), 2);
        const auto before = Snapshot(ufo);
        editor.window->show();
        auto* slot1 = editor.Find<QPushButton>("Slot1");
        QCOMPARE(slot1->text(), QString("1: Basis (Spiel: Ufo - Enemy Unknown)"));
        QVERIFY(slot1->isEnabled());
        QVERIFY(slot1->toolTip().contains("nicht zu XCom - Terror from the Deep"));
        QCOMPARE(editor.Find<QPushButton>("Slot2")->text(), QString("2: Basis"));

        QTest::mouseClick(slot1, Qt::LeftButton);
        QCOMPARE(editor.dialogs.shown.size(), size_t{1});
        const std::string& text = editor.dialogs.shown[0].text;
        QVERIFY2(text.starts_with("Die Dateien in ") &&
                     text.find(" geh\xF6ren zu Ufo - Enemy Unknown, nicht zu XCom - Terror from "
                               "the Deep.") != std::string::npos,
                 text.c_str());
        QCOMPARE(editor.window->session().OpenSlot, std::uint8_t{0});
        QVERIFY(!slot1->isChecked());
        QVERIFY(!editor.Find<QAction>("Save")->isEnabled());
        QVERIFY(!editor.Find<QTabWidget>("PageControl")->isTabVisible(kTabSoldier));
        QCOMPARE(Snapshot(ufo), before);

        editor.dialogs.shown.clear();
        QTest::mouseClick(editor.Find<QPushButton>("Slot2"), Qt::LeftButton);
        QVERIFY(editor.dialogs.shown.empty());
        QCOMPARE(editor.window->session().OpenSlot, std::uint8_t{2});
    }

    // An empty folder field means the game is not installed: its button is off and says where
    // to set a folder; the configuration says when a folder holds the other game's saves.
    void aGameWithoutAFolderIsOffAndTheOtherGamesFolderIsNamed() {
        TempDir games;
        WriteSlot(SlotPath(games.path() / "ufo", 1), CampaignSlot(0));
        WriteSlot(SlotPath(games.path() / "tftd", 3), CampaignSlot(1));
        const std::string ufoFolder = Utf8Of(games.path() / "ufo");
        const std::string tftdFolder = Utf8Of(games.path() / "tftd");
        Launcher program("UFO=" + ufoFolder + "\nXCOM=\n");
        auto* ufo = program.Find<QPushButton>("Ufo");
        auto* xcom = program.Find<QPushButton>("XCom");
        QVERIFY(ufo->isEnabled());
        QVERIFY(ufo->toolTip().isEmpty());
        QVERIFY(!xcom->isEnabled());
        QVERIFY(xcom->toolTip().startsWith("F\u00fcr dieses Spiel ist kein Ordner angegeben."));
        QTest::mouseClick(xcom, Qt::LeftButton);
        QVERIFY(!program.Find<QFrame>("ChoosePanel")->isVisible());

        program.Find<QAction>("ConfigPopup")->trigger();
        auto* tftdField = program.Find<QLineEdit>("XCom2Pfad");
        auto* tftdNote = program.Find<QLabel>("Label2Spiel");
        QVERIFY(tftdNote->text().isEmpty());
        tftdField->setText(QString::fromStdString(ufoFolder));
        QCOMPARE(tftdNote->text(), QString("Spielst\u00e4nde des anderen Spiels!"));
        QCOMPARE(tftdNote->toolTip(), QString("(Spiel: Ufo - Enemy Unknown)"));
        QVERIFY(program.Find<QLabel>("Label1Spiel")->text().isEmpty());
        tftdField->setText(QString::fromStdString(tftdFolder));
        QVERIFY(tftdNote->text().isEmpty());
        QTest::mouseClick(program.Find<QPushButton>("ConfigOK"), Qt::LeftButton);
        QVERIFY(xcom->isEnabled());
        QVERIFY(xcom->toolTip().isEmpty());

        // Emptied again, the game is off at once, and so is a choice of it.
        QTest::mouseClick(xcom, Qt::LeftButton);
        program.Find<QAction>("ConfigPopup")->trigger();
        program.Find<QLineEdit>("XCom1Pfad")->clear();
        tftdField->clear();
        QTest::mouseClick(program.Find<QPushButton>("ConfigOK"), Qt::LeftButton);
        QVERIFY(!ufo->isEnabled());
        QVERIFY(!xcom->isEnabled());
        QVERIFY(!program.Find<QFrame>("ChoosePanel")->isVisible());
    }

    // "Suchen" finds the games in the home folder, and the player's pick goes into the field of
    // the game the files belong to; nothing is kept before "OK".
    void theSearchFillsTheFieldOfTheGameFound() {
        TempDir home;
        const auto gog = home.path() / "GOG Games" / "TFTD";
        WriteSlot(SlotPath(gog, 2), CampaignSlot(1));
        Launcher program("UFO=\nXCOM=\n");
        SearchHome searched;
        searched.home = Utf8Of(home.path());
        program.launcher->SetSearchHome(searched);
        program.dialogs.choices = {0};
        program.Find<QAction>("ConfigPopup")->trigger();
        QTest::mouseClick(program.Find<QPushButton>("ConfigSearch"), Qt::LeftButton);

        QCOMPARE(program.dialogs.choiceRows.size(), size_t{1});
        QCOMPARE(program.dialogs.choiceRows[0],
                 std::vector<std::string>{"XCom - Terror from the Deep: " + Utf8Of(gog)});
        QCOMPARE(program.Find<QLineEdit>("XCom2Pfad")->text(), QString::fromStdString(Utf8Of(gog)));
        QVERIFY(program.Find<QLineEdit>("XCom1Pfad")->text().isEmpty());
        QCOMPARE(program.launcher->Settings().XComFolder, std::string());
        QTest::mouseClick(program.Find<QPushButton>("ConfigOK"), Qt::LeftButton);
        QCOMPARE(program.launcher->Settings().XComFolder, Utf8Of(gog));
    }

    void ctrlSSaves() {
        EditedEditor edited;
        const std::string before = edited.editor.FileBytes("LIGLOB.DAT");
        QVERIFY(edited.editor.window->Modified());
        QTest::keyClick(edited.Pages(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!edited.editor.window->Modified());
        QVERIFY(edited.editor.FileBytes("LIGLOB.DAT") != before);
    }

    // Ctrl+Z in a field that holds nothing typed is the window's undo; with a typed change it
    // takes back the typing, and the step stays.
    void ctrlZFromAFieldUndoesTheStepUnlessTheFieldHoldsTyping() {
        EditedEditor edited;
        QCOMPARE(edited.Money(), 777);
        edited.Cash()->setFocus();
        QTest::keyClick(edited.Cash(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edited.Money(), 250000);
        QCOMPARE(edited.Cash()->text(), QString("250000"));

        // Ctrl+Y redoes on every system.
        QTest::keyClick(edited.Cash(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(edited.Money(), 777);

        QTest::keyClicks(edited.Cash(), "5");
        QCOMPARE(edited.Cash()->text(), QString("7775"));
        QTest::keyClick(edited.Cash(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edited.Cash()->text(), QString("777"));
        QCOMPARE(edited.Money(), 777);
        QVERIFY(edited.editor.window->session().CanUndo());
    }

    // The undo shows the tab of its step and the status bar names it; so does the redo.
    void theStatusBarNamesTheStepAndItsTabShows() {
        EditedEditor edited;
        edited.Pages()->setCurrentIndex(kTabBase);
        edited.Pages()->setFocus();
        const std::string step = GetTextFmt(edited.editor.tables.Res, kResStepMoney);
        auto* status = edited.editor.window->statusBar();

        QTest::keyClick(edited.Pages(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edited.Money(), 250000);
        QCOMPARE(edited.Pages()->currentIndex(), int{kTabMisc});
        QCOMPARE(status->currentMessage(),
                 QString::fromStdString("R\u00fcckg\u00e4ngig gemacht: " + step));

        edited.Pages()->setCurrentIndex(kTabSoldier);
        edited.editor.Find<QAction>("Redo")->trigger();
        QCOMPARE(edited.Money(), 777);
        QCOMPARE(edited.Pages()->currentIndex(), int{kTabMisc});
        QCOMPARE(status->currentMessage(), QString::fromStdString("Wiederholt: " + step));
    }

    // The check window opens beside the editor where the screen has room, else over its right
    // edge, and all of it on the screen.
    void theCheckWindowOpensBesideTheEditorOnTheScreen() {
        EditorFixture editor;
        editor.AddSlot(CampaignSlot());
        editor.Open();
        const QRect area = editor.window->screen()->availableGeometry();
        for (const QPoint corner : {QPoint(0, 40), QPoint(area.width() / 2, 60)}) {
            editor.window->move(corner);
            editor.window->resize(300, 300);
            QApplication::processEvents();
            editor.Find<QAction>("Check")->trigger();
            auto* panel = editor.window->findChild<TSaveCheckPanel*>("SaveCheck");
            QVERIFY(panel != nullptr && panel->isVisible());
            const QRect placed = panel->frameGeometry();
            const QRect owner = editor.window->frameGeometry();
            QVERIFY2(area.contains(placed), qPrintable(QString("%1,%2 %3x%4")
                                                           .arg(placed.x())
                                                           .arg(placed.y())
                                                           .arg(placed.width())
                                                           .arg(placed.height())));
            const bool beside = placed.left() > owner.right();
            const bool overRightEdge = placed.right() >= owner.right() && !beside;
            QVERIFY(beside || overRightEdge);
            QCOMPARE(placed.top(), owner.top());
            panel->hide();
        }
        // A panel the screen has room for beside the editor goes there.
        auto* panel = editor.window->findChild<TSaveCheckPanel*>("SaveCheck");
        panel->resize(200, 150);
        editor.window->move(0, 40);
        QApplication::processEvents();
        editor.Find<QAction>("Check")->trigger();
        QCOMPARE(panel->frameGeometry().left(), editor.window->frameGeometry().right() + 1);
        QCOMPARE(panel->frameGeometry().top(), editor.window->frameGeometry().top());
    }
};

QTEST_MAIN(PlayerHabitsTest)
#include "player_habits_test.moc"
