// The soldier tab through its controls, hosted on a sheet of its own over a session loaded from a
// generated slot: accepting typed values, transfers made and ended, recruits, the extra panel's
// copies, and the bytes of SOLDIER.DAT and TRANSFER.DAT after a save.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "session_fixture.h"
#include "soldiers/soldier_file.h"
#include "soldiers/soldier_tab.h"
#include "text/name_list_fill.h"
#include "ui_find.h"
#include "widgets/editor_host.h"
#include "widgets/input_field.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// Bases in slots 0 (LOC.DAT record 4) and 2 (record 7); every soldier at the first.
struct SoldierTabHarness : SessionView, TEditorHost {
    explicit SoldierTabHarness(int soldiers = 3, std::vector<int> dead = {}) {
        fixture.tables.Res.entries[10].text = "Soldat %03i";
        // The tab's later texts (the value headings, the list's hint) show as built in.
        fixture.tables.Res.entries.resize(50);
        SlotDescription slot;
        slot.bases = {{0, 4, {}}, {2, 7, {}}};
        slot.bases[0].base.name = "Alpha";
        slot.bases[1].base.name = "Gamma";
        for (int i = 0; i < soldiers; ++i) {
            SoldierDescription s;
            s.name = "Rekrut " + std::to_string(i);
            s.base = 4;
            s.rank = 1;
            s.initial = {55, 30, 40, 30, 20, 40, 50};
            s.gender = static_cast<std::uint8_t>(i % 2);
            // A craft the craft box does not list yet, and a rank no box item stands for.
            s.craft = static_cast<std::int16_t>(i == 1 ? 12 : -1);
            if (i == 2) s.rank = 9;
            slot.soldiers.push_back(s);
        }
        for (int i : dead) slot.soldiers[static_cast<std::size_t>(i)].rank = -1;
        fixture.AddSlot(slot);
        tab = std::make_unique<TSoldierTab>(sheet, session(), *this);
        tab->SetRandomSource([n = std::uint32_t{0}]() mutable { return n += 7919; });
        FillNameLists(sheet, tab->AllNameLists(),
                      {fixture.tables.Res, fixture.tables.UCaption, fixture.tables.UData}, 0);
        session().SetView(this);
        session().OpenSaveSlot(1);
        sheet.show();
        fixture.TakeMessages();
    }
    ~SoldierTabHarness() override { session().SetView(nullptr); }

    void RefreshTab(int tabNumber) override {
        if (tabNumber == kTabSoldier) tab->ShowData();
    }
    void SetEditingEnabled(bool enabled) override {
        session().SetEditingLocked(!enabled);
        tab->SetEditingEnabled(enabled);
    }
    void BaseNamesChanged(bool withStatus) override { tab->BaseNamesChanged(withStatus); }
    void TransfersChanged() override { ++transferNotices; }
    void CraftListChanged() override {}
    void GlobalValuesChanged() override {}
    void StepMade(int name) override { session().RecordStep(name); }

    Session& session() { return fixture.session; }
    TSoldatTeil& Soldier(int i) { return *session().CurrentData.Soldiers.Find(i); }
    template <class T>
    T* Get(const QString& name) {
        return Find<T>(sheet, name);
    }
    void Click(const QString& button) {
        QTest::mouseClick(Get<QPushButton>(button), Qt::LeftButton);
    }
    void Type(const QString& edit, const QString& text) { Get<QLineEdit>(edit)->setText(text); }
    void Select(int row) {
        auto* list = Get<QTreeWidget>("SView");
        list->setCurrentItem(list->topLevelItem(row));
    }
    QString Row(int row, int column) {
        return Get<QTreeWidget>("SView")->topLevelItem(row)->text(column);
    }
    std::string File(const char* name) { return ReadWholeFile(fixture.SlotFolder() / name); }

    SessionFixture fixture;
    QWidget sheet;
    std::unique_ptr<TSoldierTab> tab;
    int transferNotices = 0;
};

}  // namespace

class SoldiersTabTest : public QObject {
    Q_OBJECT

  private slots:
    void ShowsTheListAndTheBars();
    void AcceptClampsTypedValues();
    void TransferOnOffAndOnAgainReachesBothFiles();
    void AddAtTheLimitTakesOverTheDead();
    void RandomRecruitAndThePanelsCopies();
    void ChangedChoicesAreTintedUntilTakenOver();
};

