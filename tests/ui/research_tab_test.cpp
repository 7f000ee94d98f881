// The research and UFOpaedia tabs through their controls, in the editor window over a generated
// slot: the research flags, the unlock panel, the projects panel and the UFOpaedia panel, with the
// bytes of their files after a save.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "editor_fixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// Length of one topic's record in RESEARCH.DAT, used to compute the byte that a single research
// flag changes: topic 45 starts at 45 * 22 = 990.
constexpr int kResearchRecord = 22;

// Builds on CampaignSlot so that each list the tests count or check starts from known values:
// topic 1 researched, topic 45 researchable, production 0 and 34, facility 0 and UFOpaedia entry
// 36 unlocked.
SlotDescription ResearchSlot() {
    SlotDescription slot = CampaignSlot();
    // Slot 0 has a base without projects, slot 2 one with two; slot 1 has none.
    slot.bases.push_back({0, 3, {}});
    slot.bases.push_back({2, 4, {}});
    // bases[1] is the base in slot 2. Topic 45 gets 120 in projectValues and 200 in projectCounts,
    // which the projects panel shows as days 120 and scientists 200. Topic 3 gets a value but no
    // count, so its row shows 0 scientists.
    slot.bases[1].base.projectValues[45] = 120;
    slot.bases[1].base.projectCounts[45] = 200;
    slot.bases[1].base.projectValues[3] = 5;
    slot.researched = {1};
    slot.researchable = {45};
    slot.productionUnlocked = {0, 34};
    slot.facilitiesUnlocked = {0};
    slot.ufopaediaUnlocked = {36};
    return slot;
}

struct ResearchEditor {
    // With captions: the caption table has the texts the research buttons switch to.
    explicit ResearchEditor(bool captions = false) {
        // The table is sized to 249 entries, numbered by index, so that entries 228, 230, 247 and
        // 248 exist for the captions the projects test compares.
        if (captions) {
            TText& table = editor.tables.UCaption;
            table.entries.resize(249);
            for (int n = 0; n < 249; ++n) table.entries[n].number = n;
            table.entries[228].text = "Projekte";
            table.entries[230].text = "Einrichtungen";
            table.entries[247].text = "Fertig";
            // The literal is split after \xfc because a hex escape would also swallow the
            // following 'c', which is a hex digit.
            table.entries[248].text =
                "Zur\xfc"
                "ck";
        }
        editor.AddSlot(ResearchSlot());
        editor.Open();
        // The tab is chosen after Open, so every test starts on the research page of an opened
        // slot.
        editor.Find<QTabWidget>("PageControl")->setCurrentIndex(kTabResearch);
    }
    void Click(const char* button) {
        QTest::mouseClick(editor.Find<QPushButton>(button), Qt::LeftButton);
    }
    Session& session() { return editor.window->session(); }
    TSpielDaten& data() { return session().CurrentData; }
    // Triggers the Save action. Any question the save asks takes its answer from dialogs.asks,
    // which must be set before this call.
    void Save() { editor.Find<QAction>("Save")->trigger(); }

    EditorFixture editor;
};

}  // namespace

class ResearchTabTest : public QObject {
    Q_OBJECT

  private slots:
    void CombosChangeTheSelectedTopic();
    void UnlockPanelAcceptsOnlyWithOk();
    void ProjectsPanelPerBase();
    void ProjectsNeedABaseInTheFirstShownSlot();
    void UfopaediaCategoriesAndTheWholeUfopaedia();
};

