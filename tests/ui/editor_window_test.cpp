// What the editor window does around the tabs: it resizes, scrolls and keeps its place; a slot
// that cannot be written is only viewed; panels that create a record can be cancelled; and the
// questions before marking a soldier dead, saving typed values, removing goods on their way and
// "Alles erforscht".
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <vector>

#include "bases/base_dat_layout.h"
#include "bases/base_stores.h"
#include "editor_fixture.h"
#include "research/research_edit.h"
#include "session/session.h"
#include "soldiers/soldier_edit.h"
#include "text/qt_text.h"
#include "transfers/transfer_edit.h"
#include "widgets/input_field.h"

using namespace vorlan;
using namespace vorlan::testing;

// Each private slot runs as its own QTest case on a fresh EditorFixture, and most cases use the
// slot from WindowSlot.
class EditorWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void ResizesScrollsAndKeepsItsPlace();
    void AtItsDesignSizeNoTabScrolls();
    void AReadOnlySlotIsOnlyViewed();
    void CancellingACreatePanelLeavesNoRecord_data();
    void CancellingACreatePanelLeavesNoRecord();
    void MarkingDeadAsksAndTabGoesToTheFields();
    void ThePendingQuestionNamesTabRecordAndFields();
    void ValuesThePlayerDidNotChangeAreNeverPending();
    void TransferRemovalExplainsKeepsNearAndPutsGoodsBack();
    void AllResearchedAsksWithTheProjectsThatEnd();
};

namespace {

// The reference of an item transfer: the stores word of UFO's second stores entry.
std::int16_t ItemWord() {
    // The optional from StoresWordOfEntry is dereferenced unchecked, so it must hold a word for
    // UFO's entry 1.
    return static_cast<std::int16_t>(*StoresWordOfEntry(0, 1));
}

// Bases "Alpha" (LOC.DAT 10) and "Beta" (11), soldiers Anna and Bert in Alpha, an alien, and
// three transfers: a purchase, goods from Beta to Alpha and a soldier on his way.
SlotDescription WindowSlot() {
    SlotDescription slot = CampaignSlot();
    // Alpha sits in base slot 0 at LOC.DAT 10, and Beta in slot 1 at 11.
    for (const auto& [at, name] : {std::pair{0, "Alpha"}, std::pair{1, "Beta"}}) {
        BaseDescription base;
        base.slot = at;
        base.location = static_cast<std::uint8_t>(10 + at);
        base.base.name = name;
        slot.bases.push_back(base);
    }
    for (const char* name : {"Anna", "Bert"}) {
        SoldierDescription soldier;
        soldier.name = name;
        // 10 is Alpha's location, which places both soldiers there.
        soldier.base = 10;
        slot.soldiers.push_back(soldier);
    }
    slot.aliens = {{4, 2, 10}};
    // Rows come in this order: the purchase (row 0), 5 items from Beta (11) to Alpha (10) as row
    // 1, and one soldier from Alpha to Beta as row 2. The transfer-removal case selects these rows
    // by index.
    slot.transfers = {{255, 10, 24, kTransferItem, ItemWord(), 7},
                      {11, 10, 12, kTransferItem, ItemWord(), 5},
                      {10, 11, 20, kTransferSoldier, 1, 1}};
    return slot;
}

// Entries beyond the fixture's numbered ones, each with its argument markers.
void AddTexts(TextTables& tables, std::initializer_list<std::pair<int, const char*>> texts) {
    // Res grows to number + 1 entries when it is too short, so a text can go at any index. Entries
    // added on the way keep their default values.
    for (const auto& [number, text] : texts) {
        const auto at = static_cast<std::size_t>(number);
        if (tables.Res.entries.size() <= at) tables.Res.entries.resize(at + 1);
        tables.Res.entries[at].text = text;
    }
}

void Show(EditorFixture& editor, int tab) {
    editor.Find<QTabWidget>("PageControl")->setCurrentIndex(tab);
    // Processing events lets the new page lay out before its widgets are measured or clicked.
    QApplication::processEvents();
}

void Click(EditorFixture& editor, const char* button) {
    QTest::mouseClick(editor.Find<QPushButton>(button), Qt::LeftButton);
}

void Select(QTreeWidget& list, int row) {
    list.setCurrentItem(list.topLevelItem(row));
}

// The next control Tab reaches from `from`.
QWidget* NextTabStop(QWidget* from) {
    // Walks the focus chain once round, skipping widgets that take no Tab focus or are hidden or
    // disabled. Returns null when the walk comes back to from.
    for (QWidget* next = from->nextInFocusChain(); next != from; next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) != 0 && next->isVisible() && next->isEnabled())
            return next;
    }
    return nullptr;
}

}  // namespace

