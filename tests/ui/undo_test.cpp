// Undo and redo in the editor window: Ctrl+Z after an edit on a tab shows the old values again,
// the unsaved mark goes when the data is back as loaded, and a panel's lock holds undo off.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "editor_fixture.h"
#include "session/session.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

struct UndoEditor {
    UndoEditor() {
        SlotDescription slot = CampaignSlot();
        slot.bases = {{0, 4, {}}};
        slot.bases[0].base.name = "Alpha";
        SoldierDescription soldier;
        soldier.name = "Rekrut";
        soldier.base = 4;
        slot.soldiers = {soldier};
        editor.AddSlot(slot);
        editor.Open();
        editor.window->activateWindow();
    }
    // Ctrl+Z or Ctrl+Shift+Z as the player presses them, with the focus off any text field,
    // whose own undo would take the keys.
    void Press(Qt::KeyboardModifiers modifiers) {
        auto* pages = editor.Find<QTabWidget>("PageControl");
        pages->setFocus();
        QTest::keyClick(pages, Qt::Key_Z, modifiers);
    }
    bool Marked() const { return editor.window->windowTitle().endsWith(" *"); }
    EditorFixture editor;
};

}  // namespace

class UndoTest : public QObject {
    Q_OBJECT

  private slots:
    void CtrlZShowsTheOldValuesOnEachTab_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Verschiedenes")
            << int{kTabMisc} << QString("NGeldV") << QString("VOk") << QString("NGeldV");
        QTest::newRow("Soldaten") << int{kTabSoldier} << QString("SName") << QString("SOk")
                                  << QString("SName");
    }
    void CtrlZShowsTheOldValuesOnEachTab() {
        QFETCH(int, tab);
        QFETCH(QString, field);
        QFETCH(QString, button);
        QFETCH(QString, shown);
        UndoEditor u;
        QVERIFY(QTest::qWaitForWindowActive(u.editor.window.get()));
        u.editor.Find<QTabWidget>("PageControl")->setCurrentIndex(tab);
        auto* value = u.editor.Find<QLineEdit>(shown);
        const QString before = value->text();
        u.editor.Find<QLineEdit>(field)->setText("12345");
        u.editor.Find<QPushButton>(button)->click();
        const QString after = value->text();
        QVERIFY(after != before);
        QVERIFY(u.Marked());
        QVERIFY(u.editor.Find<QAction>("Undo")->isEnabled());

        u.Press(Qt::ControlModifier);
        QCOMPARE(value->text(), before);
        QVERIFY(!u.Marked());
        QVERIFY(!u.editor.window->Modified());
        QVERIFY(!u.editor.Find<QAction>("Undo")->isEnabled());

        u.Press(Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(value->text(), after);
        QVERIFY(u.Marked());
    }

    // Taking a value back by hand clears the mark as well: it follows the data, not the clicks.
    void TheMarkGoesWhenTheDataIsAsLoaded() {
        UndoEditor u;
        auto* cash = u.editor.Find<QLineEdit>("NGeldV");
        const QString loaded = cash->text();
        cash->setText("777000");
        u.editor.Find<QPushButton>("VOk")->click();
        QVERIFY(u.Marked());
        cash->setText(loaded);
        u.editor.Find<QPushButton>("VOk")->click();
        QVERIFY(!u.Marked());
        QVERIFY(!u.editor.window->Modified());
        // Two steps, each undoable, though together they changed nothing.
        QVERIFY(u.editor.Find<QAction>("Undo")->isEnabled());
    }

    void APanelHoldsUndoOff() {
        UndoEditor u;
        u.editor.Find<QLineEdit>("NGeldV")->setText("5000");
        u.editor.Find<QPushButton>("VOk")->click();
        QAction* undo = u.editor.Find<QAction>("Undo");
        QVERIFY(undo->isEnabled());
        u.editor.window->SetEditingEnabled(false);
        QVERIFY(!undo->isEnabled());
        undo->trigger();
        QCOMPARE(u.editor.Find<QLineEdit>("NGeldV")->text(), QString("5000"));
        u.editor.window->SetEditingEnabled(true);
        QVERIFY(undo->isEnabled());
    }
};

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