void ResearchTabTest::CombosChangeTheSelectedTopic() {
    ResearchEditor r;
    auto* tree = r.editor.Find<QTreeWidget>("FBaumListe");
    auto* researched = r.editor.Find<QComboBox>("RCB1");
    auto* researchable = r.editor.Find<QComboBox>("RCB2");
    // After construction the first row is current, and its researched combo is at index 1. Index 0
    // is the one that marks a topic as researched, as the steps below show.
    QCOMPARE(tree->topLevelItemCount(), 93);
    QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
    QCOMPARE(researched->currentIndex(), 1);
    QVERIFY(!r.editor.Find<QLabel>("ArtLab")->isVisibleTo(r.editor.window.get()));

    // Row 42 is topic 45: researchable, needs an artefact.
    tree->setCurrentItem(tree->topLevelItem(42));
    // Selecting a row refills both combos from that topic's flags. Index 0 of the researchable
    // combo matches topic 45 being researchable.
    QCOMPARE(researchable->currentIndex(), 0);
    QVERIFY(r.editor.Find<QLabel>("ArtLab")->isVisibleTo(r.editor.window.get()));
    researched->setCurrentIndex(0);
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so the
    // signal is emitted by hand to run the editor's handler.
    emit researched->activated(0);
    QVERIFY(r.editor.window->Modified());
    QVERIFY(r.data().Researched[45] && r.data().Researchable[45]);
    QCOMPARE(tree->topLevelItem(42)->text(1), QString("A4"));

    // "Alles erforscht" shows in the list and in the combo boxes of the selected row.
    tree->setCurrentItem(tree->topLevelItem(2));
    // RAll marks every topic researched and also ends base projects. RRestore brings both back, so
    // topic 45's project at base 2 returns to 120.
    r.Click("RAll");
    QCOMPARE(researched->currentIndex(), 0);
    QCOMPARE(tree->topLevelItem(92)->text(1), QString("A4"));
    r.Click("RRestore");
    QCOMPARE(researched->currentIndex(), 1);
    QVERIFY(!r.data().Researched[45]);
    QCOMPARE(int(r.data().Bases.Find(2)->projectValues[45]), 120);  // the projects come back too

    tree->setCurrentItem(tree->topLevelItem(42));
    researched->setCurrentIndex(0);
    emit researched->activated(0);
    const std::string before = r.editor.FileBytes("RESEARCH.DAT");
    // A base researches topic 45: the save asks about the project on a topic researched.
    r.editor.dialogs.asks = {0};
    // The save asks about a base still working on topic 45 now that it is researched; answer 0
    // goes ahead with the save.
    r.Save();
    const std::string after = r.editor.FileBytes("RESEARCH.DAT");
    // Exactly one changed range, starting at byte 10 of topic 45's record: 45 * 22 + 10 = 1000.
    QCOMPARE(int(ChangedRanges(before, after).size()), 1);
    QCOMPARE(ChangedRanges(before, after)[0].first, std::int64_t{45 * kResearchRecord + 10});
    QVERIFY(!r.editor.window->Modified());
}

void ResearchTabTest::UnlockPanelAcceptsOnlyWithOk() {
    ResearchEditor r;
    auto* panel = r.editor.Find<QWidget>("RPanel");
    auto* items = r.editor.Find<QTreeWidget>("RLListe");
    // The unlock panel locks editing and disables RAll until it closes. Its 35 rows start checked
    // from productionUnlocked, so row 34 is checked.
    r.Click("RProdukt");
    QVERIFY(panel->isVisible());
    QVERIFY(r.session().EditingLocked);
    QVERIFY(!r.editor.Find<QPushButton>("RAll")->isEnabled());
    QCOMPARE(r.editor.Find<QLabel>("RLabel")->text(), QString("Produktion freischalten"));
    QCOMPARE(items->topLevelItemCount(), 35);
    QCOMPARE(items->topLevelItem(34)->checkState(0), Qt::Checked);
    r.Click("RAllSelect");
    // Cancel drops the "select all": row 5 stays locked and the window is not marked modified.
    r.Click("RCancel");
    QVERIFY(!panel->isVisible());
    QVERIFY(!r.session().EditingLocked);
    QVERIFY(!r.data().ProductionUnlocked[5]);
    QVERIFY(!r.editor.window->Modified());

    r.Click("RProdukt");
    QCOMPARE(items->topLevelItem(5)->checkState(0), Qt::Unchecked);
    // RSelDeSel inverts every check: row 5 becomes checked and rows 0 and 34 become unchecked,
    // which OK then takes over.
    r.Click("RSelDeSel");
    r.Click("ROk");
    QVERIFY(r.editor.window->Modified());
    QVERIFY(r.data().ProductionUnlocked[5] && !r.data().ProductionUnlocked[34]);

    // Facilities: "Originalwerte" takes the checks back before "OK".
    auto* facilities = r.editor.Find<QListWidget>("RCListe");
    // The same panel swaps its list for facilities. RTRestore resets the checks to the data's
    // current values, so only the later check on item 16 is added.
    r.Click("RFacil");
    QVERIFY(facilities->isVisibleTo(panel) && !items->isVisibleTo(panel));
    r.Click("RAlldeSelect");
    QCOMPARE(facilities->item(0)->checkState(), Qt::Unchecked);
    r.Click("RTRestore");
    QCOMPARE(facilities->item(0)->checkState(), Qt::Checked);
    facilities->item(16)->setCheckState(Qt::Checked);
    r.Click("ROk");
    QVERIFY(r.data().FacilityUnlocked[0] && r.data().FacilityUnlocked[16]);
}

