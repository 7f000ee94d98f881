// The editor window on a generated slot: editing and saving the global values, the question about
// unsaved changes, the editor lock and the captions and name lists from the language file.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <vector>

#include "checks/save_check.h"
#include "editor_fixture.h"
#include "session/session.h"
#include "session_fixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

// Returns true only if every changed range starts no earlier than begin and ends no later than
// end, so it also returns true for an empty list of ranges. For example, {(2, 7)} lies inside
// 2..9, but {(1, 7)} does not.
bool Inside(const ByteRanges& ranges, std::int64_t begin, std::int64_t end) {
    for (const auto& [from, to] : ranges) {
        if (from < begin || to > end) return false;
    }
    return true;
}

// Pads the table with blank entries until the requested number exists, then sets that entry's
// text. Each padding entry takes the table's count at the time it is pushed, so its number always
// equals its index. Adding {3, "April"} to an empty table creates entries 0 to 3 and fills only
// entry 3. A repeated number overwrites the earlier text.
void AddEntries(TText& table, std::initializer_list<std::pair<int, const char*>> entries) {
    for (const auto& [number, text] : entries) {
        while (table.count() <= number) table.entries.push_back({"", table.count()});
        table.entries[static_cast<std::size_t>(number)].text = text;
    }
}

}  // namespace

// QTest runs each private slot as a test case. A slot ending in _data supplies the rows for the
// slot of the same name without that suffix, and the test slot runs once per row.
class SessionEditorTest : public QObject {
    Q_OBJECT

  private slots:
    void EditsNameAndCashAndSavesOnlyTheirBytes();
    void NamesThatLookLikeMarkupShowAsTyped();
    void TimeAndDateAcceptOnEnterInEveryInput_data();
    void TimeAndDateAcceptOnEnterInEveryInput();
    void UnsavedChangesQuestion_data();
    void UnsavedChangesQuestion();
    void LockedEditorRefusesTabChange();
    void CaptionsFromTableWithGaps();
    void NameListsFollowGameAndAreNotAppendedTwice();
    void MissingFileHidesItsTab();
    void MissingFilesMakeTheirControlsViewOnly();
    void BackWithUnsavedChangesAsksFirst();
    void BaseNamesReachTheInformationTab();
    void SaveOnlyWhileASlotIsOpen();
    void RestoreFromTheMenuBringsTheSlotBack();
};

