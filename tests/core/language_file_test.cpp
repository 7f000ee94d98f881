// Checks of the language files the program ships: complete tables, keys that match the
// positions the reader gives, formats that fit their callers, and texts the reader stores whole
// and in Windows-1252.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/launcher_texts.h"
#include "changes/data_changes.h"
#include "checks/save_check.h"
#include "containment/alien_file.h"
#include "craft/craft_edit.h"
#include "editor/changes_texts.h"
#include "editor/save_check_texts.h"
#include "globals/global_files.h"
#include "links/link_table.h"
#include "research/research_edit.h"
#include "session/backup.h"
#include "session/file_reason.h"
#include "session/link_guard.h"
#include "session/slot_images.h"
#include "session/slot_lock.h"
#include "session/slots.h"
#include "session/step_names.h"
#include "session_fixture.h"
#include "soldiers/soldier_edit.h"
#include "soldiers/soldier_texts.h"
#include "steps/file_table.h"
#include "text/encoding.h"
#include "text/text_format.h"
#include "text/text_table.h"
#include "transfers/transfer_edit.h"

namespace vorlan {
namespace {

constexpr std::string_view kTableOrder = "MFAVUYX";

// Entries per table: every table ends with the last entry the editor looks up.
const std::map<char, int> kEntryCounts = {
    {'F', 39},                           // Fehler 38: "Zufügen" without a base
    {'A', kResSoldierWouldEndList + 1},  // a soldier's record that would read as empty
    {'V', 282},                          // UCaption 281: the craft's transfer check box
    {'Y', 282},                          // XCaption 281
    {'U', 494},  // UData 449..493: the 45 craft stores rows of UFO: Enemy Unknown
    {'X', 520},  // XData 469..519: the 51 craft stores rows of X-COM: Terror from the Deep
};

// Texts: one to three texts, as many as the words of the records a broken link names.
// NameAndNumbers: a base's name and two numbers; NameAndThreeNumbers: and a third.
enum class Arg { Text, Number, Range, Texts, NameAndNumbers, NameAndThreeNumbers, TextsAndNumber };

struct FormatEntry {
    char letter;
    int number;
    Arg arg;
};

// The entries callers use as formats, each with the one argument its callers pass. Every other
// entry is shown as it stands or formatted without arguments, so it must hold no '%' at all.
constexpr FormatEntry kFormats[] = {
    {'F', 0, Arg::Text},                       // "LOC.DAT"
    {'F', 1, Arg::Text},                       // a game file's name
    {'F', 2, Arg::Text},                       // a noun: a file could not be written
    {'F', 3, Arg::Text},                       // a noun: a list row could not be added
    {'F', 4, Arg::Text},                       // a noun: a record could not be added
    {'F', 5, Arg::Text},                       // a routine's name or a noun: inner inconsistency
    {'F', 21, Arg::Text},                      // capacity, a blank and a noun: full list, text
    {'F', 22, Arg::Text},                      // the same: full list, title
    {'F', 35, Arg::Text},                      // a noun: allocation failed
    {'F', 36, Arg::Text},                      // a noun: copy incomplete
    {'F', 37, Arg::Text},                      // the file without a free record for a new craft
    {'A', 10, Arg::Number},                    // the new soldier's number ("Soldat %03i")
    {'A', 35, Arg::Text},                      // a base file's path
    {'A', 38, Arg::Text},                      // why the backup before a save failed
    {'A', 41, Arg::Text},                      // the backup to restore
    {'A', kResCraftNotWritten, Arg::Text},     // the craft files missing or too short
    {'A', 42, Arg::Text},                      // the backup of the state before a restore
    {'A', 43, Arg::Text},                      // the files a restore could not write
    {'A', 46, Arg::Text},                      // the number of an item no stores row knows
    {'A', 49, Arg::Text},                      // the game folder without slots
    {'A', 52, Arg::Range},                     // a number field's lowest and highest value
    {'A', 53, Arg::Number},                    // a name field's length
    {'A', kResFolderMissing, Arg::Text},       // the game whose folder does not exist
    {'A', kResBackupNoPermission, Arg::Text},  // the path a backup could not write
    {'A', kResBackupDiskFull, Arg::Text},      // the same, the disk is full
    {'A', kResBackupReadOnly, Arg::Text},      // the same, a read-only file system
    {'A', kResSlotChanged, Arg::Text},         // the game files changed on disk
    {'A', kResEditsLost, Arg::Number},         // the number of files the edits change
    {'A', kResLinkedGameFile, Arg::Text},      // the game file that is a link
    {'A', kResBackupLacks, Arg::Text},         // the game file a backup lacks
    {'A', kResWrongSize, Arg::Text},           // a backup's file of the wrong size
    {'A', kResNotRegular, Arg::Text},          // a file that is no regular file
    {'A', kResNoSuchBackup, Arg::Text},        // the backup asked for
    {'A', kResSystemError, Arg::Number},       // the system's error number
    {'A', kResPutBackFailed, Arg::Text},       // the journal that puts the files back
    {'A', kResFilesLeftAlone, Arg::Text},      // the files a save left alone
    {'A', kResSlotBusy, Arg::Text},            // the slot another Vorlan writes into
    {'A', kResForeignBackups, Arg::Text},      // the marker of another installation
    {'A', kResCheckFileMissing, Arg::Text},    // the missing file no check reads
    {'V', 21, Arg::Number},                    // slot number
    {'V', 22, Arg::Number},                    // base number
    {'A', kResUndoStepMenu, Arg::Text},        // the name of the step to undo
    {'A', kResRedoStepMenu, Arg::Text},        // the name of the step to redo
    {'V', 279, Arg::Number},
    {'V', 280, Arg::Number},  // craft's fuel maximum
    {'Y', 21, Arg::Number},
    {'Y', 22, Arg::Number},
    {'Y', 279, Arg::Number},
    {'Y', 280, Arg::Number},
    {'A', kResLinkSoldierNotDelivered, Arg::Texts},  // the rules' texts, with the records' words
    {'A', kResLinkSoldierDeliveredTwice, Arg::Texts},
    {'A', kResLinkSoldierTransferStray, Arg::Texts},
    {'A', kResLinkSoldierAwayOnCraft, Arg::Texts},
    {'A', kResLinkSoldierCraftElsewhere, Arg::Texts},
    {'A', kResLinkSoldierWithoutBase, Arg::Texts},
    {'A', kResLinkCraftNotDelivered, Arg::Texts},
    {'A', kResLinkCraftDeliveredTwice, Arg::Texts},
    {'A', kResLinkCraftTransferStray, Arg::Texts},
    {'A', kResLinkCraftsShareLocation, Arg::Texts},
    {'A', kResLinkCraftHomeNotBase, Arg::Texts},
    {'A', kResLinkAlienNotDelivered, Arg::Texts},
    {'A', kResLinkAlienDeliveredTwice, Arg::Texts},
    {'A', kResLinkAlienTransferStray, Arg::Texts},
    {'A', kResLinkAlienLocationNotBase, Arg::Texts},
    {'A', kResLinkTransferDestinationNotBase, Arg::Texts},
    {'A', kResLinkTransferOriginNotBase, Arg::Texts},
    {'A', kResLinkSoldierWord, Arg::Text},           // a soldier's name
    {'A', kResLinkUnknownSoldierWord, Arg::Number},  // record numbers
    {'A', kResLinkCraftWord, Arg::Number},
    {'A', kResLinkAlienWord, Arg::Number},
    {'A', kResLinkTransferWord, Arg::Number},
    {'A', kResLinkLocationWord, Arg::Number},
    {'A', kResLimitCraftBeyondHangars, Arg::NameAndNumbers},  // the limits: room, then count
    {'A', kResLimitPeopleBeyondQuarters, Arg::NameAndNumbers},
    {'A', kResLimitAliensBeyondContainment, Arg::NameAndNumbers},
    {'A', kResLimitProjectScientistsBeyondStaff, Arg::NameAndNumbers},
    {'A', kResLimitProjectScientistsBeyondLaboratories, Arg::NameAndNumbers},
    {'A', kResLimitTraineesBeyondPsiLaboratories, Arg::NameAndNumbers},
    {'A', kResLimitProjectNotResearchable, Arg::Texts},  // the base's and the topic's names
    {'A', kResLimitProjectAlreadyResearched, Arg::Texts},
    {'A', kResLimitNegativeStores, Arg::TextsAndNumber},  // the item, then the quantity
    {'A', kResResearchAllQuestion, Arg::Number},  // the research projects "Alles erforscht" ends
    {'A', kResMarkDeadQuestion, Arg::Text},       // the soldier to be marked dead
    {'A', kResPendingFieldsQuestion, Arg::Text},  // the tabs and fields not taken over
    {'A', kResPutBackGoodsQuestion, Arg::Texts},  // the goods and the base they go back to
    {'A', kResFindingCount, Arg::Number},         // the findings the check panel lists
    {'A', kResFindingBase, Arg::Text},            // the base a group of findings is at
    {'A', kResNewFindings, Arg::Number},          // the findings a save would bring in
    {'A', kResFileInUse, Arg::Text},              // the files another program holds
    {'A', kResJournalFailed, Arg::Text},          // why the journal could not be written
    {'A', kResJournalConflict, Arg::Text},        // the journal the files no longer match
    {'A', kResHardLinkedGameFile, Arg::Text},     // the file with a second name
    {'A', kResSoldierBroughtBack, Arg::Texts},    // the soldier and his new base
    {'A', kResLimitCraftIncoming, Arg::NameAndThreeNumbers},  // room, count, on their way
    {'A', kResLimitPeopleIncoming, Arg::NameAndThreeNumbers},
    {'A', kResLimitAliensIncoming, Arg::NameAndThreeNumbers},
    {'A', kResCheckFileUnread, Arg::Texts},  // the file and what was not checked
    {'A', kResEditNotWritten, Arg::Text},    // the files an edit would need
    {'A', kResChangeSquare, Arg::Text},      // a square of a base's grid ("C4")
    {'A', kResChangeCount, Arg::Number},     // the values the changes window lists
    {'A', kResChangedByBoth, Arg::Text},     // a record the game and the player changed
    {'A', kResOtherGameMark, Arg::Text},     // the game a slot's files belong to
    {'A', kResOtherGameSlot, Arg::Texts},    // the slot folder, its files' game, the game chosen
    {'A', kResSearchProgress, Arg::Text},    // the folder being searched
    {'A', kResStatusUndone, Arg::Text},      // the step undone
    {'A', kResStatusRedone, Arg::Text},      // the step redone
    {'A', kResTftdLimitCraftBeyondHangars, Arg::NameAndNumbers},  // the limits in TFTD's words
    {'A', kResTftdLimitAliensBeyondContainment, Arg::NameAndNumbers},
    {'A', kResTftdLimitTraineesBeyondPsiLaboratories, Arg::NameAndNumbers},
    {'A', kResTftdLimitCraftIncoming, Arg::NameAndThreeNumbers},
    {'A', kResTftdLimitAliensIncoming, Arg::NameAndThreeNumbers},
    {'A', kResPartsNotEditable, Arg::Text},    // what missing files keep from editing
    {'A', kResControlNotEditable, Arg::Text},  // the files a control's edits would need
};

std::string ReadDataFile(const std::string& name) {
    std::ifstream in(std::string(VORLAN_DATA_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct EntryLine {
    int line;
    char letter;
    std::string_view key;
    std::string_view value;
};

// The lines the reader takes as entries (those with an '='), in file order.
std::vector<EntryLine> EntryLines(std::string_view content) {
    std::vector<EntryLine> out;
    int lineNumber = 0;
    while (!content.empty()) {
        const std::size_t end = content.find('\n');
        const std::string_view line = content.substr(0, end);
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
        ++lineNumber;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        out.push_back(
            {lineNumber, line.front(), line.substr(1, equals - 1), line.substr(equals + 1)});
    }
    return out;
}

// The conversion letters of a printf format, "%%" left out.
std::string Conversions(std::string_view format) {
    std::string out;
    for (std::size_t i = format.find('%'); i != std::string_view::npos; i = format.find('%', i)) {
        ++i;
        if (i < format.size() && format[i] == '%') {
            ++i;
            continue;
        }
        while (i < format.size() &&
               std::string_view("-+ 0#").find(format[i]) != std::string_view::npos)
            ++i;
        while (i < format.size() &&
               (std::isdigit(static_cast<unsigned char>(format[i])) || format[i] == '.'))
            ++i;
        out += i < format.size() ? format[i] : '\0';
    }
    return out;
}

class LanguageFileTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        content = ReadDataFile(GetParam());
        ParseLanguageText(tables, content);
    }

    std::string content;
    TextTables tables;
};

TEST_P(LanguageFileTest, EveryTableIsCompleteInOrderAndKeyedByPosition) {
    for (const auto& [letter, count] : kEntryCounts) {
        EXPECT_EQ(tables.ForLetter(letter)->count(), count) << "table " << letter;
    }

    std::map<char, int> next;
    std::string blocks;
    for (const EntryLine& entry : EntryLines(content)) {
        SCOPED_TRACE("line " + std::to_string(entry.line));
        if (kTableOrder.find(entry.letter) == std::string_view::npos) {
            ADD_FAILURE() << "no table reads this line";
            continue;
        }
        EXPECT_EQ(entry.key, std::to_string(next[entry.letter]++))
            << "key of a " << entry.letter << " line";
        EXPECT_FALSE(entry.value.empty());
        if (blocks.empty() || blocks.back() != entry.letter) blocks += entry.letter;
    }
    EXPECT_EQ(blocks, kTableOrder) << "each table's lines form one block, in the reader's order";
}

TEST_P(LanguageFileTest, FormatsHoldOnlyTheConversionsTheirCallersPass) {
    std::map<std::pair<char, int>, Arg> formats;
    for (const FormatEntry& format : kFormats) formats[{format.letter, format.number}] = format.arg;

    for (const char letter : kTableOrder) {
        for (const TTextTeil& entry : tables.ForLetter(letter)->entries) {
            SCOPED_TRACE(std::string(1, letter) + std::to_string(entry.number) + "=" + entry.text);
            const auto format = formats.find({letter, entry.number});
            if (format == formats.end()) {
                EXPECT_EQ(entry.text.find('%'), std::string::npos);
                continue;
            }
            const std::string conversions = Conversions(entry.text);
            const Arg arg = format->second;
            if (arg == Arg::Texts) {
                EXPECT_GE(conversions.size(), 1u);
                EXPECT_LE(conversions.size(), 3u);
                EXPECT_EQ(conversions.find_first_not_of('s'), std::string::npos);
                continue;
            }
            if (arg == Arg::TextsAndNumber) {
                ASSERT_EQ(conversions.size(), 3u);
                EXPECT_EQ(conversions.substr(0, 2), "ss");
                EXPECT_NE(std::string_view("diu").find(conversions[2]), std::string_view::npos);
                continue;
            }
            if (arg == Arg::NameAndNumbers || arg == Arg::NameAndThreeNumbers) {
                ASSERT_EQ(conversions.size(), arg == Arg::NameAndNumbers ? 3u : 4u);
                EXPECT_EQ(conversions[0], 's');
                EXPECT_EQ(conversions.find_first_not_of("diu", 1), std::string::npos);
                continue;
            }
            ASSERT_EQ(conversions.size(), arg == Arg::Range ? 2u : 1u);
            const std::string_view allowed = arg == Arg::Text ? "s" : "diu";
            for (const char conversion : conversions)
                EXPECT_NE(allowed.find(conversion), std::string_view::npos);
            if (arg == Arg::Texts) {
                const std::string formatted =
                    FormatText(entry.text, {std::string_view("Q7"), std::string_view("Z9")});
                EXPECT_NE(formatted.find("Z9"), std::string::npos);
                EXPECT_LT(formatted.find("Q7"), formatted.find("Z9"));
                continue;
            }
            if (arg == Arg::Range) {
                const std::string formatted =
                    FormatText(entry.text, {std::int64_t{-12}, std::int64_t{4711}});
                EXPECT_NE(formatted.find("4711"), std::string::npos);
                EXPECT_LT(formatted.find("-12"), formatted.find("4711"));
                continue;
            }
            const std::string formatted = arg == Arg::Text
                                              ? FormatText(entry.text, {std::string_view("Q7")})
                                              : FormatText(entry.text, {std::int64_t{4711}});
            EXPECT_NE(formatted.find(arg == Arg::Text ? "Q7" : "4711"), std::string::npos);
        }
    }
}

TEST_P(LanguageFileTest, TextsFitTheReaderAndWindows1252) {
    EXPECT_FALSE(content.starts_with("\xEF\xBB\xBF")) << "no byte order mark";
    ASSERT_TRUE(IsValidUtf8(content));
    const std::string windows = Utf8ToWindows1252(content);
    EXPECT_EQ(Windows1252ToUtf8(windows), content) << "a character Windows-1252 cannot hold";
    for (const char c : windows) {
        EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20)
            << "control character " << int{c};
    }
    for (const EntryLine& entry : EntryLines(content)) {
        EXPECT_LE(Utf8ToWindows1252(entry.value).size(), kMaxTextLength) << "line " << entry.line;
    }

    TextTables fromWindows;
    ParseLanguageText(fromWindows, windows);
    for (const char letter : kTableOrder) {
        const TText& utf8 = *tables.ForLetter(letter);
        const TText& converted = *fromWindows.ForLetter(letter);
        ASSERT_EQ(utf8.count(), converted.count()) << letter;
        for (std::size_t i = 0; i < utf8.entries.size(); ++i) {
            EXPECT_EQ(utf8.entries[i].text, converted.entries[i].text) << letter << i;
        }
    }
}

// The same message reports a file that cannot be read at a load and one that cannot be opened
// for writing at a save, so it must not speak of reading.
TEST_P(LanguageFileTest, AFileThatCannotBeWrittenIsReportedAsNotOpened) {
    const std::map<std::string, std::string> expected = {
        {"Language.txt",
         "Die Datei LIGLOB.DAT konnte nicht ge\xF6"
         "ffnet werden."},
        {"English.txt", "The file LIGLOB.DAT could not be opened."}};
    testing::SessionFixture f;
    f.tables = tables;
    f.session.BindGame(0, f.tables);
    const auto folder = f.AddSlot(testing::SlotDescription{});
    f.session.OpenSaveSlot(1);
    f.TakeMessages();
    // A folder in the file's place cannot be opened for writing, not even by root.
    std::filesystem::remove(folder / "LIGLOB.DAT");
    std::filesystem::create_directory(folder / "LIGLOB.DAT");
    VOk(f.session, "5000");
    // The changed file is seen first; saving anyway reaches the write.
    f.dialogs.asks = {1};
    f.session.SaveAllFiles();
    const std::vector<std::string> shown = f.TakeMessages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), expected.at(GetParam()));
}

TEST_P(LanguageFileTest, StandardDialogsSpeakTheFilesLanguage) {
    const std::map<std::string, std::string> expected = {{"Language.txt", "de"},
                                                         {"English.txt", ""}};
    EXPECT_EQ(DialogLanguage(tables), expected.at(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(
    ShippedFiles, LanguageFileTest, ::testing::Values("Language.txt", "English.txt"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        return std::string(info.param).substr(0, std::string(info.param).find('.'));
    });

}  // namespace
}  // namespace vorlan