void ResearchTabTest::ProjectsPanelPerBase() {
    ResearchEditor r(true);
    auto* panel = r.editor.Find<QWidget>("ProjectPanel");
    auto* list = r.editor.Find<QTreeWidget>("ProjectListe");
    auto* scientists = r.editor.Find<QLineEdit>("ProjForscher");
    auto* days = r.editor.Find<QLineEdit>("ProjTage");
    auto* facil = r.editor.Find<QPushButton>("RFacil");
    auto* restore = r.editor.Find<QPushButton>("RRestore");
    // Kept so that leaving the panel can be checked to restore this caption.
    const QString restoreCaption = restore->text();
    r.Click("RProjekte");
    QVERIFY(panel->isVisible());
    // It gives back the shown base alone, and says so, although "Alles erforscht" ends the
    // projects of every base.
    QCOMPARE(restore->text(), QString::fromUtf8("Originalwerte dieses Stützpunkts"));
    // These captions come from entries 247 and 248 of the caption table filled by
    // ResearchEditor(true).
    QCOMPARE(facil->text(), QString("Fertig"));
    QCOMPARE(r.editor.Find<QPushButton>("RProjekte")->text(), QString::fromUtf8("Zurück"));
    QVERIFY(facil->isEnabled() && !r.editor.Find<QPushButton>("RProdukt")->isEnabled());
    // Base 0 has no projects; topic 3 is worked on at base 2, topic 1 researched.
    QCOMPARE(list->topLevelItem(3)->text(1), QString("0"));
    QCOMPARE(list->topLevelItem(3)->text(3), QString("A7"));
    QCOMPARE(list->topLevelItem(1)->text(3), QString("A6"));
    QCOMPARE(list->topLevelItem(0)->text(3), QString("A9"));
    QCOMPARE(scientists->text(), QString("0"));

    QTest::mouseClick(r.editor.Find<QLabel>("ProjPic2"), Qt::LeftButton);
    QCOMPARE(list->topLevelItem(42)->text(1), QString("0"));
    // The ProjPic labels switch the shown base. Only after ProjPic3 does row 42 show the 200 set
    // on bases[1].
    QTest::mouseClick(r.editor.Find<QLabel>("ProjPic3"), Qt::LeftButton);
    QCOMPARE(list->topLevelItem(42)->text(1), QString("200"));
    list->setCurrentItem(list->topLevelItem(42));
    QCOMPARE(scientists->text(), QString("200"));
    QCOMPARE(days->text(), QString("120"));
    scientists->setText("300");
    days->setText("abc");
    // Return in the scientists field commits both fields. 300 is clamped to 255, and the
    // non-numeric "abc" is dropped and shown as the stored 120 again.
    QTest::keyClick(scientists, Qt::Key_Return);
    QCOMPARE(scientists->text(), QString("255"));
    QCOMPARE(days->text(), QString("120"));
    QCOMPARE(int(r.data().Bases.Find(2)->projectCounts[45]), 255);

    // With the panel open this button reads "Fertig"; it sets column 2 of the worked rows to 1.
    r.Click("RFacil");
    QCOMPARE(list->topLevelItem(3)->text(2), QString("1"));
    QCOMPARE(list->topLevelItem(42)->text(2), QString("1"));
    // Here RRestore restores only the shown base, putting days back to 120 and scientists back to
    // 200.
    r.Click("RRestore");
    QCOMPARE(list->topLevelItem(42)->text(2), QString("120"));
    QCOMPARE(int(r.data().Bases.Find(2)->projectCounts[45]), 200);

    r.Click("RProjekte");
    QVERIFY(!panel->isVisible());
    QVERIFY(!r.session().EditingLocked);
    QCOMPARE(facil->text(), QString("Einrichtungen"));
    QCOMPARE(r.editor.Find<QPushButton>("RProjekte")->text(), QString("Projekte"));
    QCOMPARE(restore->text(), restoreCaption);
}