void EditorWindowTest::ResizesScrollsAndKeepsItsPlace() {
    EditorFixture editor;
    editor.AddSlot(WindowSlot());
    // Open applies this stored place. The window must come up exactly there and must be resizable
    // in both directions.
    editor.configuration.EditorWindow = WindowPlace{30, 60, 600, 420, false};
    std::optional<WindowPlace> reported;
    // Keeps the last place the window reports, checked after the final setGeometry.
    QObject::connect(editor.window.get(), &TUfoSave::placeChanged,
                     [&reported](const WindowPlace& place) { reported = place; });
    editor.Open();
    TUfoSave& window = *editor.window;
    QCOMPARE(window.geometry(), QRect(30, 60, 600, 420));
    QVERIFY(window.minimumWidth() < window.maximumWidth());
    QVERIFY(window.minimumHeight() < window.maximumHeight());

    // Larger: the lists take the room, also those of the panels over a tab.
    struct Grower {
        int tab;
        const char* list;
        const char* open;  // the panel's button, or none
        const char* close;
    };
    // Each grower names a tab and its list. For a list on a panel over the tab, it also names the
    // buttons that open and close that panel.
    const std::vector<Grower> growers = {{kTabResearch, "FBaumListe", nullptr, nullptr},
                                         {kTabBase, "BaseSummary", nullptr, nullptr},
                                         {kTabBase, "InvListe", "InventarB", "BInvCancel"},
                                         {kTabFighter, "JListe", nullptr, nullptr}};
    // Opens the grower's panel first and closes it after measuring, so each measurement leaves the
    // window as it found it.
    const auto sizeOf = [&editor](const Grower& grower) {
        Show(editor, grower.tab);
        if (grower.open != nullptr) editor.Find<QPushButton>(grower.open)->click();
        QApplication::processEvents();
        const QSize size = editor.Find<QTreeWidget>(grower.list)->size();
        if (grower.close != nullptr) editor.Find<QPushButton>(grower.close)->click();
        return size;
    };
    std::vector<QSize> designed;
    for (const Grower& grower : growers) designed.push_back(sizeOf(grower));
    window.resize(1600, 1000);
    QApplication::processEvents();
    for (std::size_t at = 0; at < growers.size(); ++at) {
        // At 1600x1000, each list must be more than 300 px taller than at 600x420.
        QVERIFY2(sizeOf(growers[at]).height() > designed[at].height() + 300, growers[at].list);
    }

    // Smaller: the sheet scrolls.
    Show(editor, kTabResearch);
    auto* scroll = editor.Find<QScrollArea>("ResearchScroll");
    // At 1600x1000 the research sheet fits with no vertical scrolling.
    QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
    window.resize(window.minimumSize());
    QApplication::processEvents();
    // At the minimum size the sheet no longer fits and scrolls both ways.
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    QVERIFY(scroll->horizontalScrollBar()->maximum() > 0);

    window.setGeometry(40, 70, 640, 480);
    QVERIFY(reported.has_value());
    // The new geometry reaches placeChanged with the maximized flag false.
    QCOMPARE(*reported, (WindowPlace{40, 70, 640, 480, false}));
}

void EditorWindowTest::AtItsDesignSizeNoTabScrolls() {
    EditorFixture editor;
    editor.AddSlot(WindowSlot());
    editor.Open();
    TUfoSave& window = *editor.window;
    // Every visible page must fit the design size without either scroll bar.
    window.resize(window.DesignSize());
    auto* pages = editor.Find<QTabWidget>("PageControl");
    for (int tab = 0; tab < pages->count(); ++tab) {
        // Hidden tabs are skipped, and each shown page is cast to a QScrollArea.
        if (!pages->isTabVisible(tab)) continue;
        pages->setCurrentIndex(tab);
        QApplication::processEvents();
        const auto* page = qobject_cast<QScrollArea*>(pages->widget(tab));
        QVERIFY2(page->horizontalScrollBar()->maximum() == 0, qPrintable(page->objectName()));
        QVERIFY2(page->verticalScrollBar()->maximum() == 0, qPrintable(page->objectName()));
    }
    // Every tab's caption is in sight: the tab bar needs no scroll buttons.
    QVERIFY(pages->tabBar()->sizeHint().width() <= pages->tabBar()->width());
}

