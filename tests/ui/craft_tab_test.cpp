// The craft tab in the editor window on a generated slot: refuelling, the change panel with and
// without a transfer, the stores panel, and a craft added, saved and found again after reloading.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <fstream>
#include <iterator>

#include "craft/craft_file.h"
#include "editor_fixture.h"
#include "session/session.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// Bases "Nord" (slot 0, location 3) and "Sued" (slot 1, location 6); one craft of type 1 at Nord
// with weapon 2, at location record 5 in CRAFT.DAT slot 0.
SlotDescription TwoBases(int game) {
    SlotDescription slot = CampaignSlot(game);
    slot.bases = {{0, 3, {}}, {1, 6, {}}};
    slot.bases[0].base.name = "Nord";
    slot.bases[1].base.name = "Sued";
    CraftLocation craft;
    craft.location = 5;
    craft.type = 1;
    craft.number = 2;
    // homeBase holds a base's location, not its slot: 3 is Nord. A move to Sued later makes it 6.
    craft.homeBase = 3;
    craft.fuel = 10;
    craft.weapon1 = 2;
    craft.stores[3] = 4;
    slot.crafts = {craft};
    return slot;
}

// Builds the two-base slot, opens the editor on the craft tab and gives short access to the craft
// list and session. editor is declared before folder, so it already exists when the constructor
// body adds the slot.
struct CraftEditor {
    explicit CraftEditor(int game = 0) : editor(game) {
        folder = editor.AddSlot(TwoBases(game));
        // Free location records, as the games leave them.
        std::string locations = editor.FileBytes("LOC.DAT");
        // Each LOC.DAT record is 20 bytes long, so record 20 starts at byte 400. Zeroing the first
        // byte of records 20 to 29 marks them free.
        for (int l = 20; l < 30; ++l) locations[static_cast<std::size_t>(l * 20)] = '\0';
        // The whole file is rewritten before Open, so the editor loads the changed records.
        std::ofstream(folder / "LOC.DAT", std::ios::binary | std::ios::trunc) << locations;
        editor.Open();
        editor.Find<QTabWidget>("PageControl")->setCurrentIndex(kTabFighter);
    }
    void Click(const char* button) {
        QTest::mouseClick(editor.Find<QPushButton>(button), Qt::LeftButton);
    }
    QString Cell(int row, int column) {
        return editor.Find<QTreeWidget>("JListe")->topLevelItem(row)->text(column);
    }
    Session& session() { return editor.window->session(); }
    // The pointer from Find is dereferenced unchecked: k must name an existing craft.
    TCraftTeil& Craft(int k) { return *session().CurrentData.Crafts.Find(k); }

    EditorFixture editor;
    std::filesystem::path folder;
};

}  // namespace

class CraftTabTest : public QObject {
    Q_OBJECT

  private slots:
    void FillingUpShowsInTheRow();
    void ChangePanelSendsAndBringsBackByTransfer();
    void StoresPanelTakesOverOnlyWithItsButtons();
    void AddedCraftIsSavedAndShownAfterReloading();
    void WeaponBoxesKeepTheirLongestNameInASmallWindow_data();
    void WeaponBoxesKeepTheirLongestNameInASmallWindow();
};

void CraftTabTest::FillingUpShowsInTheRow() {
    CraftEditor h;
    QCOMPARE(h.editor.Find<QTreeWidget>("JListe")->topLevelItemCount(), 1);
    QCOMPARE(h.Cell(0, 1), QString("Nord"));
    // The generated craft's fuel of 10 shows as 33% before filling.
    QCOMPARE(h.Cell(0, 2), QString("33%"));
    h.Click("JFill");
    QCOMPARE(h.Cell(0, 2), QString("100%"));
    QCOMPARE(h.Cell(0, 4), QString("200"));
    QVERIFY(h.session().Modified);
}