void SessionEditorTest::EditsNameAndCashAndSavesOnlyTheirBytes() {
    EditorFixture editor;
    editor.AddSlot(CampaignSlot());
    // The slot's bytes are captured before Open, so the checks after saving can compare against
    // exactly what was on disk.
    const std::string saveInfo = editor.FileBytes("SAVEINFO.DAT");
    const std::string liglob = editor.FileBytes("LIGLOB.DAT");
    const auto before = Snapshot(SlotPath(editor.dir.path(), 1));
    editor.Open();
    QCOMPARE(editor.Find<QPushButton>("Slot1")->text(), QString("1: Basis"));
    QCOMPARE(editor.Find<QLabel>("Select")->text(), QString("Spielstand Nr. 1"));

    auto* name = editor.Find<QLineEdit>("NNameV");
    name->setText("Größer");
    QTest::mouseClick(editor.Find<QPushButton>("NOk"), Qt::LeftButton);
    auto* cash = editor.Find<QLineEdit>("NGeldV");
    // This value still fits in a signed 32-bit integer, whose minimum is -2147483648, and it needs
    // four digit groups.
    cash->setText("-2100000000");
    QTest::keyClick(cash, Qt::Key_Return);  // Enter accepts like "Übernehmen"
    QVERIFY(editor.window->Modified());
    QCOMPARE(editor.Find<QLabel>("AName")->text(), QString("Größer"));
    QCOMPARE(editor.Find<QLabel>("OName")->text(), QString("Basis"));
    // Digits are grouped as the language file says; without the entry, the German way.
    const QString separator = ".";
    QCOMPARE(editor.Find<QLabel>("AGeld")->text(),
             "-2" + separator + "100" + separator + "000" + separator + "000 Dollar");

    editor.Find<QAction>("Save")->trigger();
    QVERIFY(!editor.window->Modified());
    // The message shown after the save must be identified as "A19".
    QCOMPARE(editor.dialogs.shown.back().text, std::string("A19"));
    const std::string savedInfo = editor.FileBytes("SAVEINFO.DAT");
    // The literal is split after \x9E because a hex escape takes every following hex digit, so
    // "\x9Eer" would read 'e' as part of the escape. The explicit length 7 keeps the embedded
    // terminating zero. The result is the name and its zero, starting at offset 2.
    QCOMPARE(savedInfo.substr(2, 7), std::string("Gr\x94\x9E"
                                                 "er\0",
                                                 7));
    // Every byte that changed in SAVEINFO.DAT lies between offsets 2 and 9, so the save rewrote
    // only the name field.
    QVERIFY(Inside(ChangedRanges(saveInfo, savedInfo), 2, 9));
    const std::string savedLiglob = editor.FileBytes("LIGLOB.DAT");
    // The cash is stored as a little-endian 32-bit integer at offset 0 of LIGLOB.DAT.
    QCOMPARE(LittleEndianAt<std::int32_t>(savedLiglob, 0), -2100000000);
    QVERIFY(Inside(ChangedRanges(liglob, savedLiglob), 0, 4));
    const auto after = Snapshot(SlotPath(editor.dir.path(), 1));
    // Apart from the two edited files, every file in the slot folder must be byte-identical after
    // the save.
    for (const auto& [file, bytes] : before) {
        if (file != "SAVEINFO.DAT" && file != "LIGLOB.DAT") QCOMPARE(after.at(file), bytes);
    }
    // The original column follows the save.
    QCOMPARE(editor.Find<QLabel>("OName")->text(), QString("Größer"));
}

// A save name is the player's text, never markup: "<b>" shows as those three characters.
void SessionEditorTest::NamesThatLookLikeMarkupShowAsTyped() {
    EditorFixture editor;
    editor.AddSlot(CampaignSlot());
    editor.Open();
    const QString typed = "<b>Nord</b> &amp;";
    editor.Find<QLineEdit>("NNameV")->setText(typed);
    QTest::keyClick(editor.Find<QLineEdit>("NNameV"), Qt::Key_Return);
    for (const char* name : {"AName", "ANameV"}) {
        const QLabel* label = editor.Find<QLabel>(name);
        // If the label rendered rich text, "<b>" and "&amp;" would shrink to "Nord &", and the
        // size hint would fall below the width of the typed characters.
        QVERIFY2(label->sizeHint().width() >= label->fontMetrics().horizontalAdvance(typed), name);
    }
}

// There is one row per input of the date and time row, so Enter is tried in each of them in turn.
void SessionEditorTest::TimeAndDateAcceptOnEnterInEveryInput_data() {
    QTest::addColumn<QString>("input");
    for (const char* input :
         {"NDatumV1", "NDatumV2", "NDatumV3", "NDatumV4", "NZeitV1", "NZeitV2", "NZeitV3"})
        QTest::newRow(input) << QString(input);
}

