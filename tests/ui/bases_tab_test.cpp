// The bases tab through its controls, hosted on a sheet of its own over a session loaded from a
// generated slot: choosing a base, painting with the mouse, the stores, name and extra panels, and
// the bytes of BASE.DAT after a save.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTreeWidget>
#include <memory>

#include "bases/base_grid_widget.h"
#include "bases/base_tab.h"
#include "editor_fixture.h"
#include "session_fixture.h"
#include "text/name_list_fill.h"
#include "ui_find.h"
#include "widgets/editor_host.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

constexpr int kUfoRecord = 292;
constexpr int kUfoLayout = 22;

TBasisTeil StockedBase(const std::string& name, int seed) {
    TBasisTeil base;
    base.name = name;
    base.layout.fill(kEmptyCell);
    base.buildDays.fill(kNoBuildDays);
    base.layout[0] = 0;  // the lift
    base.buildDays[0] = 0;
    base.layout[1] = 2;
    base.buildDays[1] = 12;
    base.staff1 = static_cast<std::uint8_t>(10 + seed);
    base.staff2 = static_cast<std::uint8_t>(20 + seed);
    for (int entry = 0; entry < UsedStoresEntries(0); ++entry) {
        base.stores[entry] = static_cast<std::int16_t>(entry + seed);
    }
    return base;
}

// A sheet with the tab on it, the tab's own host in place of the editor window.
struct BaseTabHarness : SessionView, TEditorHost {
    BaseTabHarness() {
        SlotDescription slot;
        slot.bases = {{0, 4, StockedBase("Alpha", 0)}, {2, 7, StockedBase("Gamma", 100)}};
        fixture.AddSlot(slot);
        tab = std::make_unique<TBaseTab>(sheet, session(), *this);
        FillNameLists(sheet, tab->AllNameLists(),
                      {fixture.tables.Res, fixture.tables.UCaption, fixture.tables.UData}, 0);
        session().SetView(this);
        session().OpenSaveSlot(1);
        sheet.show();
    }
    ~BaseTabHarness() override { session().SetView(nullptr); }

    void RefreshTab(int tabNumber) override {
        if (tabNumber == kTabBase) tab->ShowData();
    }
    void SetEditingEnabled(bool enabled) override {
        tab->SetEditingEnabled(enabled);
        session().SetEditingLocked(!enabled);
    }
    void BaseNamesChanged(bool withStatus) override { tab->BaseNamesChanged(withStatus); }
    void TransfersChanged() override {}
    void CraftListChanged() override {}
    void GlobalValuesChanged() override {}
    void StepMade(int name) override { session().RecordStep(name); }

    Session& session() { return fixture.session; }
    TBasisTeil& Base(int slot) { return *session().CurrentData.Bases.Find(slot); }
    template <class T>
    T* Get(const QString& name) {
        return Find<T>(sheet, name);
    }
    void Click(const QString& button) {
        QTest::mouseClick(Get<QPushButton>(button), Qt::LeftButton);
    }
    // A mouse release on the grid at grid pixels.
    void Release(Qt::MouseButton button, int x, int y) {
        QTest::mouseRelease(Get<TBasisMatrix>("BasisMatrix"), button, {}, QPoint(x, y));
    }
    std::string BaseDat() { return ReadWholeFile(fixture.SlotFolder() / "BASE.DAT"); }

    SessionFixture fixture;
    QWidget sheet;
    std::unique_ptr<TBaseTab> tab;
};

}  // namespace

class BasesTabTest : public QObject {
    Q_OBJECT

  private slots:
    void SelectAndPaintTheGrid();
    void StoresPanelEditsOnlyOnTakeOver();
    void RenameAndBaseFiles();
    void BaseNamesShowAsTyped();
    void NamePanelKeepsTheLockUntilItCloses();
};