void CraftTabTest::ChangePanelSendsAndBringsBackByTransfer() {
    CraftEditor h;
    auto* panel = h.editor.Find<QWidget>("JPanel");
    // Opening the change panel takes the session's editing lock, and the list stays disabled until
    // OK or cancel gives the lock back.
    h.Click("JEigen");
    QVERIFY(panel->isVisible());
    QVERIFY(h.session().EditingLocked);
    QVERIFY(!h.editor.Find<QTreeWidget>("JListe")->isEnabled());
    auto* base = h.editor.Find<QComboBox>("JCB3");
    QCOMPARE(base->count(), 2);
    QCOMPARE(base->currentText(), QString("Nord"));
    // JL2 follows the weapon chosen in JCB4: "/ 200" for the loaded weapon, "/ 6" after index 1.
    QCOMPARE(h.editor.Find<QLabel>("JL2")->text(), QString("/ 200"));
    h.editor.Find<QComboBox>("JCB4")->setCurrentIndex(1);
    QCOMPARE(h.editor.Find<QLabel>("JL2")->text(), QString("/ 6"));
    h.editor.Find<QComboBox>("JCB4")->setCurrentIndex(3);
    base->setCurrentIndex(1);
    // With JTrans checked, the move to Sued goes by transfer. The craft loses its home base (-1),
    // one transfer is added, and the row shows the destination between asterisks.
    h.editor.Find<QCheckBox>("JTrans")->setChecked(true);
    h.Click("JEOk");
    QVERIFY(!panel->isVisible());
    QVERIFY(!h.session().EditingLocked);
    QCOMPARE(h.Cell(0, 1), QString("*Sued*"));
    QCOMPARE(h.Craft(0).homeBase, -1);
    QCOMPARE(h.session().CurrentData.Transfers.Count(), 1);

    h.Click("JEigen");
    // Reopening the panel restores the transfer state from the data: the box is checked and Sued
    // is chosen.
    QVERIFY(h.editor.Find<QCheckBox>("JTrans")->isChecked());
    QCOMPARE(base->currentIndex(), 1);
    // Unchecking makes the move direct. The home base becomes Sued's location 6, and the remaining
    // transfer has 0 hours and is gone after the save.
    h.editor.Find<QCheckBox>("JTrans")->setChecked(false);
    h.Click("JEOk");
    QCOMPARE(h.Cell(0, 1), QString("Sued"));
    QCOMPARE(h.Craft(0).homeBase, 6);
    QCOMPARE(h.session().CurrentData.Transfers.Find(0)->hours, 0);
    // Sued has no hangar: the save asks about the craft beyond it, and "Ja" saves.
    h.editor.dialogs.asks = {0};
    h.editor.Find<QAction>("Save")->trigger();
    QCOMPARE(h.session().CurrentData.Transfers.Count(), 0);
    const std::string craftFile = h.editor.FileBytes("CRAFT.DAT");
    // The saved home base is the little-endian word at byte 26 of CRAFT.DAT.
    QCOMPARE(LittleEndianAt<std::int16_t>(craftFile, 26), std::int16_t{6});
}

void CraftTabTest::StoresPanelTakesOverOnlyWithItsButtons() {
    CraftEditor h;
    auto* change = h.editor.Find<QWidget>("JPanel");
    auto* stores = h.editor.Find<QWidget>("RInvPanel");
    h.Click("JEigen");
    h.Click("JEInv");
    QVERIFY(stores->isVisible());
    QVERIFY(!change->isVisible());
    auto* list = h.editor.Find<QTreeWidget>("RInvListe");
    // The stores panel lists 45 items. Row 3 is stores[3], which TwoBases sets to 4.
    QCOMPARE(list->topLevelItemCount(), 45);
    list->setCurrentItem(list->topLevelItem(3));
    auto* value = h.editor.Find<QLineEdit>("RInvVal");
    QCOMPARE(value->text(), QString("4"));
    // RInvB1 refuses 256, so the row keeps 4. Return then takes 200 just as the button would.
    value->setText("256");
    h.Click("RInvB1");
    QCOMPARE(list->topLevelItem(3)->text(1), QString("4"));
    value->setText("200");
    QTest::keyClick(value, Qt::Key_Return);
    QCOMPARE(list->topLevelItem(3)->text(1), QString("200"));
    // Cancelling the stores panel drops the 200 shown in its list, and the craft keeps 4.
    h.Click("RInvCancel");
    QVERIFY(change->isVisible());
    // The change panel still holds the lock.
    QVERIFY(h.session().EditingLocked);
    QCOMPARE(h.Craft(0).stores[3], 4);

    h.Click("JEInv");
    list->setCurrentItem(list->topLevelItem(3));
    value->setText("200");
    h.Click("RInvB1");
    // Only RInvOk writes the list into the craft. The change panel's cancel afterwards does not
    // undo that write.
    h.Click("RInvOk");
    QCOMPARE(h.Craft(0).stores[3], 200);
    h.Click("JECancel");
    QVERIFY(!h.session().EditingLocked);
    // The stores stay when the change panel is cancelled.
    QCOMPARE(h.Craft(0).stores[3], 200);
}