void ResearchTabTest::ProjectsNeedABaseInTheFirstShownSlot() {
    EditorFixture editor;
    SlotDescription slot = CampaignSlot();
    slot.bases.push_back({3, 4, {}});
    editor.AddSlot(slot);
    editor.Open();
    editor.Find<QTabWidget>("PageControl")->setCurrentIndex(kTabResearch);
    // The slot's only base is in slot 3, so the projects panel does not open. The captions stay
    // the defaults, since no caption table is set.
    QTest::mouseClick(editor.Find<QPushButton>("RProjekte"), Qt::LeftButton);
    QVERIFY(!editor.Find<QWidget>("ProjectPanel")->isVisible());
    QVERIFY(!editor.window->session().EditingLocked);
    QCOMPARE(editor.Find<QPushButton>("RFacil")->text(), QString("Basiseinrichtungen"));
    QCOMPARE(editor.Find<QPushButton>("RProjekte")->text(), QString("Forschungsprojekte"));
    // Without the projects panel the button opens the facilities to unlock.
    QTest::mouseClick(editor.Find<QPushButton>("RFacil"), Qt::LeftButton);
    QVERIFY(editor.Find<QWidget>("RPanel")->isVisible());
}

void ResearchTabTest::UfopaediaCategoriesAndTheWholeUfopaedia() {
    ResearchEditor r;
    r.editor.Find<QTabWidget>("PageControl")->setCurrentIndex(kTabUfopadie);
    auto* list = r.editor.Find<QListWidget>("PCListe");
    r.Click("Ufopadie_tree1");
    QCOMPARE(r.editor.Find<QLabel>("PBaumLabel")->text(),
             QString("XCOM - RAUMSCHIFFE & BEWAFFNUNG"));
    // Each tree button lists one category: 11 entries here, 13 for tree 4.
    QCOMPARE(list->count(), 11);
    r.Click("PCancel");

    r.Click("Ufopadie_tree4");
    QCOMPARE(list->count(), 13);
    // Item 1 is entry 37. Saving after OK makes entry 37 part of "before", so the second save's
    // diff shows only the later change.
    QCOMPARE(list->item(0)->checkState(), Qt::Checked);  // entry 36
    list->item(1)->setCheckState(Qt::Checked);
    r.Click("POk");
    QVERIFY(r.editor.window->Modified());
    QVERIFY(r.data().UfopaediaUnlocked[37]);
    r.Save();

    const std::string before = r.editor.FileBytes("UP.DAT");
    r.Click("Ufopadie_tree2");
    // PGUfoP applies at once: PCancel afterwards closes the list, but the window stays modified.
    r.Click("PGUfoP");
    QCOMPARE(list->item(4)->checkState(), Qt::Checked);
    r.Click("PCancel");
    QVERIFY(r.editor.window->Modified());
    r.Save();
    const std::string after = r.editor.FileBytes("UP.DAT");
    // UP.DAT holds 116 records of 12 bytes, and after the save, bit value 2 of byte 8 is set in
    // every one.
    for (int entry = 0; entry < 116; ++entry) QVERIFY((after[12 * entry + 8] & 2) != 0);
    // Only bit 1 of byte 8 of the records.
    for (const auto& [begin, end] : ChangedRanges(before, after)) {
        // Each changed range is one byte at offset 8 of a record, and no bit other than value 2
        // differs in it.
        QCOMPARE(begin % 12, std::int64_t{8});
        QCOMPARE(end - begin, std::int64_t{1});
        QCOMPARE(after[begin] & ~2, before[begin] & ~2);
    }
}

QTEST_MAIN(ResearchTabTest)
#include "research_tab_test.moc"