void BasesTabTest::SelectAndPaintTheGrid() {
    BaseTabHarness h;
    const std::string before = h.BaseDat();
    QCOMPARE(h.tab->CurrentSlot(), 0);
    QCOMPARE(h.Get<QLabel>("NameS2")->text(), QString("Alpha"));
    QCOMPARE(h.Get<QLabel>("BasePic3")->toolTip(), QString("Gamma"));

    // A slot without a base is shown but cannot be edited.
    QTest::mouseClick(h.Get<QLabel>("BasePic2"), Qt::LeftButton);
    QCOMPARE(h.tab->CurrentSlot(), 1);
    QVERIFY(!h.Get<QPushButton>("BFertig")->isEnabled());
    h.Get<QListWidget>("BasisTeil")->setCurrentRow(3);
    h.Release(Qt::LeftButton, 100, 100);
    QVERIFY(!h.session().Modified);

    QTest::mouseClick(h.Get<QLabel>("BasePic3"), Qt::LeftButton);
    QCOMPARE(h.tab->CurrentSlot(), 2);
    QCOMPARE(h.Get<QLabel>("NameS1")->text(), QString::fromUtf8("Stützpunkt Nr. 3 :"));
    QVERIFY(h.Get<QPushButton>("BFertig")->isEnabled());

    // The 2 x 2 facility: its default days, refused at column 5, placed at row 1, column 1.
    auto* facilities = h.Get<QListWidget>("BasisTeil");
    facilities->setCurrentRow(17);
    QCOMPARE(h.Get<QLineEdit>("BauzeitS")->text(), QString("25"));
    // A click on the entry already chosen gives its default days back.
    h.Get<QLineEdit>("BauzeitS")->setText("7");
    facilities->scrollToItem(facilities->item(17));
    QTest::mouseClick(facilities->viewport(), Qt::LeftButton, {},
                      facilities->visualItemRect(facilities->item(17)).center());
    QCOMPARE(h.Get<QLineEdit>("BauzeitS")->text(), QString("25"));
    h.Release(Qt::LeftButton, 252, 10);
    QVERIFY(!h.session().Modified);
    h.Release(Qt::LeftButton, 50, 60);
    QVERIFY(h.session().Modified);
    const std::array<std::int8_t, 4> quarters{16, 17, 18, 19};
    const std::array<int, 4> cells{7, 8, 13, 14};
    for (int i = 0; i < 4; ++i) QCOMPARE(h.Base(2).layout[cells[i]], quarters[i]);
    QCOMPARE(int(h.Base(2).buildDays[14]), 25);

    // A right click on a quarter picks the 2 x 2 facility; on the empty cell, entry 0 whose
    // default (0) replaces the 255 days.
    h.Get<QListWidget>("BasisTeil")->setCurrentRow(3);
    h.Release(Qt::RightButton, 100, 100);
    QCOMPARE(h.Get<QListWidget>("BasisTeil")->currentRow(), 17);
    QCOMPARE(h.Get<QLineEdit>("BauzeitS")->text(), QString("25"));
    h.Release(Qt::RightButton, 200, 200);
    QCOMPARE(h.Get<QListWidget>("BasisTeil")->currentRow(), 0);
    QCOMPARE(h.Get<QLineEdit>("BauzeitS")->text(), QString("0"));

    h.Get<QLineEdit>("BauzeitS")->setText("251");
    QCOMPARE(h.Get<QLineEdit>("BauzeitS")->text(), QString("0"));

    h.Click("BFertig");
    QCOMPARE(int(h.Base(2).buildDays[14]), 0);
    QCOMPARE(int(h.Base(2).buildDays[1]), 0);
    QCOMPARE(int(h.Base(2).buildDays[35]), 255);

    h.session().SaveAllFiles();
    const std::string after = h.BaseDat();
    const int record = 2 * kUfoRecord;
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(std::int8_t(after[record + kUfoLayout + cells[i]]), quarters[i]);
    }
    // Only slot 2's layout and build days changed.
    for (const auto& [begin, end] : ChangedRanges(before, after)) {
        QVERIFY(begin >= record + kUfoLayout && end <= record + kUfoLayout + 72);
    }
    QCOMPARE(h.tab->CurrentSlot(), 0);
}