void EditorWindowTest::AReadOnlySlotIsOnlyViewed() {
    EditorFixture editor;
    // Slot 2's files become read-only for owner, group and others. Slot 3 stays writable for the
    // second half.
    const auto folder = editor.AddSlot(WindowSlot(), 2);
    editor.AddSlot(WindowSlot(), 3);
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        using std::filesystem::perms;
        std::filesystem::permissions(file.path(),
                                     perms::owner_read | perms::group_read | perms::others_read);
    }
    editor.Open(2);
    QVERIFY(editor.window->session().ReadOnly);
    Show(editor, kTabSoldier);
    auto* list = editor.Find<QTreeWidget>("SView");
    Select(*list, 1);
    // The list stays usable so records can be browsed, while their fields are read-only and the
    // editing buttons are off.
    QVERIFY(list->isEnabled());
    QVERIFY(editor.Find<QLineEdit>("SName")->isReadOnly());
    QCOMPARE(editor.Find<QLineEdit>("SName")->text(), QString("Bert"));
    for (const char* button : {"SOk", "SDel", "SAdd", "SRestore", "NOk", "JAdd", "KAdd", "TAdd"})
        QVERIFY2(!editor.Find<QPushButton>(button)->isEnabled(), button);
    QVERIFY(!editor.Find<QComboBox>("SCB1")->isEnabled());
    // What only shows stays usable: the month of the funding, the UFOpaedia's categories.
    QVERIFY(editor.Find<QComboBox>("GCBMonat")->isEnabled());
    QVERIFY(editor.Find<QPushButton>("Ufopadie_tree1")->isEnabled());

    // A panel giving the lock back, or another soldier chosen, enables nothing.
    editor.window->SetEditingEnabled(false);
    editor.window->SetEditingEnabled(true);
    Select(*list, 0);
    QVERIFY(!editor.Find<QPushButton>("SOk")->isEnabled());
    QVERIFY(!editor.Find<QPushButton>("SDel")->isEnabled());

    // Leaving never asks, whatever the data says.
    editor.window->session().Modified = true;
    editor.dialogs.shown.clear();
    editor.window->BackClick();
    QVERIFY(editor.dialogs.shown.empty());
    QVERIFY(!editor.window->isVisible());

    // A slot that can be written is editable again.
    editor.Open(3);
    Show(editor, kTabSoldier);
    Select(*editor.Find<QTreeWidget>("SView"), 1);
    QVERIFY(!editor.Find<QLineEdit>("SName")->isReadOnly());
    for (const char* button : {"SOk", "SDel", "NOk", "TAdd"})
        QVERIFY2(editor.Find<QPushButton>(button)->isEnabled(), button);
}

// The rows cover the craft with both ways of cancelling, the alien by Escape and the transfer by
// its button. Each row names the tab, add button, list and panel.
void EditorWindowTest::CancellingACreatePanelLeavesNoRecord_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("add");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<bool>("escape");
    QTest::newRow("craft, Abbrechen") << int{kTabFighter} << "JAdd"
                                      << "JListe"
                                      << "JPanel" << false;
    QTest::newRow("craft, Escape") << int{kTabFighter} << "JAdd"
                                   << "JListe"
                                   << "JPanel" << true;
    QTest::newRow("alien") << int{kTabKlimazelle} << "KAdd"
                           << "KListe"
                           << "KPanel" << true;
    QTest::newRow("transfer") << int{kTabTransfer} << "TAdd"
                              << "TListe"
                              << "TransPanel" << false;
}

