// Checking a save in the editor window: a take-over or an add beyond one of the games' limits asks
// first and "Nein" leaves everything as it was, the save asks about what the edits brought in, and
// the check panel leads from a finding to its record.
#include "checks/save_check.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "editor/save_check_panel.h"
#include "editor/save_check_texts.h"
#include "editor_fixture.h"
#include "session/edit_history.h"
#include "session/session.h"
#include "text/qt_text.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// Base "Nord" (slot 0, location 3) with a finished hangar holding its one craft and living
// quarters for its two soldiers and ten scientists; base "Sued" (slot 1, location 6) with an empty
// hangar, already holding a live alien beyond its containment when loaded. Neither base has a
// psionic laboratory.
SlotDescription TwoBases(int game) {
    SlotDescription slot = CampaignSlot(game);
    BaseDescription nord{0, 3, {}};
    nord.base.name = "Nord";
    nord.base.layout.fill(kEmptyCell);
    nord.base.layout[0] = kHangarTopLeft;
    nord.base.layout[2] = kLivingQuartersCode;
    nord.base.staff2 = 10;
    BaseDescription sued{1, 6, {}};
    sued.base.name = "Sued";
    sued.base.layout.fill(kEmptyCell);
    sued.base.layout[0] = kHangarTopLeft;
    slot.bases = {nord, sued};
    CraftLocation craft;
    craft.location = 5;
    craft.type = 1;
    craft.homeBase = 3;
    slot.crafts = {craft};
    slot.soldiers = {{.name = "Anna", .base = 3}, {.name = "Bert", .base = 3}};
    slot.aliens = {{.race = 1, .rank = 6, .location = 6}};
    return slot;
}

struct CheckEditor {
    explicit CheckEditor(int game = 0) : editor(game) {
        // The German language file, so that the questions name what they are about.
        std::ifstream in(VORLAN_DATA_DIR "/Language.txt", std::ios::binary);
        const std::string german{std::istreambuf_iterator<char>(in), {}};
        editor.tables = TextTables();
        ParseLanguageText(editor.tables, german);
        folder = editor.AddSlot(TwoBases(game));
        // Free location records, for a craft to be added.
        std::string locations = editor.FileBytes("LOC.DAT");
        for (int l = 20; l < 30; ++l) locations[static_cast<std::size_t>(l * 20)] = '\0';
        std::ofstream(folder / "LOC.DAT", std::ios::binary | std::ios::trunc) << locations;
        editor.Open();
    }
    void Click(const char* button) {
        QTest::mouseClick(editor.Find<QPushButton>(button), Qt::LeftButton);
    }
    void ShowTab(int tab) { editor.Find<QTabWidget>("PageControl")->setCurrentIndex(tab); }
    // Puts the soldier in the list's row into psionic training and takes it over.
    void TrainSoldier(int row) {
        editor.Find<QTreeWidget>("SView")->setCurrentItem(
            editor.Find<QTreeWidget>("SView")->topLevelItem(row));
        editor.Find<QCheckBox>("PSITrain")->setChecked(true);
        Click("SOk");
    }
    Session& session() { return editor.window->session(); }
    // A ResTable entry as the program shows it, formatted with the text given.
    std::string Res(int number, std::optional<std::string_view> text = std::nullopt) {
        return GetTextFmt(editor.tables.Res, number, text);
    }
    DataSetCopy Data() { return TakeCopy(session().CurrentData); }
    DataSetCopy Original() { return TakeCopy(session().OriginalData); }
    // The boxes shown with buttons (questions), not the plain messages.
    int Questions() const {
        return static_cast<int>(std::count_if(editor.dialogs.shown.begin(),
                                              editor.dialogs.shown.end(),
                                              [](const auto& shown) { return !shown.plain; }));
    }
    QTreeWidget* FindingList() { return editor.Find<QTreeWidget>("SaveCheckList"); }

    EditorFixture editor;
    std::filesystem::path folder;
};

}  // namespace

class SaveCheckTest : public QObject {
    Q_OBJECT

  private slots:
    void TakeOverBeyondALimitAsksAndNoChangesNothing();
    void AddedCraftBeyondTheHangarsAsksAtThePanelsOk();
    void LayoutCopyAndBaseFileAskBeforeTakingQuartersAway();
    void SaveAsksAboutFindingsTheLoadedDataDidNotHold();
    void ChoosingAFindingSelectsItsRecord();
    void TheListFollowsACancelledPanel();
};