void BasesTabTest::StoresPanelEditsOnlyOnTakeOver() {
    BaseTabHarness h;
    QTest::mouseClick(h.Get<QLabel>("BasePic3"), Qt::LeftButton);
    auto* list = h.Get<QTreeWidget>("InvListe");
    auto* value = h.Get<QLineEdit>("InvVal");
    h.Click("InventarB");
    QVERIFY(h.session().EditingLocked);
    QVERIFY(!h.Get<TBasisMatrix>("BasisMatrix")->isEnabled());
    QCOMPARE(list->topLevelItem(0)->text(1), QString("110"));  // staff count 1 comes first
    QCOMPARE(list->topLevelItem(2)->text(1), QString("100"));  // stores entry 0

    list->setCurrentItem(list->topLevelItem(2));
    for (const char* refused : {"40000", "-1", "abc"}) {
        value->setText(refused);
        h.Click("InvTake");
        QCOMPARE(value->text(), QString("100"));
    }
    value->setText("123");
    QTest::keyClick(value, Qt::Key_Return);
    QCOMPARE(list->topLevelItem(2)->text(1), QString("123"));

    h.Click("InvSonder");
    QVERIFY(!h.Get<QPushButton>("InvTake")->isEnabled());
    h.Get<QComboBox>("InvSCB1")->setCurrentIndex(1);
    h.Get<QLineEdit>("InvAnz")->setText("-110");
    h.Click("InvSOK1");
    QCOMPARE(list->topLevelItem(2)->text(1), QString("13"));
    QCOMPARE(list->topLevelItem(3)->text(1), QString("0"));
    QCOMPARE(list->topLevelItem(0)->text(1), QString("110"));

    // The copy takes what the base holds, not the pending edits.
    h.Get<QComboBox>("InvBListe")->setCurrentIndex(0);
    h.Click("InvSOK2");
    QCOMPARE(h.Base(0).stores[0], std::int16_t(100));
    QCOMPARE(int(h.Base(0).staff1), 110);
    QCOMPARE(h.fixture.TakeMessages(), std::vector<std::string>{"A21"});
    h.Click("InvSonder");

    h.Click("BInvCancel");
    QVERIFY(!h.session().EditingLocked);
    QCOMPARE(h.Base(2).stores[0], std::int16_t(100));
    h.Click("InventarB");
    QCOMPARE(list->topLevelItem(2)->text(1), QString("100"));
    list->setCurrentItem(list->topLevelItem(1));
    value->setText("255");
    h.Click("InvTake");
    h.Click("BInvOk");
    QCOMPARE(int(h.Base(2).staff2), 255);
    QVERIFY(!h.Get<QFrame>("BInv")->isVisible());
}

void BasesTabTest::RenameAndBaseFiles() {
    BaseTabHarness h;
    QTest::mouseClick(h.Get<QLabel>("BasePic3"), Qt::LeftButton);
    h.Click("SNameB");
    QCOMPARE(h.Get<QLabel>("BNConame")->text(), QString("Gamma"));
    h.Get<QLineEdit>("BNCnname")->setText("Vierzehn Zeich");
    h.Click("BNCok");
    QCOMPARE(h.Get<QLabel>("NameS2")->text(), QString("Vierzehn Zeich"));
    QCOMPARE(h.Get<QLabel>("BasePic3")->toolTip(), QString("Vierzehn Zeich"));
    for (const char* box : {"BSonderCB1", "InvBListe"}) {
        QCOMPARE(h.Get<QComboBox>(box)->itemText(1), QString("Vierzehn Zeich"));
    }
    QVERIFY(!h.session().EditingLocked);

    // Save the base to a file and load it into slot 0; the layout copy goes the same way.
    const std::string path = (h.fixture.dir.path() / "gamma.bas").string();
    h.Click("BSonder");
    QVERIFY(h.session().EditingLocked);
    h.fixture.dialogs.paths = {path, path};
    h.Click("FileSelS");
    h.Click("BSonderB2");
    QTest::mouseClick(h.Get<QLabel>("BasePic1"), Qt::LeftButton);
    QVERIFY(!h.Get<QLabel>("BasePic1")->isEnabled());  // the lock holds while the panel is open
    h.Click("BSonder");
    QTest::mouseClick(h.Get<QLabel>("BasePic1"), Qt::LeftButton);
    h.Click("BSonder");
    h.Click("FileSelL");
    QCOMPARE(h.Get<QLineEdit>("BSonderFileL")->text(), QString::fromStdString(path));
    for (const char* box : {"BSBox1", "BSBox2", "BSBox3"}) h.Get<QCheckBox>(box)->setChecked(true);
    h.Click("BSonderB3");
    QCOMPARE(h.fixture.TakeMessages(), (std::vector<std::string>{"A27", "A28"}));
    const TBasisTeil& loaded = h.Base(0);
    const TBasisTeil& saved = h.Base(2);
    QCOMPARE(loaded.name, saved.name);
    QCOMPARE(loaded.layout, saved.layout);
    QCOMPARE(loaded.buildDays, saved.buildDays);
    QCOMPARE(loaded.staff1, saved.staff1);
    QCOMPARE(loaded.stores, saved.stores);
    QCOMPARE(h.Get<QLabel>("NameS2")->text(), QString("Vierzehn Zeich"));
    QCOMPARE(h.Get<QComboBox>("BSonderCB1")->itemText(0), QString("Vierzehn Zeich"));
    h.Click("BSonder");

    h.session().SaveAllFiles();
    const std::string bytes = h.BaseDat();
    QCOMPARE(bytes.substr(0, 15), std::string("Vierzehn Zeich") + '\0');
    QCOMPARE(bytes.substr(2 * kUfoRecord, 15), std::string("Vierzehn Zeich") + '\0');

    // "Originalwerte" brings back what was saved.
    QTest::mouseClick(h.Get<QLabel>("BasePic3"), Qt::LeftButton);
    h.Base(2).name = "Anders";
    h.Click("BRestore");
    QCOMPARE(h.Get<QLabel>("NameS2")->text(), QString("Vierzehn Zeich"));
}