// Each input of the row takes its own value; "Verwerfen" brings back what was accepted.
void SessionEditorTest::TimeAndDateAcceptOnEnterInEveryInput() {
    QFETCH(QString, input);
    EditorFixture editor;
    editor.AddSlot(CampaignSlot());
    editor.Open();
    auto* weekday = editor.Find<QComboBox>("NDatumV1");
    auto* month = editor.Find<QComboBox>("NDatumV3");
    const std::vector<std::pair<const char*, const char*>> typed = {{"NDatumV2", "30"},
                                                                    {"NDatumV4", "2001"},
                                                                    {"NZeitV1", "7"},
                                                                    {"NZeitV2", "8"},
                                                                    {"NZeitV3", "9"}};
    // All seven inputs are filled before Enter is pressed in a single one, so this row checks that
    // the one key press takes every value at once.
    for (const auto& [name, text] : typed) editor.Find<QLineEdit>(name)->setText(text);
    weekday->setCurrentIndex(6);
    month->setCurrentIndex(11);
    QTest::keyClick(editor.Find<QWidget>(input), Qt::Key_Return);

    const TSpielDaten& data = editor.window->session().CurrentData;
    // The combo box indexes are stored as they are, so weekday index 6 and month index 11 come
    // back as 6 and 11.
    QCOMPARE(std::vector<int>({data.Weekday, data.Day, data.Month, data.Year, data.Hour,
                               data.Minute, data.Second}),
             std::vector<int>({6, 30, 11, 2001, 7, 8, 9}));
    QVERIFY(editor.window->Modified());
    for (const char* shown : {"AZeit", "AZeitV"})
        QCOMPARE(editor.Find<QLabel>(shown)->text(), QString("07:08:09 Uhr"));
    QCOMPARE(editor.Find<QLabel>("ADatum")->text(), editor.Find<QLabel>("ADatumV")->text());
    // Until a save, the original column keeps the slot's date, so it must differ from the accepted
    // one.
    QVERIFY(editor.Find<QLabel>("ADatum")->text() != editor.Find<QLabel>("ODatum")->text());

    // The inputs are overwritten with junk before "ZRestore", so the check below proves that the
    // values come back from the accepted data.
    for (const auto& [name, text] : typed) editor.Find<QLineEdit>(name)->setText("x");
    weekday->setCurrentIndex(0);
    month->setCurrentIndex(0);
    QTest::mouseClick(editor.Find<QPushButton>("ZRestore"), Qt::LeftButton);
    // Minutes and seconds come back with two digits, as the game's clock shows them.
    for (const auto& [name, text] : typed) {
        const QString shown(text);
        const bool clock = QString(name) == "NZeitV2" || QString(name) == "NZeitV3";
        // For example, "8" returns as "08" and "9" as "09", while the hour "7", the day "30" and
        // the year "2001" return unchanged.
        QCOMPARE(editor.Find<QLineEdit>(name)->text(),
                 clock ? shown.rightJustified(2, '0') : shown);
    }
    QCOMPARE(std::make_pair(weekday->currentIndex(), month->currentIndex()), std::make_pair(6, 11));
}

// The same question guards opening another slot and closing the window.
void SessionEditorTest::UnsavedChangesQuestion_data() {
    // Each row picks the trigger (closing the window or opening slot 2), the answer to the
    // question, whether the action proceeds, and whether LIGLOB.DAT must hold the new cash
    // afterwards.
    QTest::addColumn<bool>("closing");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("saved");
    using A = Dialogs::Answer;
    QTest::newRow("slot, cancel") << false << int(A::Cancel) << false << false;
    QTest::newRow("slot, no") << false << int(A::No) << true << false;
    QTest::newRow("slot, yes") << false << int(A::Yes) << true << true;
    QTest::newRow("close, cancel") << true << int(A::Cancel) << false << false;
    QTest::newRow("close, no") << true << int(A::No) << true << false;
    QTest::newRow("close, yes") << true << int(A::Yes) << true << true;
}