void SoldiersTabTest::ShowsTheListAndTheBars() {
    SoldierTabHarness h(3, {2});
    QCOMPARE(h.Get<QTreeWidget>("SView")->topLevelItemCount(), 3);
    QCOMPARE(h.Row(0, 0), QString("Rekrut 0"));
    QCOMPARE(h.Row(1, 1), QString("W"));
    QCOMPARE(h.Row(2, 1), QString("T"));
    QCOMPARE(h.Get<QLabel>("SAnzL")->text(), QString("2"));
    QCOMPARE(h.Get<QLabel>("SVerL")->text(), QString("1"));
    QCOMPARE(h.Get<QLabel>("SGesL")->text(), QString("3"));
    QCOMPARE(h.Get<QLineEdit>("SE1a")->text(), QString("55"));
    QCOMPARE(h.Get<QLineEdit>("SE10a")->text(), QString("10"));
    QCOMPARE(h.Get<QComboBox>("SCB3")->currentText(), QString("Alpha"));
    QVERIFY(!h.Get<QCheckBox>("STrans")->isChecked());
    QCOMPARE(h.Get<QComboBox>("SCB4")->currentIndex(), 0);

    // The bars follow typing: 60 and 12 from 150 pixels on, the cap behind them.
    h.Type("SE1a", "60");
    h.Type("SE1b", "12");
    QCOMPARE(h.Get<QLabel>("SE1c")->geometry(), QRect(150, h.Get<QLabel>("SE1c")->y(), 60, 14));
    QCOMPARE(h.Get<QLabel>("SE1d")->x(), 210);
    QCOMPARE(h.Get<QLabel>("SE1d")->width(), 12);
    QCOMPARE(h.Get<QLabel>("SE1e")->x(), 222);
    QCOMPARE(h.Get<QLabel>("SE1f")->text(), QString("72"));
    // Typing alone changes nothing.
    QCOMPARE(int(h.Soldier(0).stats[0]), 55);
    QVERIFY(!h.session().Modified);

    h.Select(1);
    QCOMPARE(h.Get<QLineEdit>("SName")->text(), QString("Rekrut 1"));
    QVERIFY(h.Get<QPushButton>("SRestore")->isEnabled());

    // The value columns have headings, and the list's letters are explained.
    QCOMPARE(h.Get<QLabel>("SHeadCurrent")->text(), QString("Jetzt"));
    QCOMPARE(h.Get<QLabel>("SHeadInitial")->text(), QString("Anfang"));
    QCOMPARE(h.Get<QLabel>("SHeadGain")->text(), QString("Zuwachs"));
    QVERIFY(h.Get<QTreeWidget>("SView")->headerItem()->toolTip(1).contains("T: tot"));
    for (const char* heading : {"SHeadCurrent", "SHeadInitial", "SHeadGain"}) {
        const QLabel* label = h.Get<QLabel>(heading);
        QVERIFY2(label->width() >= label->sizeHint().width(), heading);
    }
}

// A choice made but not taken over is tinted as a typed field is; showing a soldier or taking
// the choice over clears it.
void SoldiersTabTest::ChangedChoicesAreTintedUntilTakenOver() {
    SoldierTabHarness h;
    h.Select(0);
    auto* rank = h.Get<QComboBox>("SCB1");
    auto* base = h.Get<QComboBox>("SCB3");
    QVERIFY(!IsPending(*rank));
    rank->setFocus();
    QTest::keyClick(rank, Qt::Key_Down);
    QVERIFY(IsPending(*rank));
    QCOMPARE(rank->palette().color(QPalette::Base), QColor(0xFFF4C4));
    // Back to the shown choice: nothing pending.
    QTest::keyClick(rank, Qt::Key_Up);
    QVERIFY(!IsPending(*rank));
    QTest::keyClick(rank, Qt::Key_Down);
    h.Select(1);
    QVERIFY(!IsPending(*rank));
    QVERIFY(rank->palette().color(QPalette::Base) != QColor(0xFFF4C4));

    base->setFocus();
    QTest::keyClick(base, Qt::Key_Down);
    QVERIFY(IsPending(*base));
    h.Click("SOk");
    QVERIFY(!IsPending(*base));
    QVERIFY(h.session().Modified);
}