// A base name is the player's text: "<b>" shows as those three characters, next to the grid and
// in the picture's hint.
void BasesTabTest::BaseNamesShowAsTyped() {
    BaseTabHarness h;
    QTest::mouseClick(h.Get<QLabel>("BasePic3"), Qt::LeftButton);
    h.Click("SNameB");
    const QString typed = "<b>Nord</b>";
    h.Get<QLineEdit>("BNCnname")->setText(typed);
    h.Click("BNCok");
    const QLabel* name = h.Get<QLabel>("NameS2");
    QCOMPARE(name->text(), typed);
    QVERIFY(name->sizeHint().width() >= name->fontMetrics().horizontalAdvance(typed));
    // The hint is shown as markup whenever it looks like markup; what it shows must be the name.
    QTextDocument hint;
    hint.setHtml(h.Get<QLabel>("BasePic3")->toolTip());
    QCOMPARE(hint.toPlainText(), typed);
}

// "Übernehmen" of the name panel leaves the lock alone: the four buttons stay disabled, so the
// stores panel cannot open over it and hand the lock back while the name panel is still open.
void BasesTabTest::NamePanelKeepsTheLockUntilItCloses() {
    EditorFixture editor;
    SlotDescription slot = CampaignSlot();
    slot.bases = {{0, 4, StockedBase("Alpha", 0)}, {2, 7, StockedBase("Gamma", 100)}};
    editor.AddSlot(slot);
    editor.Open();
    editor.Find<QTabWidget>("PageControl")->setCurrentIndex(kTabBase);
    QTest::mouseClick(editor.Find<QLabel>("BasePic3"), Qt::LeftButton);
    const auto click = [&](const char* button) {
        QTest::mouseClick(editor.Find<QPushButton>(button), Qt::LeftButton);
    };
    const auto locked = [&] {
        for (const char* button : {"SNameB", "InventarB", "BFertig", "BRestore"}) {
            if (editor.Find<QPushButton>(button)->isEnabled()) return false;
        }
        return editor.window->session().EditingLocked &&
               !editor.Find<QLabel>("BasePic1")->isEnabled() &&
               !editor.Find<QAction>("Save")->isEnabled();
    };

    click("SNameB");
    editor.Find<QLineEdit>("BNCnname")->setText("Erst");
    QTest::keyClick(editor.Find<QLineEdit>("BNCnname"), Qt::Key_Return);
    QVERIFY(locked());
    click("InventarB");
    click("BSonder");
    QVERIFY(!editor.Find<QFrame>("BInv")->isVisible());
    QVERIFY(!editor.Find<QFrame>("BInvSonder")->isVisible());
    QTest::mouseClick(editor.Find<QLabel>("BasePic1"), Qt::LeftButton);
    editor.Find<QLineEdit>("BNCnname")->setText("Dann");
    click("BNCdo");
    QVERIFY(locked());
    const TBasis& bases = editor.window->session().CurrentData.Bases;
    QCOMPARE(bases.Find(2)->name, std::string("Dann"));
    QCOMPARE(bases.Find(0)->name, std::string("Alpha"));

    click("BNCcancel");
    QVERIFY(!editor.window->session().EditingLocked);
    for (const char* button : {"SNameB", "InventarB", "BFertig", "BRestore"})
        QVERIFY2(editor.Find<QPushButton>(button)->isEnabled(), button);
    QVERIFY(editor.Find<QAction>("Save")->isEnabled());
}

QTEST_MAIN(BasesTabTest)
#include "bases_tab_test.moc"