void EditorWindowTest::CancellingACreatePanelLeavesNoRecord() {
    QFETCH(int, tab);
    QFETCH(QString, add);
    QFETCH(QString, list);
    QFETCH(QString, panel);
    QFETCH(bool, escape);
    EditorFixture editor;
    editor.AddSlot(WindowSlot());
    // The three files are joined before opening and compared after a save, so any byte the
    // cancelled record wrote would show.
    const std::string before = editor.FileBytes("CRAFT.DAT") + editor.FileBytes("ASTORE.DAT") +
                               editor.FileBytes("TRANSFER.DAT");
    editor.Open();
    Show(editor, tab);
    auto* rows = editor.Find<QTreeWidget>(list);
    const int count = rows->topLevelItemCount();
    QTest::mouseClick(editor.Find<QPushButton>(add), Qt::LeftButton);
    auto* opened = editor.Find<QWidget>(panel);
    QVERIFY(opened->isVisible());
    // The add button already puts a row in the list while its panel is open.
    QCOMPARE(rows->topLevelItemCount(), count + 1);
    QPushButton* cancel = nullptr;
    // The cancel button is found by its caption "Abbrechen". When several match, the last one
    // found is used.
    for (auto* button : opened->findChildren<QPushButton*>()) {
        if (button->text() == "Abbrechen") cancel = button;
    }
    QVERIFY(cancel != nullptr && cancel->isVisible());
    if (escape) {
        // Escape is sent to the panel itself rather than to a field inside it.
        QTest::keyClick(opened, Qt::Key_Escape);
    } else {
        QTest::mouseClick(cancel, Qt::LeftButton);
    }
    QVERIFY(!opened->isVisible());
    QCOMPARE(rows->topLevelItemCount(), count);
    // Cancelling removes the row and releases the lock without marking the data modified.
    QVERIFY(!editor.window->Modified());
    QVERIFY(!editor.window->session().EditingLocked);
    editor.Find<QAction>("Save")->trigger();
    QCOMPARE(editor.FileBytes("CRAFT.DAT") + editor.FileBytes("ASTORE.DAT") +
                 editor.FileBytes("TRANSFER.DAT"),
             before);
}

void EditorWindowTest::MarkingDeadAsksAndTabGoesToTheFields() {
    EditorFixture editor;
    // The %s lets the test see which soldier's name the question fills in.
    AddTexts(editor.tables, {{kResMarkDeadQuestion, "tot: %s"}});
    editor.AddSlot(WindowSlot());
    editor.Open();
    Show(editor, kTabSoldier);
    auto* list = editor.Find<QTreeWidget>("SView");
    // Tab from the soldier list goes straight to the name field.
    QCOMPARE(NextTabStop(list), editor.Find<QLineEdit>("SName"));

    Select(*list, 1);
    // A reference into the session's data, so later reads see what SDel changed.
    const auto& soldier = *editor.window->session().CurrentData.Soldiers.Find(1);
    const auto rank = soldier.rank;
    editor.dialogs.answers = {Dialogs::Answer::No};
    Click(editor, "SDel");
    QCOMPARE(editor.dialogs.shown.back().text, std::string("tot: Bert"));
    // Answering No keeps the rank and leaves the data unmodified. Answering Yes sets kSoldierDead.
    QCOMPARE(soldier.rank, rank);
    QVERIFY(!editor.window->Modified());
    editor.dialogs.answers = {Dialogs::Answer::Yes};
    Click(editor, "SDel");
    QCOMPARE(soldier.rank, kSoldierDead);
}

void EditorWindowTest::ThePendingQuestionNamesTabRecordAndFields() {
    EditorFixture editor;
    AddTexts(editor.tables,
             {{kResNothingToSave, "nichts"}, {kResPendingFieldsQuestion, "offen: %s"}});
    editor.AddSlot(WindowSlot());
    editor.Open();
    // A save that finds nothing to write says so.
    editor.Find<QAction>("Save")->trigger();
    QCOMPARE(editor.dialogs.shown.back().text, std::string("nichts"));

    Show(editor, kTabMisc);
    for (const auto& [field, typed] : {std::pair{"NGeldV", "5000"}, std::pair{"NNameV", "Neu"}}) {
        auto* edit = editor.Find<QLineEdit>(field);
        edit->selectAll();
        QTest::keyClicks(edit, typed);
    }
    editor.dialogs.answers = {Dialogs::Answer::Cancel};
    editor.Find<QAction>("Save")->trigger();
    const std::string question = editor.dialogs.shown.back().text;
    // The question gives the tab's caption, then each pending field's caption.
    QVERIFY2(question.find("Verschiedenes: ") != std::string::npos, question.c_str());
    QVERIFY2(question.find("Neues Verm\xf6gen") != std::string::npos, question.c_str());
    QVERIFY2(question.find("Neuer Name") != std::string::npos, question.c_str());

    // A field of a record says whose it is.
    editor.dialogs.answers = {Dialogs::Answer::No};
    // No saves without the typed values, so the next question lists only the soldier's field.
    editor.Find<QAction>("Save")->trigger();
    Show(editor, kTabSoldier);
    Select(*editor.Find<QTreeWidget>("SView"), 1);
    auto* name = editor.Find<QLineEdit>("SName");
    name->selectAll();
    QTest::keyClicks(name, "Berta");
    editor.dialogs.answers = {Dialogs::Answer::Cancel};
    editor.Find<QAction>("Save")->trigger();
    // Ampersands are the tab's shortcut markers and are dropped from the caption shown in the
    // question.
    const QString soldiers =
        editor.Find<QTabWidget>("PageControl")->tabText(kTabSoldier).remove('&');
    const std::string asked = editor.dialogs.shown.back().text;
    // The record is named by its stored name Bert, because Berta was only typed. The question is
    // "offen: " + tab caption + " (Bert): " + field caption.
    QVERIFY2(asked == "offen: " + FromQString(soldiers + " (Bert): " + FieldCaption(*name)),
             asked.c_str());
}