void SessionEditorTest::UnsavedChangesQuestion() {
    QFETCH(bool, closing);
    QFETCH(int, answer);
    QFETCH(bool, goesOn);
    QFETCH(bool, saved);
    EditorFixture editor;
    editor.AddSlot(CampaignSlot(), 1);
    editor.AddSlot(CampaignSlot(), 2);
    editor.Open(1);
    // The bytes are read after Open but before any edit, so they are the baseline for the rows
    // that do not save.
    const std::string liglob = editor.FileBytes("LIGLOB.DAT");
    editor.Find<QLineEdit>("NGeldV")->setText("777");
    QTest::mouseClick(editor.Find<QPushButton>("VOk"), Qt::LeftButton);
    // The earlier messages are cleared so that front() is the unsaved-changes question.
    editor.dialogs.shown.clear();
    // The column stores the answer as an int, so it is cast back to the enum for the fake dialogs.
    editor.dialogs.answers = {static_cast<Dialogs::Answer>(answer)};

    if (closing) {
        // close() returns whether the window accepted closing, which happens only when the answer
        // is not Cancel.
        QCOMPARE(editor.window->close(), goesOn);
    } else {
        QTest::mouseClick(editor.Find<QPushButton>("Slot2"), Qt::LeftButton);
        QCOMPARE(int(editor.window->session().OpenSlot), goesOn ? 2 : 1);
    }
    QCOMPARE(editor.dialogs.shown.front().buttons, Dialogs::Buttons::YesNoCancel);
    // Both triggers ask a three-button question, but with different texts: "A18" when closing and
    // "A17" when switching slots.
    QCOMPARE(editor.dialogs.shown.front().text, std::string(closing ? "A18" : "A17"));
    QCOMPARE(editor.window->Modified(), !goesOn);
    // Only Yes writes the file. With Cancel or No, the cash at offset 0 keeps its baseline value.
    QCOMPARE(LittleEndianAt<std::int32_t>(editor.FileBytes("LIGLOB.DAT"), 0),
             saved ? 777 : LittleEndianAt<std::int32_t>(liglob, 0));
}

void SessionEditorTest::LockedEditorRefusesTabChange() {
    EditorFixture editor;
    editor.AddSlot(CampaignSlot());
    editor.Open();
    auto* pages = editor.Find<QTabWidget>("PageControl");
    QTabBar* bar = pages->tabBar();
    // A real click on the centre of the tab's rectangle goes through the tab bar, as a user's
    // click would.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(kTabMisc).center());
    QCOMPARE(pages->currentIndex(), int(kTabMisc));

    editor.window->SetEditingEnabled(false);
    QVERIFY(editor.window->session().EditingLocked);
    for (const char* item : {"Exit", "Back", "Save"})
        QVERIFY(!editor.Find<QAction>(item)->isEnabled());
    // Neither the mouse nor a direct setCurrentIndex may move the page while editing is locked, so
    // the Misc tab stays current.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(kTabGelder).center());
    pages->setCurrentIndex(kTabInfo);
    QCOMPARE(pages->currentIndex(), int(kTabMisc));

    editor.window->SetEditingEnabled(true);
    for (const char* item : {"Exit", "Back", "Save"})
        QVERIFY(editor.Find<QAction>(item)->isEnabled());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(kTabGelder).center());
    QCOMPARE(pages->currentIndex(), int(kTabGelder));
}