void SaveCheckTest::TakeOverBeyondALimitAsksAndNoChangesNothing() {
    CheckEditor h;
    h.ShowTab(kTabSoldier);
    const DataSetCopy before = h.Data();
    h.editor.dialogs.answers = {Dialogs::Answer::No};
    h.TrainSoldier(0);
    QCOMPARE(h.Questions(), 1);
    const FakeDialogs::Shown& asked = h.editor.dialogs.shown.back();
    QCOMPARE(asked.buttons, Dialogs::Buttons::YesNo);
    QVERIFY2(asked.text.find("'Nord'") != std::string::npos, asked.text.c_str());
    QVERIFY2(asked.text.ends_with("\n\n" + h.Res(kResKeepBeyondLimits)), asked.text.c_str());
    QVERIFY(h.Data() == before);
    QVERIFY(!h.session().Modified);
    QVERIFY(!h.session().CanUndo());
    // What the player typed stays, to be corrected or taken over after all.
    QVERIFY(h.editor.Find<QCheckBox>("PSITrain")->isChecked());

    h.TrainSoldier(0);
    QCOMPARE(h.Questions(), 2);
    QCOMPARE(int{h.session().CurrentData.Soldiers.Find(0)->psiTraining}, 1);
    QVERIFY(h.session().Modified);
    QVERIFY(h.session().CanUndo());
    // The base is beyond its psionic laboratories already: a second trainee is not asked about.
    h.TrainSoldier(1);
    QCOMPARE(h.Questions(), 2);
    QCOMPARE(int{h.session().CurrentData.Soldiers.Find(1)->psiTraining}, 1);
}

void SaveCheckTest::AddedCraftBeyondTheHangarsAsksAtThePanelsOk() {
    CheckEditor h;
    h.ShowTab(kTabFighter);
    h.Click("JAdd");
    auto* panel = h.editor.Find<QWidget>("JPanel");
    QVERIFY(panel->isVisible());
    // The added craft is the panel's to place: the add itself asks nothing.
    QCOMPARE(h.Questions(), 0);
    const DataSetCopy before = h.Data();
    const DataSetCopy originalBefore = h.Original();
    const int steps = h.session().History().UndoSteps();
    h.editor.dialogs.answers = {Dialogs::Answer::No};
    h.Click("JEOk");
    QCOMPARE(h.Questions(), 1);
    QVERIFY(panel->isVisible());
    QVERIFY(h.Data() == before);
    QVERIFY(h.Original() == originalBefore);
    QCOMPARE(h.session().History().UndoSteps(), steps);

    // Placed at the base with room, nothing is asked.
    h.editor.Find<QComboBox>("JCB3")->setCurrentIndex(1);
    h.Click("JEOk");
    QCOMPARE(h.Questions(), 1);
    QVERIFY(!panel->isVisible());
    QCOMPARE(int{h.session().CurrentData.Crafts.Find(1)->homeBase}, 6);
}

// Sued's layout has no living quarters: copied or loaded onto Nord it would leave Nord's soldiers
// and scientists without room.
void SaveCheckTest::LayoutCopyAndBaseFileAskBeforeTakingQuartersAway() {
    CheckEditor h;
    h.ShowTab(kTabBase);
    QTest::mouseClick(h.editor.Find<QLabel>("BasePic2"), Qt::LeftButton);
    h.Click("BSonder");
    const std::string path = (h.editor.dir.path() / "sued.bas").string();
    h.editor.dialogs.paths = {path, path};
    h.editor.Find<QPushButton>("FileSelS")->click();
    h.Click("BSonderB2");
    const DataSetCopy before = h.Data();
    const int steps = h.session().History().UndoSteps();

    h.editor.Find<QComboBox>("BSonderCB1")->setCurrentIndex(0);
    h.editor.dialogs.answers = {Dialogs::Answer::No};
    h.Click("BSonderB1");
    QCOMPARE(h.Questions(), 1);
    QVERIFY(h.Data() == before);

    h.Click("BSonder");
    QTest::mouseClick(h.editor.Find<QLabel>("BasePic1"), Qt::LeftButton);
    h.Click("BSonder");
    h.editor.Find<QPushButton>("FileSelL")->click();
    h.editor.Find<QCheckBox>("BSBox3")->setChecked(true);
    h.editor.dialogs.answers = {Dialogs::Answer::No};
    h.Click("BSonderB3");
    QCOMPARE(h.Questions(), 2);
    QVERIFY(h.Data() == before);
    h.Click("BSonder");
    QCOMPARE(h.session().History().UndoSteps(), steps);
    QVERIFY(!h.session().Modified);
}

