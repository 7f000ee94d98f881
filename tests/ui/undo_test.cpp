// Undo and redo in the editor window: Ctrl+Z after an edit on each tab shows the old values again,
// the unsaved mark goes when the data is back as loaded, and a panel's lock holds undo off.

#include <QAbstractButton>
#include <QAction>
#include <QByteArray>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "editor_fixture.h"
#include "session/session.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// One base with a facility under construction, a soldier, a craft, a live alien and a bought
// item on its way: something for every tab to change.
SlotDescription EveryTabSlot() {
    SlotDescription slot = CampaignSlot();
    BaseDescription base;
    base.slot = 0;
    base.location = 10;
    base.base.name = "Alpha";
    base.base.layout.fill(kEmptyCell);
    base.base.buildDays.fill(kNoBuildDays);
    base.base.layout[0] = 0;  // the lift
    base.base.buildDays[0] = 0;
    base.base.layout[1] = 2;
    base.base.buildDays[1] = 12;
    slot.bases = {base};
    SoldierDescription soldier;
    soldier.name = "Rekrut";
    soldier.base = 10;
    slot.soldiers = {soldier};
    CraftLocation craft;
    craft.location = 5;
    craft.type = 1;
    craft.homeBase = 10;
    craft.fuel = 10;
    slot.crafts = {craft};
    slot.aliens = {{4, 2, 10}};
    slot.transfers = {{255, 10, 24, kTransferItem, 44, 7}};
    return slot;
}

struct UndoEditor {
    UndoEditor() {
        editor.AddSlot(EveryTabSlot());
        editor.Open();
        editor.window->activateWindow();
    }
    QTabWidget* Pages() { return editor.Find<QTabWidget>("PageControl"); }
    void Click(const char* button) {
        QTest::mouseClick(editor.Find<QAbstractButton>(button), Qt::LeftButton);
    }
    // Ctrl+Z or Ctrl+Shift+Z as the player presses them, with the focus off any text field,
    // whose own undo would take the keys.
    void Press(Qt::KeyboardModifiers modifiers) {
        Pages()->setFocus();
        QTest::keyClick(Pages(), Qt::Key_Z, modifiers);
    }
    bool Marked() const { return editor.window->windowTitle().endsWith(" *"); }
    EditorFixture editor;
};

// Everything a tab sheet shows of the data: texts, choices, checks, list rows and pictures.
QStringList Shown(QWidget& sheet) {
    QStringList shown;
    for (QWidget* widget : sheet.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&sheet)) continue;
        const QString name = widget->objectName() + "=";
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) shown << name + edit->text();
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            const QImage picture = label->pixmap().toImage();
            const QByteArray pixels(reinterpret_cast<const char*>(picture.constBits()),
                                    picture.sizeInBytes());
            shown << name + label->text() + QString::number(qHash(pixels));
        }
        if (auto* box = qobject_cast<QComboBox*>(widget)) shown << name + box->currentText();
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (button->isCheckable()) shown << name + QString::number(button->isChecked());
        }
        if (auto* list = qobject_cast<QListWidget*>(widget)) {
            for (int i = 0; i < list->count(); ++i) {
                shown << name + list->item(i)->text() +
                             QString::number(list->item(i)->checkState());
            }
        }
        if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                const QTreeWidgetItem* row = tree->topLevelItem(i);
                for (int c = 0; c < tree->columnCount(); ++c) shown << name + row->text(c);
                shown << name + QString::number(row->checkState(0));
            }
        }
    }
    return shown;
}

struct TabEdit {
    const char* row;
    int tab;
    std::function<void(UndoEditor&)> edit;
    // What the tab shows of the edited data; its whole sheet unless the data is seen in a panel.
    std::function<QStringList(UndoEditor&)> shown;
};

QStringList ShownOnSheet(UndoEditor& u) {
    return Shown(*u.Pages()->currentWidget());
}

// The UFOpaedia shows its entries only in the panel of a category.
QStringList ShownUfopaediaCategory(UndoEditor& u) {
    u.Click("Ufopadie_tree4");
    QStringList shown = Shown(*u.Pages()->currentWidget());
    u.Click("PCancel");
    return shown;
}

const std::vector<TabEdit>& TabEdits() {
    static const std::vector<TabEdit> edits = {
        {"Verschiedenes", kTabMisc,
         [](UndoEditor& u) {
             u.editor.Find<QLineEdit>("NGeldV")->setText("12345");
             u.Click("VOk");
         },
         ShownOnSheet},
        {"Basen", kTabBase, [](UndoEditor& u) { u.Click("BFertig"); }, ShownOnSheet},
        {"Soldaten", kTabSoldier,
         [](UndoEditor& u) {
             u.editor.Find<QLineEdit>("SName")->setText("Veteran");
             u.Click("SOk");
         },
         ShownOnSheet},
        {"Raumschiffe", kTabFighter, [](UndoEditor& u) { u.Click("JDel"); }, ShownOnSheet},
        {"Forschung", kTabResearch, [](UndoEditor& u) { u.Click("RAll"); }, ShownOnSheet},
        {"Zuschußgelder", kTabGelder,
         [](UndoEditor& u) {
             u.editor.Find<QLineEdit>("GE5")->setText("123000");
             u.Click("GOk");
         },
         ShownOnSheet},
        // Added and filled in through the panel: one step.
        {"Klimazelle", kTabKlimazelle,
         [](UndoEditor& u) {
             u.Click("KAdd");
             u.editor.Find<QComboBox>("KCB1")->setCurrentIndex(10);
             u.Click("KEOk");
         },
         ShownOnSheet},
        {"Transfer", kTabTransfer, [](UndoEditor& u) { u.Click("TDel"); }, ShownOnSheet},
        {"UFOpädie", kTabUfopadie,
         [](UndoEditor& u) {
             u.Click("Ufopadie_tree4");
             u.editor.Find<QListWidget>("PCListe")->item(1)->setCheckState(Qt::Checked);
             u.Click("POk");
         },
         ShownUfopaediaCategory},
    };
    return edits;
}

}  // namespace