void SessionEditorTest::CaptionsFromTableWithGaps() {
    EditorFixture editor;
    editor.AddSlot(CampaignSlot());
    // Entries end at 160 and most below are blank: those controls keep their texts.
    AddEntries(editor.tables.UCaption, {{0, "Spielstand-Editor"},
                                        {5, "Info"},
                                        {22, "Basis %d:"},
                                        {38, "Taler"},
                                        {150, "Mark"},
                                        {153, "Sowjetunion"},
                                        {160, ""}});
    editor.Open();
    // The title joins caption entry 0 with the slot label shown by the slot button.
    QCOMPARE(editor.window->windowTitle(), QString("Spielstand-Editor - Spielstand Nr. 1: Basis"));
    auto* pages = editor.Find<QTabWidget>("PageControl");
    QCOMPARE(pages->tabText(kTabInfo), QString("Info"));
    QCOMPARE(pages->tabText(kTabMisc), QString("Verschiedenes"));  // an empty entry is a gap
    // Entry 22 is a format string, so "%d" becomes the base number 8 for this label.
    QCOMPARE(editor.Find<QLabel>("Base8")->text(), QString("Basis 8:"));
    QCOMPARE(editor.Find<QLabel>("Label16")->text(), QString("Taler"));
    // Entry 150 feeds two different labels, so both show "Mark".
    QCOMPARE(editor.Find<QLabel>("Label98")->text(), QString("Mark"));
    QCOMPARE(editor.Find<QLabel>("Label122")->text(), QString("Mark"));
    QCOMPARE(editor.Find<QLabel>("Label74")->text(), QString("Sowjetunion"));
    // These labels have no entry with text, so they keep their built-in texts.
    QCOMPARE(editor.Find<QLabel>("Label95")->text(), QString("Japan"));
    QCOMPARE(editor.Find<QLabel>("Label96")->text(), QString("Aktueller Monat"));
    // The cash text takes its currency word from the same entry.
    QVERIFY(editor.Find<QLabel>("AGeld")->text().endsWith(" Taler"));

    // A text replaced once stays when the next table has no entry for it.
    editor.window->hide();
    // BackClick closes the slot while the window is hidden. The caption table is then emptied
    // except for entry 4, and the test expects the captions to be read again when the window is
    // shown.
    editor.window->BackClick();
    ClearTexts(editor.tables.UCaption);
    AddEntries(editor.tables.UCaption, {{4, "Slots"}});
    editor.window->show();
    QCOMPARE(pages->tabText(kTabInfo), QString("Info"));
    QCOMPARE(pages->tabText(kTabSlot), QString("Slots"));
    // This label has no entry in either table, so it keeps its built-in text.
    QCOMPARE(editor.Find<QLabel>("Base1")->text(), QString("Stützpunkt Nr. 1 :"));
}

void SessionEditorTest::NameListsFollowGameAndAreNotAppendedTwice() {
    EditorFixture editor(1);
    editor.AddSlot(CampaignSlot(1));
    AddEntries(editor.tables.XData, {{3, "April"}});
    editor.window->show();
    auto* weekdays = editor.Find<QComboBox>("NDatumV1");
    auto* months = editor.Find<QComboBox>("GCBMonat");
    auto* pact = editor.Find<QComboBox>("GCB16");
    // The weekday's XData entry is blank, so the item shows a marker naming entry number 12
    // instead of a day.
    QCOMPARE(weekdays->itemText(0), QString("!XDataNr. 12"));
    QCOMPARE(months->itemText(3), QString("April"));
    QCOMPARE(pact->itemText(0), QString("der X-Com"));
    QCOMPARE(pact->itemText(1), QString("den Aliens"));

    // X-COM: Terror from the Deep keeps the pact words 20 entries further on.
    AddEntries(editor.tables.XData, {{441, "falsch"}, {461, "uns"}});
    editor.window->hide();
    editor.window->show();
    // After hiding and showing again, the counts must match the first fill. This shows that the
    // lists are rebuilt rather than appended to.
    QCOMPARE(weekdays->count(), 7);
    QCOMPARE(months->count(), 12);
    QCOMPARE(editor.Find<QComboBox>("NDatumV3")->count(), 12);
    QCOMPARE(pact->count(), 2);
    QCOMPARE(pact->itemText(0), QString("uns"));
    QCOMPARE(pact->itemText(1), QString("den Aliens"));
}

void SessionEditorTest::MissingFileHidesItsTab() {
    EditorFixture editor;
    SlotDescription slot = CampaignSlot();
    slot.missing = {"DIPLOM.DAT"};
    editor.AddSlot(slot);
    auto* pages = editor.Find<QTabWidget>("PageControl");
    // With no slot open, the Misc tab is hidden as well.
    QVERIFY(!pages->isTabVisible(kTabMisc));
    editor.Open();
    QVERIFY(pages->isTabVisible(kTabMisc));
    // DIPLOM.DAT is missing, so the kTabGelder tab stays hidden while the slot is open.
    QVERIFY(!pages->isTabVisible(kTabGelder));
    // The first message names the missing file, followed by the line from PartsLine().
    QCOMPARE(editor.dialogs.shown.front().text, "F1 DIPLOM.DAT" + PartsLine());
    editor.window->BackClick();
    // Going back to the slot list hides the slot's tabs again and shows the slot tab.
    QVERIFY(!pages->isTabVisible(kTabMisc));
    QVERIFY(pages->isTabVisible(kTabSlot));
}