// Panels that clear their fields on closing, and fields the program fills anew, hold nothing the
// player typed: no question before the save names them.
void EditorWindowTest::ValuesThePlayerDidNotChangeAreNeverPending() {
    EditorFixture editor;
    AddTexts(editor.tables, {{kResPendingFieldsQuestion, "offen: %s"}});
    SlotDescription slot = WindowSlot();
    // Anna's 2 kills and Bert's 5 let a value typed for Anna equal what Bert shows.
    slot.soldiers[0].kills = 2;
    slot.soldiers[1].kills = 5;
    editor.AddSlot(slot);
    editor.Open();
    // Fails with the names of all fields still pending, labelled with the step just done.
    const auto nothingPending = [&editor](const char* after) {
        QStringList pending;
        for (const QLineEdit* field : PendingFields(*editor.window)) pending << field->objectName();
        QVERIFY2(pending.isEmpty(), (QString(after) + ": " + pending.join(", ")).toUtf8());
    };
    // Selecting all first makes the keys replace the whole text.
    const auto type = [&editor](const char* field, const char* text) {
        auto* edit = editor.Find<QLineEdit>(field);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    };

    // A new craft whose stores were typed and taken with the panels' OK.
    Show(editor, kTabFighter);
    Click(editor, "JAdd");
    Click(editor, "JEInv");
    type("RInvVal", "4");
    Click(editor, "RInvOk");
    Click(editor, "JEOk");
    nothingPending("new craft with stores");
    const TCraft& crafts = editor.window->session().CurrentData.Crafts;
    // The new craft is the last one, and its stores[0] holds the typed 4.
    QCOMPARE(int{crafts.Find(crafts.Count() - 1)->stores[0]}, 4);

    // A base's stores, typed and taken with OK, then looked at and cancelled.
    Show(editor, kTabBase);
    Click(editor, "InventarB");
    type("InvVal", "3");
    Click(editor, "BInvOk");
    Click(editor, "InventarB");
    // Reopening shows the 3 taken over. Cancelling must then clear the field without leaving it
    // pending.
    QCOMPARE(editor.Find<QTreeWidget>("InvListe")->topLevelItem(0)->text(1), QString("3"));
    Click(editor, "BInvCancel");
    nothingPending("base stores");

    // Soldiers: Anna's kills typed as Bert's, who is shown next and then typed back to them;
    // values typed and taken over, soldiers added, undone and redone.
    Show(editor, kTabSoldier);
    auto* soldiers = editor.Find<QTreeWidget>("SView");
    Select(*soldiers, 0);
    // The 5 typed while Anna is shown equals Bert's stored value. Typing 7 and then 5 again must
    // end as not pending.
    type("SHits", "5");
    Select(*soldiers, 1);
    type("SHits", "7");
    type("SHits", "5");
    nothingPending("typed back to the value shown");
    type("SE1a", "60");
    type("SE10a", "35");
    Click(editor, "SOk");
    nothingPending("soldier taken over");
    Select(*soldiers, 0);
    Select(*soldiers, 1);
    nothingPending("soldier shown again");
    Click(editor, "SAdd2");
    Click(editor, "SAdd");
    nothingPending("soldiers added");
    // Undo and redo refill the fields from the data.
    editor.Find<QAction>("Undo")->trigger();
    editor.Find<QAction>("Redo")->trigger();
    nothingPending("undo and redo");
    Click(editor, "SSonder");
    Click(editor, "SSB2");
    Click(editor, "SSonderOk");
    nothingPending("soldier tools");

    editor.Find<QAction>("Save")->trigger();
    // No dialog of the final save may begin with "offen", the start of the pending question.
    for (const auto& shown : editor.dialogs.shown)
        QVERIFY2(!shown.text.starts_with("offen"), shown.text.c_str());
}