class UndoTest : public QObject {
    Q_OBJECT

  private slots:
    void CtrlZShowsTheOldValuesOnEachTab_data() {
        QTest::addColumn<int>("edit");
        for (std::size_t i = 0; i < TabEdits().size(); ++i) {
            QTest::newRow(TabEdits()[i].row) << static_cast<int>(i);
        }
    }
    void CtrlZShowsTheOldValuesOnEachTab() {
        QFETCH(int, edit);
        const TabEdit& row = TabEdits()[static_cast<std::size_t>(edit)];
        UndoEditor u;
        QVERIFY(QTest::qWaitForWindowActive(u.editor.window.get()));
        u.Pages()->setCurrentIndex(row.tab);
        const QStringList before = row.shown(u);
        row.edit(u);
        const QStringList after = row.shown(u);
        QVERIFY(after != before);
        QVERIFY(u.Marked());
        QAction* undo = u.editor.Find<QAction>("Undo");
        QVERIFY(undo->isEnabled());

        u.Press(Qt::ControlModifier);
        QCOMPARE(row.shown(u), before);
        QVERIFY(!u.Marked());
        QVERIFY(!undo->isEnabled());

        u.Press(Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(row.shown(u), after);
        QVERIFY(u.Marked());
    }

    // Taking a value back by hand clears the mark as well: it follows the data, not the clicks.
    void TheMarkGoesWhenTheDataIsAsLoaded() {
        UndoEditor u;
        auto* cash = u.editor.Find<QLineEdit>("NGeldV");
        const QString loaded = cash->text();
        cash->setText("777000");
        u.Click("VOk");
        QVERIFY(u.Marked());
        cash->setText(loaded);
        u.Click("VOk");
        QVERIFY(!u.Marked());
        QVERIFY(!u.editor.window->Modified());
        // Two steps, each undoable, though together they changed nothing.
        QVERIFY(u.editor.Find<QAction>("Undo")->isEnabled());
    }

    // "Abbrechen" on the panel a create button opened takes the record away again: nothing is
    // left to undo, and the step before it is still the one offered.
    void ACancelledCreateLeavesNoStep_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("add");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("Raumschiffe") << static_cast<int>(kTabFighter) << "JAdd"
                                     << "JECancel";
        QTest::newRow("Klimazelle") << static_cast<int>(kTabKlimazelle) << "KAdd"
                                    << "KECancel";
        QTest::newRow("Transfer") << static_cast<int>(kTabTransfer) << "TAdd"
                                  << "TECancel";
    }
    void ACancelledCreateLeavesNoStep() {
        QFETCH(int, tab);
        QFETCH(QString, add);
        QFETCH(QString, cancel);
        UndoEditor u;
        QVERIFY(QTest::qWaitForWindowActive(u.editor.window.get()));
        u.editor.Find<QLineEdit>("NGeldV")->setText("5000");
        u.Click("VOk");
        QAction* undo = u.editor.Find<QAction>("Undo");
        const QString offered = undo->text();
        u.Pages()->setCurrentIndex(tab);
        const QStringList before = Shown(*u.Pages()->currentWidget());
        u.Click(add.toUtf8().constData());
        u.Click(cancel.toUtf8().constData());
        QCOMPARE(Shown(*u.Pages()->currentWidget()), before);
        QCOMPARE(undo->text(), offered);
        u.Press(Qt::ControlModifier);
        // The undo shows the tab of its step, the cash; the tab left holds what it held.
        QCOMPARE(u.Pages()->currentIndex(), int{kTabMisc});
        QCOMPARE(Shown(*u.Pages()->widget(tab)), before);
        QCOMPARE(u.editor.window->session().CurrentData.Money, 250000);
        QVERIFY(!undo->isEnabled());
    }

    void APanelHoldsUndoOff() {
        UndoEditor u;
        QVERIFY(QTest::qWaitForWindowActive(u.editor.window.get()));
        u.editor.Find<QLineEdit>("NGeldV")->setText("5000");
        u.Click("VOk");
        QAction* undo = u.editor.Find<QAction>("Undo");
        QVERIFY(undo->isEnabled());
        u.Pages()->setCurrentIndex(kTabKlimazelle);
        u.Click("KEigen");
        QVERIFY(!undo->isEnabled());
        u.Press(Qt::ControlModifier);
        QCOMPARE(u.editor.Find<QLineEdit>("NGeldV")->text(), QString("5000"));
        u.Click("KECancel");
        QVERIFY(undo->isEnabled());
        u.Press(Qt::ControlModifier);
        QCOMPARE(u.editor.window->session().CurrentData.Money, 250000);
    }
};

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
