// The tab "Transferliste" in the editor window: a purchase added, chosen and changed through its
// panel and saved; kinds only other tabs move; "Alles auf 1 Stunde" after a soldier's transfer
// was ended.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "editor_fixture.h"
#include "links/transfer_links.h"
#include "session/session.h"
#include "transfers/transfer_edit.h"
#include "transfers/transfer_file.h"

using namespace vorlan;
using namespace vorlan::testing;

class TransfersTabTest : public QObject {
    Q_OBJECT

  private slots:
    void AddAPurchaseChangeItAndSave();
    void AllInOneHourLeavesATransferThatDeliversNobodyEnded();
};

namespace {

// Bases "Alpha" (LOC.DAT 10) and "Delta" (13); a soldier on its way to Delta.
SlotDescription TransferSlot(int game) {
    SlotDescription slot = CampaignSlot(game);
    for (const auto& [at, name] : {std::pair{0, "Alpha"}, std::pair{3, "Delta"}}) {
        BaseDescription base;
        base.slot = at;
        base.location = 10 + at;
        base.base.name = name;
        slot.bases.push_back(base);
    }
    slot.transfers = {{10, 13, 20, kTransferSoldier, 0, 1}};
    return slot;
}

void Click(EditorFixture& editor, const char* button) {
    QTest::mouseClick(editor.Find<QPushButton>(button), Qt::LeftButton);
}

}  // namespace

void TransfersTabTest::AddAPurchaseChangeItAndSave() {
    EditorFixture editor(1);
    editor.AddSlot(TransferSlot(1));
    editor.Open();
    editor.Find<QTabWidget>("PageControl")->setCurrentIndex(kTabTransfer);
    auto* list = editor.Find<QTreeWidget>("TListe");
    QCOMPARE(list->topLevelItemCount(), 1);
    // The soldier's transfer is only shown here.
    for (const char* button : {"TDel", "TEigen", "TRestore"})
        QVERIFY(!editor.Find<QPushButton>(button)->isEnabled());

    Click(editor, "TAdd");
    QCOMPARE(list->topLevelItemCount(), 2);
    QVERIFY(editor.Find<QWidget>("TransPanel")->isVisible());
    QVERIFY(editor.Find<QPushButton>("TECancel")->isVisible());
    QVERIFY(!editor.Find<QPushButton>("TAdd")->isEnabled());
    QCOMPARE(editor.Find<QComboBox>("TCB3")->currentText(), QString("A16"));
    QCOMPARE(editor.Find<QComboBox>("TCB4")->currentText(), QString("Alpha"));
    auto* object = editor.Find<QComboBox>("TCB1");
    QCOMPARE(object->count(), 91);
    // TFTD's first Gauss clip is listed right after its weapon but stored as word 62.
    object->setCurrentIndex(32);
    const QString chosen = object->currentText();
    editor.Find<QComboBox>("TCB4")->setCurrentIndex(1);
    editor.Find<QLineEdit>("TE1")->setText("300");
    editor.Find<QLineEdit>("TE2")->setText("0");
    Click(editor, "TEOk");
    QVERIFY(!editor.Find<QWidget>("TransPanel")->isVisible());
    QTreeWidgetItem* row = list->topLevelItem(1);
    QCOMPARE(row->text(0), chosen);
    QCOMPARE(row->text(2), QString("Delta"));
    QCOMPARE(row->text(3), QString("255"));
    QCOMPARE(row->text(4), QString("1"));
    QVERIFY(editor.window->Modified());

    // "Ändern" shows what was stored; switching to engineers and cancelling changes nothing.
    QVERIFY(editor.Find<QPushButton>("TEigen")->isEnabled());
    Click(editor, "TEigen");
    QCOMPARE(object->currentIndex(), 32);
    QCOMPARE(editor.Find<QLineEdit>("TE1")->text(), QString("255"));
    editor.Find<QComboBox>("TCB2")->setCurrentIndex(2);
    QCOMPARE(object->count(), 1);
    Click(editor, "TECancel");
    QCOMPARE(row->text(0), chosen);

    editor.window->SaveClick();
    const std::string file = editor.FileBytes("TRANSFER.DAT");
    QCOMPARE(file.substr(8, 8), std::string("\xff\x0d\x01\x00\x3e\x00\xff\x00", 8));
    QCOMPARE(file.substr(16), std::string(800 - 16, '\0'));
}

void TransfersTabTest::AllInOneHourLeavesATransferThatDeliversNobodyEnded() {
    EditorFixture editor;
    editor.AddSlot(TransferSlot(0));
    editor.Open();
    editor.Find<QTabWidget>("PageControl")->setCurrentIndex(kTabTransfer);
    // What the soldier tab does when a soldier is taken out of transfer.
    EndTransfer(*editor.window->session().CurrentData.Transfers.Find(0));
    editor.window->TransfersChanged();
    auto* list = editor.Find<QTreeWidget>("TListe");
    QCOMPARE(list->topLevelItem(0)->text(4), QString("0"));

    // The save holds no soldier in transfer that the ended transfer could deliver: bringing it
    // back would deliver nobody, so it stays ended and the file keeps its transfer as loaded.
    Click(editor, "T1Stunde");
    QCOMPARE(list->topLevelItem(0)->text(4), QString("0"));
}

QTEST_MAIN(TransfersTabTest)
#include "transfers_tab_test.moc"