// A file missing or too short at the opening: one message names the files and what cannot be
// edited because of them, and the controls that edit them are view-only, with a hint that says
// which file, until a slot opens whose files are whole.
void SessionEditorTest::MissingFilesMakeTheirControlsViewOnly() {
    EditorFixture editor;
    // Every entry numbered, so that the fields keep a hint of their own to give back.
    while (editor.tables.Res.count() <= kResPartUfopaedia) {
        const int n = editor.tables.Res.count();
        editor.tables.Res.entries.push_back({"A" + std::to_string(n), n});
    }
    // These five entries override the filler texts. They supply the formats for the summary line
    // and for the control hints, and the names of three parts.
    AddEntries(editor.tables.Res,
               {{kResPartsNotEditable, "Not editable: %s"},
                {kResControlNotEditable, "Needs %s"},
                {kResPartDateTime, "time"},
                {kResCheckSubjectFirst + static_cast<int>(CheckSubject::Craft), "craft"},
                {kResPartResearch, "research"}});
    SlotDescription slot = CampaignSlot();
    slot.bases = {{0, 1, {}}};
    // IGLOB.DAT is cut to 10 bytes, which counts as too short, and two other files are left out.
    slot.lengths["IGLOB.DAT"] = 10;
    slot.missing = {"RESEARCH.DAT", "LOC.DAT"};
    editor.AddSlot(slot);
    SlotDescription whole = CampaignSlot();
    whole.bases = {{0, 1, {}}};
    editor.AddSlot(whole, 2);
    // Slot 2 opens first, so hourHint holds the hint that belongs to a whole slot.
    editor.Open(2);
    auto* hour = editor.Find<QLineEdit>("NZeitV1");
    auto* weekday = editor.Find<QComboBox>("NDatumV1");
    auto* researched = editor.Find<QComboBox>("RCB1");
    auto* addCraft = editor.Find<QPushButton>("JAdd");
    const QString hourHint = hour->toolTip();
    QVERIFY(!hourHint.isEmpty());
    editor.dialogs.shown.clear();

    editor.window->OpenSaveSlot(1);
    std::vector<std::string> messages;
    for (const FakeDialogs::Shown& shown : editor.dialogs.shown)
        if (shown.plain) messages.push_back(shown.text);
    // There is a single plain message. It has one line per affected file, sorted by name, and then
    // the parts that cannot be edited.
    QCOMPARE(messages, std::vector<std::string>{"F1 IGLOB.DAT\nF0 LOC.DAT\nF1 RESEARCH.DAT\n"
                                                "Not editable: time, craft, research"});

    QVERIFY(hour->isReadOnly());
    QCOMPARE(hour->toolTip(), QString("Needs IGLOB.DAT"));
    // The combo boxes and buttons are disabled, while the line edit stays enabled but becomes
    // read-only, so its text can still be read.
    QVERIFY(!weekday->isEnabled());
    QVERIFY(!researched->isEnabled());
    QCOMPARE(researched->toolTip(), QString("Needs RESEARCH.DAT"));
    QVERIFY(!editor.Find<QPushButton>("RAll")->isEnabled());
    QVERIFY(!addCraft->isEnabled());
    QCOMPARE(addCraft->toolTip(), QString("Needs LOC.DAT"));
    // What the whole files hold stays editable: the year, the name, the research projects.
    QVERIFY(!editor.Find<QLineEdit>("NDatumV4")->isReadOnly());
    QVERIFY(!editor.Find<QLineEdit>("NNameV")->isReadOnly());
    QVERIFY(editor.Find<QPushButton>("NOk")->isEnabled());
    QVERIFY(editor.Find<QPushButton>("RProjekte")->isEnabled());
    QVERIFY(editor.Find<QPushButton>("ZOk")->isEnabled());

    // Opening a slot whose files are whole restores editability. It also restores the original
    // hour hint and clears the hints added to the other controls.
    editor.window->OpenSaveSlot(2);
    QVERIFY(!hour->isReadOnly());
    QCOMPARE(hour->toolTip(), hourHint);
    QVERIFY(weekday->isEnabled());
    QVERIFY(researched->isEnabled());
    QVERIFY(researched->toolTip().isEmpty());
    QVERIFY(addCraft->isEnabled());
    QVERIFY(addCraft->toolTip().isEmpty());
}