void SoldiersTabTest::AcceptClampsTypedValues() {
    SoldierTabHarness h;
    h.Select(1);
    h.Type("SName", QString::fromUtf8("Jürgen"));
    h.Type("SE1a", "300");
    h.Type("SE1b", "10");
    h.Type("SE10a", "57");
    h.Type("SE10b", "500");
    h.Type("SMis", "-5");
    h.Type("SHits", "99999");
    h.Type("SHeil", "bald");
    h.Get<QComboBox>("SCB1")->setCurrentIndex(4);
    h.Get<QCheckBox>("PSITrain")->setChecked(true);
    h.Click("SOk");
    const TSoldatTeil& s = h.Soldier(1);
    QCOMPARE(s.name, std::string("J\xFCrgen"));
    QCOMPARE(int(s.stats[0]), 255);
    QCOMPARE(int(s.stats[10]), 0);
    QCOMPARE(int(s.stats[9]), 50);
    QCOMPARE(int(s.stats[19]), 200);
    QCOMPARE(int(s.missions), 0);
    QCOMPARE(int(s.kills), 32767);
    QCOMPARE(int(s.recovery), 0);
    QCOMPARE(int(s.rank), 3);
    QCOMPARE(int(s.psiTraining), 1);
    // Craft 12 is no craft of the save, so no craft of his base: he keeps none.
    QCOMPARE(int(s.craft), -1);
    QCOMPARE(h.Row(1, 0), QString::fromUtf8("Jürgen"));
    QCOMPARE(h.Get<QLineEdit>("SE1a")->text(), QString("255"));
    QVERIFY(h.session().Modified);

    h.Click("SDel");
    QCOMPARE(h.Row(1, 1), QString("T"));
    QCOMPARE(h.Get<QLabel>("SVerL")->text(), QString("1"));
    h.Click("SRestore");
    QCOMPARE(h.Row(1, 0), QString("Rekrut 1"));
    QCOMPARE(int(h.Soldier(1).rank), 1);

    // A rank the box cannot show stays as the file has it; it does not turn into "dead".
    h.Select(2);
    QCOMPARE(h.Get<QComboBox>("SCB1")->currentIndex(), -1);
    h.Click("SOk");
    QCOMPARE(int(h.Soldier(2).rank), 9);
}

void SoldiersTabTest::TransferOnOffAndOnAgainReachesBothFiles() {
    SoldierTabHarness h;
    const std::string soldiersBefore = h.File("SOLDIER.DAT");
    h.Select(2);
    h.Get<QComboBox>("SCB3")->setCurrentIndex(1);
    h.Get<QCheckBox>("STrans")->setChecked(true);
    h.Click("SOk");
    QCOMPARE(int(h.Soldier(2).base), int(kSoldierInTransfer));
    QCOMPARE(h.transferNotices, 1);
    h.Get<QCheckBox>("STrans")->setChecked(false);
    h.Click("SOk");
    QCOMPARE(int(h.Soldier(2).base), 2);
    // Back to Alpha: the ended transfer runs again, now from Gamma.
    h.Get<QComboBox>("SCB3")->setCurrentIndex(0);
    h.Get<QCheckBox>("STrans")->setChecked(true);
    h.Click("SOk");
    QCOMPARE(h.session().CurrentData.Transfers.Count(), 1);
    QVERIFY(h.Get<QCheckBox>("STrans")->isChecked());
    QCOMPARE(h.Get<QComboBox>("SCB3")->currentText(), QString("Alpha"));

    QVERIFY(h.session().SaveAllFiles());
    const std::string transfers = h.File("TRANSFER.DAT");
    // From Gamma (record 7) to Alpha (4), 1 hour, a soldier, record 2, one of them.
    QCOMPARE(transfers.substr(0, 8), std::string("\x07\x04\x01\x02\x02\x00\x01\x00", 8));
    QCOMPARE(transfers.substr(8), std::string(792, '\0'));
    const std::string soldiers = h.File("SOLDIER.DAT");
    constexpr int kRecord = 68;
    // On its way: no base and no craft, and only the soldier's own bytes moved.
    QCOMPARE(LittleEndianAt<std::uint16_t>(soldiers, 2 * kRecord + 2), std::uint16_t{0xFFFF});
    QCOMPARE(LittleEndianAt<std::int16_t>(soldiers, 2 * kRecord + 4), std::int16_t{-1});
    const auto owned = SoldierOwnedRanges(0);
    for (const auto& [begin, end] : ChangedRanges(soldiersBefore, soldiers)) {
        for (auto at = begin; at < end; ++at) {
            QVERIFY(at >= 2 * kRecord && at < 3 * kRecord);
            const auto offset = at % kRecord;
            QVERIFY(std::any_of(owned.begin(), owned.end(), [&](const ByteRange& r) {
                return offset >= r.begin && offset < r.end;
            }));
        }
    }
    // After the save the tab shows the soldier on its way again.
    h.Select(2);
    QVERIFY(h.Get<QCheckBox>("STrans")->isChecked());
}