void EditorWindowTest::TransferRemovalExplainsKeepsNearAndPutsGoodsBack() {
    EditorFixture editor;
    AddTexts(editor.tables, {{kResProtectedTransferHint, "woanders"},
                             {kResPutBackGoodsQuestion,
                              "zur\xfc"
                              "ck: %s nach %s"}});
    editor.AddSlot(WindowSlot());
    editor.Open();
    Show(editor, kTabTransfer);
    auto* list = editor.Find<QTreeWidget>("TListe");
    auto* hint = editor.Find<QLabel>("TProtectedHint");
    // Row 2 is the soldier's transfer. It shows the protected hint both in the label and as TDel's
    // tooltip.
    Select(*list, 2);
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->text(), QString("woanders"));
    QCOMPARE(editor.Find<QPushButton>("TDel")->toolTip(), QString("woanders"));
    Select(*list, 0);
    QVERIFY(!hint->isVisible());

    Session& session = editor.window->session();
    // The stores index the item word refers to, with Beta's count read before any removal.
    const auto entry = static_cast<std::size_t>(*TransferItemEntry(0, ItemWord()));
    const std::int16_t stored = session.CurrentData.Bases.Find(1)->stores[entry];
    Select(*list, 1);
    // Cancel removes nothing, so all three rows stay.
    editor.dialogs.answers = {Dialogs::Answer::Cancel};
    Click(editor, "TDel");
    QCOMPARE(list->topLevelItemCount(), 3);
    editor.dialogs.answers = {Dialogs::Answer::Yes};
    Click(editor, "TDel");
    const std::string question = editor.dialogs.shown.back().text;
    // Yes puts the row's 5 items back into Beta's stores, giving stored + 5.
    QVERIFY2(question.find("(5) nach Beta") != std::string::npos, question.c_str());
    QCOMPARE(session.CurrentData.Bases.Find(1)->stores[entry], stored + 5);
    // The row below moves up into the place of the one removed and stays chosen.
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->indexOfTopLevelItem(list->currentItem()), 1);

    // A purchase has no origin to go back to: no question.
    Select(*list, 0);
    const std::size_t shown = editor.dialogs.shown.size();
    // Removing the purchase shows no dialog, and row 0 stays chosen.
    Click(editor, "TDel");
    QCOMPARE(editor.dialogs.shown.size(), shown);
    QCOMPARE(list->indexOfTopLevelItem(list->currentItem()), 0);
}

void EditorWindowTest::AllResearchedAsksWithTheProjectsThatEnd() {
    EditorFixture editor;
    AddTexts(editor.tables, {{kResResearchAllQuestion, "enden: %d"}});
    editor.AddSlot(WindowSlot());
    editor.Open();
    Show(editor, kTabResearch);
    Session& session = editor.window->session();
    // Alpha gets a value for project 3 and Beta a count for project 5, so running projects exist
    // when everything is marked researched.
    session.CurrentData.Bases.Find(0)->projectValues[3] = 40;
    session.CurrentData.Bases.Find(1)->projectCounts[5] = 2;
    editor.dialogs.answers = {Dialogs::Answer::No};
    Click(editor, "RAll");
    // With these settings the question's %d receives 2.
    QCOMPARE(editor.dialogs.shown.back().text, std::string("enden: 2"));
    // No changes neither the research flags nor the project values.
    QVERIFY(!session.CurrentData.Researched[0]);
    QCOMPARE(session.CurrentData.Bases.Find(0)->projectValues[3], 40);
    editor.dialogs.answers = {Dialogs::Answer::Yes};
    Click(editor, "RAll");
    QVERIFY(session.CurrentData.Researched[0]);
    // Yes marks the research done and clears Alpha's project value.
    QCOMPARE(session.CurrentData.Bases.Find(0)->projectValues[3], 0);
}

QTEST_MAIN(EditorWindowTest)
#include "editor_window_test.moc"