// "&Zurück" never drops changes behind the user's back: Cancel stays in the editor, No leaves
// without writing anything.
void SessionEditorTest::BackWithUnsavedChangesAsksFirst() {
    EditorFixture editor;
    editor.AddSlot(CampaignSlot());
    const auto before = Snapshot(SlotPath(editor.dir.path(), 1));
    editor.Open();
    editor.Find<QLineEdit>("NGeldV")->setText("12");
    QTest::mouseClick(editor.Find<QPushButton>("VOk"), Qt::LeftButton);
    QVERIFY(editor.window->Modified());
    bool back = false;
    // The lambda records whether the window asked to go back to the slot list.
    QObject::connect(editor.window.get(), &TUfoSave::backRequested, [&back] { back = true; });
    editor.dialogs.answers = {Dialogs::Answer::Cancel};
    editor.window->BackClick();
    QVERIFY(!back);
    QVERIFY(editor.window->isVisible());
    QVERIFY(editor.window->Modified());
    // Cancel leaves the window open and modified, and the question shown is "A36".
    QCOMPARE(editor.dialogs.shown.back().text, std::string("A36"));
    editor.dialogs.answers = {Dialogs::Answer::No};
    // No goes back and discards the changes, and the snapshot below proves that nothing was
    // written.
    editor.window->BackClick();
    QVERIFY(back);
    QVERIFY(!editor.window->Modified());
    QCOMPARE(Snapshot(SlotPath(editor.dir.path(), 1)), before);
}

void SessionEditorTest::BaseNamesReachTheInformationTab() {
    EditorFixture editor;
    SlotDescription slot = CampaignSlot();
    // Bases sit in slots 0 and 2, while the labels count from 1. So OBase1 shows slot 0, and
    // OBase3 and ABase3 show slot 2.
    for (const auto& [baseSlot, name] : {std::pair{0, "Alpha"}, std::pair{2, "Gamma"}}) {
        BaseDescription base;
        base.slot = baseSlot;
        base.location = baseSlot;
        base.base.name = name;
        slot.bases.push_back(base);
    }
    editor.AddSlot(slot);
    editor.Open();
    QCOMPARE(editor.Find<QLabel>("OBase1")->text(), QString("Alpha"));
    QCOMPARE(editor.Find<QLabel>("ABase3")->text(), QString("Gamma"));
    // An occupied slot's label is styled green and an empty slot's label is styled red.
    QVERIFY(editor.Find<QLabel>("OBase3")->styleSheet().contains("green"));
    QVERIFY(editor.Find<QLabel>("ABase2")->styleSheet().contains("red"));

    // A rename on the bases tab reaches the current column at once, the original one on saving.
    auto* pages = editor.Find<QTabWidget>("PageControl");
    pages->setCurrentIndex(kTabBase);
    // Clicking the picture selects base 3, so the rename below applies to it.
    QTest::mouseClick(editor.Find<QLabel>("BasePic3"), Qt::LeftButton);
    QTest::mouseClick(editor.Find<QPushButton>("SNameB"), Qt::LeftButton);
    editor.Find<QLineEdit>("BNCnname")->setText("Neu");
    QTest::mouseClick(editor.Find<QPushButton>("BNCok"), Qt::LeftButton);
    QCOMPARE(editor.Find<QLabel>("ABase3")->text(), QString("Neu"));
    QCOMPARE(editor.Find<QLabel>("OBase3")->text(), QString("Gamma"));
    QVERIFY(editor.window->Modified());
    editor.window->SaveClick();
    QCOMPARE(editor.Find<QLabel>("OBase3")->text(), QString("Neu"));
    // Each BASE.DAT record is 292 bytes long. Slot 2's name therefore starts at offset 584, and
    // the explicit length 4 includes the terminating zero.
    QCOMPARE(editor.FileBytes("BASE.DAT").substr(2 * 292, 4), std::string("Neu\0", 4));
}