void CraftTabTest::AddedCraftIsSavedAndShownAfterReloading() {
    // Both games must add, save and reload the craft the same way.
    for (int game : {0, 1}) {
        CraftEditor h(game);
        h.Click("JAdd");
        QVERIFY(h.editor.Find<QWidget>("JPanel")->isVisible());
        QVERIFY(h.editor.Find<QPushButton>("JECancel")->isVisible());
        QCOMPARE(h.editor.Find<QTreeWidget>("JListe")->topLevelItemCount(), 2);
        h.editor.Find<QComboBox>("JCB1")->setCurrentIndex(2);
        h.editor.Find<QLineEdit>("JE2")->setText("25");
        h.Click("JEOk");
        // After OK the panel is hidden, but its cancel button stays visible relative to the panel
        // for the next time it opens.
        QVERIFY(
            h.editor.Find<QPushButton>("JECancel")->isVisibleTo(h.editor.Find<QWidget>("JPanel")));
        // Type 1 has number 2 already.
        QVERIFY(h.Cell(1, 0).endsWith(" - 3"));
        h.editor.Find<QAction>("Save")->trigger();
        QVERIFY(!h.session().Modified);
        QVERIFY(CraftInFile(h.session().CurrentData, 1));

        // Leaving and reopening reloads the slot from the files, so the checks below read what the
        // save wrote.
        h.editor.window->BackClick();
        h.editor.Open();
        h.editor.Find<QTabWidget>("PageControl")->setCurrentIndex(kTabFighter);
        QCOMPARE(h.editor.Find<QTreeWidget>("JListe")->topLevelItemCount(), 2);
        const TCraftTeil& added = h.Craft(1);
        QCOMPARE(int{added.type}, 1);
        QCOMPARE(int{added.fuel}, 25);
        QCOMPARE(int{added.craftNumber}, 3);
        // Nord's location 3 was saved as the new craft's home base.
        QCOMPARE(int{added.homeBase}, 3);
    }
}

// Four rows: each game with each language file.
void CraftTabTest::WeaponBoxesKeepTheirLongestNameInASmallWindow_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<QString>("language");
    for (const auto& [game, name] : {std::pair{0, "UFO"}, std::pair{1, "TFTD"}}) {
        for (const char* language : {"Language.txt", "English.txt"}) {
            QTest::addRow("%s, %s", name, language) << game << QString(language);
        }
    }
}

// A window far smaller than the panel scrolls; the boxes keep the room their names need, also
// beside fields narrower than them in the same column.
void CraftTabTest::WeaponBoxesKeepTheirLongestNameInASmallWindow() {
    QFETCH(int, game);
    QFETCH(QString, language);
    EditorFixture editor(game);
    // The language file is read whole and parsed into the fixture's tables before Open, so the
    // weapon names come from it.
    std::ifstream in(VORLAN_DATA_DIR "/" + language.toStdString(), std::ios::binary);
    ParseLanguageText(editor.tables, std::string{std::istreambuf_iterator<char>(in), {}});
    editor.AddSlot(TwoBases(game));
    editor.Open();
    editor.window->resize(420, 320);
    editor.Find<QTabWidget>("PageControl")->setCurrentIndex(kTabFighter);
    QTest::mouseClick(editor.Find<QPushButton>("JEigen"), Qt::LeftButton);
    // Processing events lets the layout apply the resize and the opened panel before any width is
    // measured.
    QApplication::processEvents();
    for (const char* name : {"JCB4", "JCB5"}) {
        auto* box = editor.Find<QComboBox>(name);
        QVERIFY(box->count() > 1);
        // A box at least as wide as its size hint shows its longest entry uncut.
        QVERIFY2(box->width() >= box->sizeHint().width(), name);
    }
}

QTEST_MAIN(CraftTabTest)
#include "craft_tab_test.moc"