void SaveCheckTest::SaveAsksAboutFindingsTheLoadedDataDidNotHold() {
    CheckEditor h;
    h.ShowTab(kTabSoldier);
    h.TrainSoldier(0);
    const std::string soldiers = h.editor.FileBytes("SOLDIER.DAT");
    auto* save = h.editor.Find<QAction>("Save");

    h.editor.dialogs.asks = {2};
    save->trigger();
    QCOMPARE(h.editor.dialogs.askButtons.size(), std::size_t{1});
    QCOMPARE(h.editor.dialogs.askButtons.back(),
             (std::vector<std::string>{"Ja", h.Res(kResShowFindings), "Nein"}));
    // Only the trainee is new; the alien beyond Sued's containment was there when loaded.
    const std::string& asked = h.editor.dialogs.shown.back().text;
    QVERIFY2(asked.starts_with(h.Res(kResOneNewFinding) + "\n"), asked.c_str());
    QVERIFY2(asked.ends_with("\n\n" + h.Res(kResSaveBeyondLimits)), asked.c_str());
    QVERIFY2(asked.find("'Sued'") == std::string::npos, asked.c_str());
    QCOMPARE(h.editor.FileBytes("SOLDIER.DAT"), soldiers);
    QVERIFY(h.session().Modified);

    h.editor.dialogs.asks = {1};
    save->trigger();
    QCOMPARE(h.editor.FileBytes("SOLDIER.DAT"), soldiers);
    QVERIFY(h.editor.Find<TSaveCheckPanel>("SaveCheck")->isVisible());

    h.editor.dialogs.asks = {0};
    save->trigger();
    QVERIFY(h.editor.FileBytes("SOLDIER.DAT") != soldiers);
    QVERIFY(!h.session().Modified);

    // What was saved is no longer new.
    h.TrainSoldier(1);
    save->trigger();
    QCOMPARE(h.editor.dialogs.askButtons.size(), std::size_t{3});
    QVERIFY(!h.session().Modified);
}

void SaveCheckTest::ChoosingAFindingSelectsItsRecord() {
    CheckEditor h;
    h.editor.Find<QAction>("Check")->trigger();
    auto* panel = h.editor.Find<TSaveCheckPanel>("SaveCheck");
    QVERIFY(panel->isVisible());
    QTreeWidget* list = h.FindingList();
    QCOMPARE(list->topLevelItemCount(), 1);
    QTreeWidgetItem* base = list->topLevelItem(0);
    QCOMPARE(base->text(0), ToQString(h.Res(kResFindingBase, "Sued")));
    auto* pages = h.editor.Find<QTabWidget>("PageControl");
    QCOMPARE(base->child(0)->text(0), pages->tabText(kTabKlimazelle));
    QTreeWidgetItem* finding = base->child(0)->child(0);
    QVERIFY(finding->text(0).contains("'Sued'"));
    emit list->itemActivated(finding, 0);
    QCOMPARE(pages->currentIndex(), int{kTabKlimazelle});
    auto* aliens = h.editor.Find<QTreeWidget>("KListe");
    QCOMPARE(aliens->indexOfTopLevelItem(aliens->currentItem()), 0);

    // The panel follows the edits: a trainee beyond the laboratories joins the list under Nord.
    h.ShowTab(kTabSoldier);
    h.TrainSoldier(1);
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->topLevelItem(0)->text(0), ToQString(h.Res(kResFindingBase, "Nord")));
    QCOMPARE(list->topLevelItem(0)->child(0)->text(0), pages->tabText(kTabSoldier));
    h.ShowTab(kTabBase);
    list->setCurrentItem(list->topLevelItem(0)->child(0)->child(0));
    QTest::mouseClick(h.editor.Find<QPushButton>("SaveCheckShow"), Qt::LeftButton);
    QCOMPARE(pages->currentIndex(), int{kTabSoldier});
    auto* soldiers = h.editor.Find<QTreeWidget>("SView");
    QCOMPARE(soldiers->indexOfTopLevelItem(soldiers->currentItem()), 1);
}

// A craft added beyond Nord's hangar is a finding while its panel is open; cancelled, the record
// goes, and with it the finding, while the finding the player had chosen stays chosen.
void SaveCheckTest::TheListFollowsACancelledPanel() {
    CheckEditor h;
    h.editor.Find<QAction>("Check")->trigger();
    QTreeWidget* list = h.FindingList();
    const auto texts = [list] {
        QStringList all;
        for (QTreeWidgetItemIterator it(list); *it != nullptr; ++it) all << (*it)->text(0);
        return all;
    };
    const QStringList before = texts();
    list->setCurrentItem(list->topLevelItem(0)->child(0)->child(0));
    const QString chosen = list->currentItem()->text(0);

    h.ShowTab(kTabFighter);
    h.Click("JAdd");
    QVERIFY2(texts().size() > before.size(), qPrintable(texts().join(" | ")));
    h.Click("JEInv");
    h.Click("RInvCancel");
    h.Click("JECancel");
    QVERIFY(!h.session().EditingLocked);
    QCOMPARE(texts(), before);
    QVERIFY(list->currentItem() != nullptr);
    QCOMPARE(list->currentItem()->text(0), chosen);
    QVERIFY(h.editor.Find<QPushButton>("SaveCheckShow")->isEnabled());
}

QTEST_MAIN(SaveCheckTest)
#include "save_check_test.moc"