// After "&Zurück" no slot is open, so "&Speichern" has nothing to write and must not report a save;
// nor is there a slot whose backups could be restored.
void SessionEditorTest::SaveOnlyWhileASlotIsOpen() {
    EditorFixture editor;
    editor.AddSlot(CampaignSlot());
    auto* save = editor.Find<QAction>("Save");
    auto* restore = editor.Find<QAction>("Restore");
    editor.window->show();
    // Save and Restore are disabled while the slot list shows and no slot has been opened yet.
    QVERIFY(!save->isEnabled() && !restore->isEnabled());
    editor.window->OpenSaveSlot(1);
    QVERIFY(save->isEnabled() && restore->isEnabled());

    editor.window->BackClick();
    QVERIFY(!save->isEnabled() && !restore->isEnabled());
    editor.dialogs.shown.clear();
    // Triggering Save with no slot open must show no message at all.
    save->trigger();
    QVERIFY(editor.dialogs.shown.empty());
    // A panel's lock does not bring it back either.
    editor.window->SetEditingEnabled(false);
    editor.window->SetEditingEnabled(true);
    QVERIFY(!save->isEnabled() && !restore->isEnabled());

    editor.Open();
    QVERIFY(save->isEnabled() && restore->isEnabled());
    // Locking disables Restore even while a slot is open.
    editor.window->SetEditingEnabled(false);
    QVERIFY(!restore->isEnabled());
}

// The first save backs the slot up where Vorlan.cfg says; the menu puts it back and the tabs show
// it again.
void SessionEditorTest::RestoreFromTheMenuBringsTheSlotBack() {
    EditorFixture editor;
    const auto folder = editor.AddSlot(CampaignSlot());
    const auto original = Snapshot(folder);
    // The backup folder is set before the first save, which writes the backup into it.
    editor.configuration.BackupDir = editor.dir.folder() + "copies";
    // Caption entry 37 names the menu item, and the test expects its last byte to appear as an
    // ellipsis.
    AddEntries(editor.tables.Res, {{37, "Sicherung wiederherstellen \x85"}});
    editor.Open();
    QCOMPARE(editor.Find<QAction>("Restore")->text(), QString("Sicherung wiederherstellen …"));

    auto* cash = editor.Find<QLineEdit>("NGeldV");
    cash->setText("99");
    QTest::keyClick(cash, Qt::Key_Return);
    editor.Find<QAction>("Save")->trigger();
    // BACKUPDIR holds a folder per game and installation, and the slot's folder in it.
    QVERIFY(std::filesystem::is_directory(editor.dir.path() / "copies" / "UFO"));
    QVERIFY(Snapshot(folder) != original);

    // The choice picks the first backup in the list, and Yes confirms the restore.
    editor.dialogs.choices = {0};
    editor.dialogs.answers = {Dialogs::Answer::Yes};
    editor.Find<QAction>("Restore")->trigger();
    QCOMPARE(Snapshot(folder), original);
    // After the restore, the tabs show the slot's cash as it was before the edit, and the window
    // counts as unmodified.
    QCOMPARE(editor.Find<QLineEdit>("NGeldV")->text(), QString("250000"));
    QVERIFY(!editor.window->Modified());
}

// QTEST_MAIN expands to a main that runs every test slot. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(SessionEditorTest)
#include "session_editor_test.moc"