void SoldiersTabTest::AddAtTheLimitTakesOverTheDead() {
    {
        SoldierTabHarness h(250, {16, 40});
        h.Click("SAdd");
        QCOMPARE(h.Row(16, 0), QString("Soldat 017"));
        QCOMPARE(h.Row(16, 1), QString("M"));
        QCOMPARE(h.Get<QLineEdit>("SName")->text(), QString("Soldat 017"));
        QCOMPARE(h.Get<QTreeWidget>("SView")->topLevelItemCount(), 250);
        QCOMPARE(h.Get<QLabel>("SVerL")->text(), QString("1"));
    }
    SoldierTabHarness h(250);
    h.Click("SAdd");
    QCOMPARE(h.fixture.dialogs.shown.size(), std::size_t{1});
    QCOMPARE(h.fixture.dialogs.shown[0].text, std::string("A29"));
    QVERIFY(!h.session().Modified);
}

void SoldiersTabTest::RandomRecruitAndThePanelsCopies() {
    SoldierTabHarness h;
    h.Click("SAdd2");
    QCOMPARE(h.Get<QTreeWidget>("SView")->topLevelItemCount(), 4);
    const TSoldatTeil& recruit = h.Soldier(3);
    QCOMPARE(h.Row(3, 0), QString("Soldat 004"));
    QVERIFY(recruit.stats[0] >= 50 && recruit.stats[0] <= 60);
    QVERIFY(recruit.stats[9] >= 20 && recruit.stats[9] <= 60 && recruit.stats[9] % 10 == 0);
    QVERIFY(recruit.stats[7] >= 5 && recruit.stats[7] <= 100);
    QCOMPARE(h.Get<QLineEdit>("SE1a")->text(), QString::number(recruit.stats[0]));
    QVERIFY(!h.Get<QPushButton>("SRestore")->isEnabled());

    // The panel holds the lock while it is open.
    h.Click("SSonder");
    QVERIFY(h.Get<QWidget>("SSonderPanel")->isVisible());
    QVERIFY(!h.Get<QPushButton>("SOk")->isEnabled());
    QCOMPARE(h.Get<QLabel>("SSL1a")->text(), QString::number(recruit.stats[0]));
    QCOMPARE(h.Get<QComboBox>("SSCB2")->count(), 4);

    h.Get<QComboBox>("SSCB2")->setCurrentIndex(0);
    h.Click("Kopieren");
    QCOMPARE(h.Soldier(0).stats, recruit.stats);
    QCOMPARE(h.Row(0, 0), QString("Rekrut 0"));
    h.Get<QComboBox>("SSCB3")->setCurrentIndex(1);
    h.Get<QComboBox>("SSCB2")->setCurrentIndex(1);
    h.Click("Kopieren");
    QCOMPARE(h.Row(1, 0), QString("Soldat 004"));
    QCOMPARE(h.Get<QComboBox>("SSCB2")->itemText(1), QString("Soldat 004"));
    QCOMPARE(h.fixture.TakeMessages(), std::vector<std::string>({"A25", "A25"}));

    // "Zufallswerte" with the edits' ranges: time units 200..100 gives 100.
    h.Type("SSE1a", "200");
    h.Type("SSE1b", "100");
    h.Click("SSB1");
    QCOMPARE(h.Get<QLineEdit>("SSE1a")->text(), QString("100"));
    QCOMPARE(int(h.Soldier(3).stats[0]), 100);
    QCOMPARE(h.Get<QLabel>("SSL1a")->text(), QString("100"));

    h.Click("SSonderOk");
    QVERIFY(!h.Get<QWidget>("SSonderPanel")->isVisible());
    QVERIFY(h.Get<QPushButton>("SOk")->isEnabled());
    QCOMPARE(h.Get<QLineEdit>("SE1a")->text(), QString("100"));
}

QTEST_MAIN(SoldiersTabTest)
#include "soldiers_tab_test.moc"
