/*
 * Runs the command-line front end. RunCli picks a command by its first argument and answers help
 * and version itself. It hands "diff", "slots", "check", the slot commands "dump", "resave" and
 * "apply", and the backup commands to their own functions. Slot commands take their flags out of
 * the argument list, tell the game from the files' sizes or --game, and open a Session as the
 * editor's slot button does. The load's dialog messages are held in a string stream until it is
 * clear something was read. "apply" checks the save before and after the patch, reports refusals
 * and new findings, and saves only a changed slot.
 */
#include "cli/cli.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "checks/finding_place.h"
#include "checks/save_check.h"
#include "cli/apply.h"
#include "cli/console_dialogs.h"
#include "cli/diff.h"
#include "cli/dump.h"
#include "platform/file_system.h"
#include "session/backup.h"
#include "session/file_reason.h"
#include "session/restore_journal.h"
#include "session/session.h"
#include "session/slot_images.h"
#include "session/slot_lock.h"
#include "session/slots.h"
#include "steps/file_table.h"
#include "text/encoding.h"
#include "util/paths.h"

namespace vorlan {

namespace {

// Nesting deeper than the dump's own few levels is no patch of it.
constexpr int kMaxPatchDepth = 64;

// The general usage goes to the error stream on a missing or unknown command and to the output on
// --help. Each text below is printed on its command's --help and on arguments that command cannot
// parse.
constexpr const char* kUsage =
    "usage: vorlan-cli COMMAND ...\n"
    "  slots GAMEFOLDER                      the ten slots of a game folder with their names\n"
    "  dump SLOTFOLDER [--game ufo|tftd]     everything the editor reads from a slot, as JSON\n"
    "  resave SLOTFOLDER [--game ufo|tftd] [--no-backup]\n"
    "                                        load and save a slot as the editor does\n"
    "  apply SLOTFOLDER [--game ufo|tftd] PATCH.json|- [--dry-run] [--no-backup]\n"
    "                                        edit a slot from a JSON merge patch on the dump\n"
    "  check SLOTFOLDER [--game ufo|tftd] [--json]\n"
    "                                        broken links and the games' limits in a slot\n"
    "  diff SLOTFOLDER OTHERSLOTFOLDER|--backup NAME --game ufo|tftd [--json|--patch]\n"
    "                                        the values a tab edits that differ between two slots\n"
    "  backup SLOTFOLDER [--game ufo|tftd]   back the slot up now\n"
    "  backups SLOTFOLDER [--game ufo|tftd]  the slot's backups, newest first\n"
    "  restore SLOTFOLDER NAME [--game ufo|tftd]\n"
    "                                        write a backup back into the slot\n"
    "  --version                             the program's version\n"
    "Without --game a command tells the game by the sizes of the slot's files and says which it\n"
    "took; a slot whose files belong to the other game than --game names is refused.\n"
    "Each command takes --help. Exit codes: 0 done, 1 the save or a check failed (diff: the\n"
    "slots differ), 2 bad arguments, a slot of the other game or a patch that cannot be applied.\n";

constexpr const char* kCheckHelp =
    "usage: vorlan-cli check SLOTFOLDER [--game ufo|tftd] [--json]\n"
    "Reads the slot as opening it in the editor does and lists what the game may stumble over:\n"
    "ties between the files that do not hold (a soldier in transfer that no transfer delivers,\n"
    "...) and what goes beyond the games' limits per base (craft beyond the hangars, people\n"
    "beyond the living quarters, projects on topics that cannot be researched, ...). One finding\n"
    "a line in the language file's language, or with --json as JSON. Exit codes: 0 nothing\n"
    "found, 1 findings, 2 bad arguments, a slot of the other game or no game files in the\n"
    "folder.\n";

constexpr const char* kSlotsHelp =
    "usage: vorlan-cli slots GAMEFOLDER\n"
    "Lists slots 1 to 10 of the game folder, one line each: the number, a tab and the save's\n"
    "name. A slot that cannot be opened shows the unknown-slot text.\n";

constexpr const char* kDumpHelp =
    "usage: vorlan-cli dump SLOTFOLDER [--game ufo|tftd]\n"
    "Reads the slot's sixteen files as opening the slot in the editor does and prints what was\n"
    "read as JSON (texts in UTF-8). Messages of the load go to the error stream.\n";

constexpr const char* kResaveHelp =
    "usage: vorlan-cli resave SLOTFOLDER [--game ufo|tftd] [--no-backup]\n"
    "Opens the slot and saves it as \"&Speichern\" does, with every tab the load left visible.\n"
    "A save that writes anything backs the slot up first, as the editor does, unless\n"
    "--no-backup is given. The save's result goes to the error stream; the exit code is 1 when\n"
    "the save failed.\n";

constexpr const char* kApplyHelp =
    "usage: vorlan-cli apply SLOTFOLDER [--game ufo|tftd] PATCH.json|- [--dry-run] [--no-backup]\n"
    "Applies a JSON merge patch (RFC 7396) on the document \"dump\" prints, read from the file "
    "or,\n"
    "with -, from standard input. Only the values present in the patch change, each through the\n"
    "same edit as the tab's \"Übernehmen\", with its limits; a value taken otherwise than given "
    "is\n"
    "reported on the error stream. Arrays are given whole, as the dump prints them, or as an "
    "object\n"
    "keyed by position: {\"soldiers\": {\"3\": {\"rank\": 5}}} patches the fourth soldier.\n"
    "A value equal to the dump's is no change under any key. A changed value that no tab edits,\n"
    "that moves things between bases (a soldier's, craft's or alien's base, transfers), of "
    "another\n"
    "JSON type, or a key or position the dump lacks is refused with its key path; then nothing is\n"
    "written and the exit code is 2. Otherwise the slot is saved as \"&Speichern\" does, backed "
    "up\n"
    "first unless --no-backup is given; the exit code is 1 when the save failed. --dry-run\n"
    "prints the document as it would be after the patch and writes nothing. What the patch\n"
    "brings in that \"check\" finds is reported on the error stream; it is not refused.\n";

constexpr const char* kBackupHelp =
    "usage: vorlan-cli backup SLOTFOLDER [--game ufo|tftd]\n"
    "Copies every file of the slot folder into a new backup folder and prints its name. Backups\n"
    "go where BACKUPDIR of Vorlan.cfg in the working folder says (in BACKUPDIR/UFO or /TFTD, a\n"
    "folder for the installation, then one for the slot), else into Vorlan-Sicherungen beside\n"
    "the slot folders; the oldest backup of a slot and the newest nine are kept. The game is\n"
    "told by the sizes of the slot's files unless --game names it.\n";

constexpr const char* kBackupsHelp =
    "usage: vorlan-cli backups SLOTFOLDER [--game ufo|tftd]\n"
    "Lists the slot's backups, one name a line, newest first.\n";

constexpr const char* kRestoreHelp =
    "usage: vorlan-cli restore SLOTFOLDER NAME [--game ufo|tftd]\n"
    "Backs the slot's present state up, then puts the game files of the backup NAME back into\n"
    "the slot, all or nothing, and prints the name of the backup of the state before. A backup\n"
    "that lacks a game file the slot holds, or holds one of a size the game does not use, is\n"
    "refused. While another Vorlan writes into the slot, the restore waits a moment, then\n"
    "stops with exit code 1; so does a restore during which the slot changed.\n";

// A help flag anywhere among the arguments counts, even after others.
bool WantsHelp(std::span<const std::string> args) {
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h") return true;
    return false;
}

// Takes the flag out of the arguments; whether it was there.
bool TakeFlag(std::vector<std::string>& args, const std::string& flag) {
    // Only the first occurrence is removed. A repeated flag stays in the arguments, where it makes
    // the argument count check fail.
    const auto found = std::find(args.begin(), args.end(), flag);
    if (found == args.end()) return false;
    args.erase(found);
    return true;
}

// The slot folder and the game of "dump", "resave", "apply" and "check".
struct SlotArguments {
    std::string folder;
    // 0 for ufo and 1 for tftd, as TakeGame sets it.
    int gameKind = 0;
};

// The value of --game, taken out of the arguments: nothing when it is not given; false when it
// names no game.
bool TakeGame(std::vector<std::string>& args, std::optional<int>& game) {
    // A missing flag is no error, so it returns true and leaves `game` untouched. A "--game"
    // without a following "ufo" or "tftd" returns false and leaves the arguments as they were. On
    // success both the flag and its value are erased, so the remaining count can be checked.
    const auto flag = std::find(args.begin(), args.end(), "--game");
    if (flag == args.end()) return true;
    const auto value = flag + 1;
    if (value == args.end() || (*value != "ufo" && *value != "tftd")) return false;
    game = *value == "ufo" ? 0 : 1;
    args.erase(flag, value + 1);
    return true;
}

// The game of a slot folder: the one given, which must be the game the files' sizes tell, or
// else the one they tell, which is then named. Nothing after a message (exit code 2) when the
// files belong to the other game or tell none and none was given.
std::optional<int> SlotGame(const std::string& folder, std::optional<int> given,
                            std::ostream& err) {
    // Indexed by game number, so 0 prints "ufo" and 1 prints "tftd".
    static constexpr const char* kGameArgument[] = {"ufo", "tftd"};
    const std::optional<int> told = GameOfFolder(WithTrailingSeparator(folder));
    // A given game that the sizes contradict is refused, while a given game the sizes cannot
    // confirm is accepted as it is.
    if (given && told && *given != *told) {
        err << "the files in " << folder << " belong to " << kGameArgument[*told] << ", not to "
            << kGameArgument[*given] << '\n';
        return std::nullopt;
    }
    if (given) return given;
    if (!told) {
        err << "cannot tell the game by the sizes of the slot's files; give --game ufo|tftd: "
            << folder << '\n';
        return std::nullopt;
    }
    // Names the game it took on the error stream, so the output stays free for dump's JSON.
    err << "game: " << kGameArgument[*told] << " (told by the sizes of the slot's files)\n";
    return told;
}

// The slot folder and --game (which may be left out) as the only arguments left.
bool ParseSlotArguments(std::vector<std::string>& args, std::optional<int>& game) {
    // TakeGame runs first so that "--game ufo" is not counted; exactly the folder must remain.
    return TakeGame(args, game) && args.size() == 1;
}

// Opens the slot as the editor's slot button does, without the question (nothing is modified).
void Load(Session& session, const SlotArguments& slot, const TextTables& tables) {
    // The game is bound before the folder is set and the files are read. A slot whose interrupted
    // writes cannot be settled is opened read-only. All tabs are made visible before the load, and
    // resave later saves with those the load left visible.
    session.BindGame(slot.gameKind, tables);
    session.SlotFolder = WithTrailingSeparator(slot.folder);
    session.ReadOnly = !session.SettleInterruptedWrites();
    session.SetSessionTabsVisible(true);
    session.LoadAllFiles();
}

// Whether any of the sixteen game files is in the folder.
bool SizesInFolderHoldAny(const std::string& folder) {
    // True as soon as one of the sixteen sizes is present, whatever game it belongs to.
    const SlotSizes sizes = SizesInFolder(WithTrailingSeparator(folder));
    return std::any_of(sizes.begin(), sizes.end(),
                       [](const auto& size) { return size.has_value(); });
}

// A slot none of whose files could be read holds nothing to show or to save.
bool NothingRead(const Session& session, const std::string& folder, std::ostream& err) {
    // One readable file is enough for the slot to count. Only when all sixteen failed is the
    // single message written.
    if (std::any_of(session.FileOk.begin(), session.FileOk.end(), [](bool ok) { return ok; }))
        return false;
    err << "no game files in the slot folder: " << folder << '\n';
    return true;
}

int Slots(std::span<const std::string> args, std::ostream& out, std::ostream& err,
          const TextTables& tables) {
    if (args.size() != 1) {
        err << kSlotsHelp;
        return 2;
    }
    // An empty argument skips the folder check and reaches ScanSlots as it is, without a separator
    // added.
    if (!args[0].empty() && !FolderExists(args[0])) {
        err << "not a folder: " << args[0] << '\n';
        return 1;
    }
    const std::string folder = args[0].empty() ? args[0] : WithTrailingSeparator(args[0]);
    const auto slots = ScanSlots(folder, tables.Res);
    // Slots are numbered from 1, and their names are converted to UTF-8 for output.
    for (std::size_t i = 0; i < slots.size(); ++i)
        out << i + 1 << '\t' << Windows1252ToUtf8(slots[i].name) << '\n';
    return 0;
}

// The patch of "apply" from its file or standard input; nothing after a message when it cannot
// be read or is no JSON.
std::optional<nlohmann::ordered_json> ReadPatch(const std::string& name, std::istream& in,
                                                std::ostream& err) {
    // The file is opened only for a name other than "-", which reads standard input instead.
    std::ifstream file;
    if (name != "-") {
        file.open(sys::PathOf(name), std::ios::binary);
        if (!file) {
            err << "cannot read the patch: " << name << '\n';
            return std::nullopt;
        }
    }
    // Deeper values are discarded as they are read, so that a patch nested thousands of levels
    // deep never becomes a document whose handling could exhaust the stack.
    bool tooDeep = false;
    // Returning false from the callback discards the value at that depth, and the flag records it.
    // For example, a value at depth 65 sets tooDeep and is dropped.
    const nlohmann::ordered_json::parser_callback_t limit =
        [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::ordered_json&) {
            if (depth > kMaxPatchDepth) tooDeep = true;
            return depth <= kMaxPatchDepth;
        };
    // With exceptions off, a syntax error yields a discarded value instead of throwing. The depth
    // test comes first, so a too-deep patch gets its own message.
    auto patch = nlohmann::ordered_json::parse(name == "-" ? in : file, limit, false);
    if (tooDeep) {
        err << "the patch is nested deeper than " << kMaxPatchDepth << " levels: " << name << '\n';
        return std::nullopt;
    }
    if (patch.is_discarded()) {
        err << "the patch is no JSON: " << name << '\n';
        return std::nullopt;
    }
    return patch;
}

// The names `dump` gives the lists these records are in.
std::string_view LinkRecordKindName(LinkRecordKind kind) {
    // These names are the ones the JSON findings carry in each record's "kind".
    switch (kind) {
        case LinkRecordKind::Soldier:
            return "soldier";
        case LinkRecordKind::Craft:
            return "craft";
        case LinkRecordKind::Alien:
            return "alien";
        case LinkRecordKind::Transfer:
            return "transfer";
        case LinkRecordKind::Location:
            return "location";
    }
    // A kind not listed above gives an empty name.
    return "";
}

FindingTables TablesOf(const Session& session) {
    return {*session.ResTable, *session.DataTable, session.GameKind};
}

// Builds one list from three kinds of findings, each with its text in UTF-8. Unread files carry
// the file's name. Broken links carry their rule, their base (null when the place has none) and
// the records involved. Limits carry fields that depend on their rule.
nlohmann::ordered_json FindingsJson(const Session& session, const SaveFindings& findings) {
    const TSpielDaten& data = session.CurrentData;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const UnreadFile& unread : findings.unread) {
        list.push_back({{"kind", "unread"},
                        {"file", kGameFileNames[static_cast<std::size_t>(unread.file)]},
                        {"text", Windows1252ToUtf8(UnreadFileText(*session.ResTable, unread))}});
    }
    for (const BrokenLink& link : findings.links) {
        const FindingPlace place = PlaceOf(data, link);
        nlohmann::ordered_json records = nlohmann::ordered_json::array();
        for (const LinkRecord& record : link.records) {
            records.push_back(
                {{"kind", LinkRecordKindName(record.kind)}, {"index", record.number}});
        }
        list.push_back(
            {{"kind", "link"},
             {"rule", LinkRuleName(link.rule)},
             {"base", place.base == kNoFindingBase ? nlohmann::ordered_json()
                                                   : nlohmann::ordered_json(place.base)},
             {"records", records},
             {"text", Windows1252ToUtf8(BrokenLinkText(*session.ResTable, data, link))}});
    }
    for (const LimitFinding& limit : findings.limits) {
        nlohmann::ordered_json entry = {
            {"kind", "limit"}, {"rule", LimitRuleName(limit.rule)}, {"base", limit.base}};
        // Negative stores carry the entry and the quantity, project findings the topic, and every
        // other limit its count, limit and incoming number.
        if (limit.rule == LimitRule::NegativeStores) {
            entry["entry"] = limit.subject;
            entry["quantity"] = limit.count;
        } else if (limit.rule == LimitRule::ProjectNotResearchable ||
                   limit.rule == LimitRule::ProjectAlreadyResearched) {
            entry["topic"] = limit.subject;
        } else {
            entry["count"] = limit.count;
            entry["limit"] = limit.limit;
            entry["incoming"] = limit.incoming;
        }
        entry["text"] = Windows1252ToUtf8(LimitFindingText(TablesOf(session), data, limit));
        list.push_back(entry);
    }
    return {{"findings", list}};
}

int Check(std::span<const std::string> given, std::ostream& out, std::ostream& err,
          const TextTables& tables) {
    // The arguments are copied so flags can be removed. --json is taken first, so only the folder
    // and --game remain for ParseSlotArguments.
    std::vector<std::string> args(given.begin(), given.end());
    const bool json = TakeFlag(args, "--json");
    std::optional<int> game;
    if (!ParseSlotArguments(args, game)) {
        err << kCheckHelp;
        return 2;
    }
    // Unlike the slot commands, a missing folder here is exit code 2, as kCheckHelp lists it.
    if (!FolderExists(args[0])) {
        err << "not a folder: " << args[0] << '\n';
        return 2;
    }
    // A folder without game files tells no game: it gets the one line below, whatever the game.
    const bool anyFile = SizesInFolderHoldAny(args[0]);
    // SlotGame is asked only for a folder holding files. An empty folder loads with game 0 and is
    // then reported by NothingRead.
    if (anyFile) game = SlotGame(args[0], game, err);
    if (anyFile && !game) return 2;
    // The load's messages wait, as with the other commands: an empty or unreadable slot gets one
    // line instead of one for each of its sixteen files.
    std::ostringstream loadMessages;
    ConsoleDialogs dialogs(loadMessages);
    Session session(dialogs, kFileSteps);
    Load(session, {args[0], game.value_or(0)}, tables);
    // Exit code 1 means findings; a folder without a save has none to report.
    if (NothingRead(session, args[0], err)) return 2;
    err << loadMessages.str();
    const SaveFindings findings = CheckSave(session.CurrentData, session.GameKind, session.FileOk);
    if (json) {
        out << FindingsJson(session, findings).dump(2) << '\n';
    } else {
        for (const std::string& text :
             FindingTexts(TablesOf(session), session.CurrentData, findings))
            out << Windows1252ToUtf8(text) << '\n';
    }
    // Only an empty set of findings gives 0.
    return findings.Empty() ? 0 : 1;
}

int SlotCommand(const std::string& command, const char* help, std::span<const std::string> given,
                std::ostream& out, std::ostream& err, std::istream& in, const TextTables& tables,
                const std::string& backupDir) {
    std::vector<std::string> args(given.begin(), given.end());
    // Every command here except "dump" saves, so only the saving commands take --no-backup. For
    // "dump" the flag stays in the arguments and fails the count check, which prints the help.
    const bool saves = command != "dump";
    const bool backup = !(saves && TakeFlag(args, "--no-backup"));
    // --dry-run is taken only for "apply"; for the others it remains and fails the count check in
    // the same way.
    const bool dryRun = command == "apply" && TakeFlag(args, "--dry-run");
    // --game first: the patch is the last argument of the others.
    std::optional<int> game;
    const bool gameRead = TakeGame(args, game);
    std::string patchName;
    // Once the flags are out, the patch name is the last argument. With only the folder given, the
    // folder is taken as the patch and the now empty list fails the check below.
    if (command == "apply" && !args.empty()) {
        patchName = args.back();
        args.pop_back();
    }
    if (!gameRead || !ParseSlotArguments(args, game) || (command == "apply" && patchName.empty())) {
        err << help;
        return 2;
    }
    std::optional<nlohmann::ordered_json> patch;
    // The patch is read and parsed before the slot is touched, so a bad patch exits 2 without
    // loading anything.
    if (command == "apply" && !(patch = ReadPatch(patchName, in, err))) return 2;
    if (!FolderExists(args[0])) {
        err << "not a folder: " << args[0] << '\n';
        // For these commands a missing folder gives 1.
        return 1;
    }
    const bool anyFile = SizesInFolderHoldAny(args[0]);
    if (anyFile) game = SlotGame(args[0], game, err);
    if (anyFile && !game) return 2;
    const SlotArguments slot{args[0], game.value_or(0)};
    // The load's messages wait: a folder none of whose files could be read gets one line
    // instead of one for each of its sixteen files and that line.
    std::ostringstream loadMessages;
    ConsoleDialogs dialogs(loadMessages);
    Session session(dialogs, kFileSteps);
    // The backup settings are set before the load so that the later SaveClick uses them.
    session.BackupDir = backupDir;
    session.BackupBeforeSave = backup;
    Load(session, slot, tables);
    // Here a folder with nothing readable exits 1, with that single line instead of the held
    // messages.
    if (NothingRead(session, slot.folder, err)) return 1;
    err << loadMessages.str();
    // From here on, dialog messages such as the save's go straight to the error stream.
    dialogs.SetStream(err);
    if (command == "dump") {
        out << DumpSession(session).dump(2) << '\n';
        return 0;
    }
    if (command == "apply") {
        // Findings are recorded before the patch, so that NewFindings later reports only those the
        // patch brings in.
        const SaveFindings before =
            CheckSave(session.CurrentData, session.GameKind, session.FileOk);
        const PatchOutcome outcome = ApplyPatch(session, *patch);
        for (const std::string& refusal : outcome.refused) err << refusal << '\n';
        // Any refusal ends here with 2, before adjustments or findings are printed; ApplyPatch has
        // then changed nothing.
        if (!outcome.refused.empty()) return 2;
        for (const std::string& adjusted : outcome.adjusted) err << adjusted << '\n';
        // Players bend the games' rules on purpose: what the patch brings in is named, not refused.
        const SaveFindings created =
            NewFindings(before, CheckSave(session.CurrentData, session.GameKind, session.FileOk));
        for (const std::string& text :
             FindingTexts(TablesOf(session), session.CurrentData, created))
            err << "check: " << Windows1252ToUtf8(text) << '\n';
        // A dry run prints the patched document and returns before SaveClick, so nothing is
        // written and no backup is made.
        if (dryRun) {
            out << DumpSession(session).dump(2) << '\n';
            return 0;
        }
        // Nothing changed: nothing to save, and no backup of an untouched slot either.
        if (!outcome.changed) return 0;
    }
    // Reached by "resave" every time and by "apply" only with a change; SaveOk decides the exit
    // code.
    session.SaveClick();
    return session.SaveOk ? 0 : 1;
}

// Prints what a backup or a restore came to; the exit code.
int Report(const std::string& command, const BackupResult& result, std::ostream& out,
           std::ostream& err) {
    // A name is printed whenever the result carries one, even when the operation failed.
    if (!result.name.empty()) out << result.name << '\n';
    if (!result.ok) err << command << " failed: " << Windows1252ToUtf8(result.error) << '\n';
    return result.ok ? 0 : 1;
}

// "backup", "backups" and "restore".
int BackupCommand(const std::string& command, const char* help, std::span<const std::string> given,
                  std::ostream& out, std::ostream& err, const TextTables& tables,
                  const std::string& backupDir) {
    std::vector<std::string> args(given.begin(), given.end());
    std::optional<int> game;
    // "restore" needs the folder and the backup name; "backup" and "backups" need the folder
    // alone.
    if (!TakeGame(args, game) || args.size() != (command == "restore" ? 2u : 1u)) {
        err << help;
        return 2;
    }
    if (!FolderExists(args[0])) {
        err << "not a folder: " << args[0] << '\n';
        return 1;
    }
    // Unlike the slot commands, SlotGame is asked even for a folder without game files, so such a
    // folder given without --game exits 2.
    game = SlotGame(args[0], game, err);
    if (!game) return 2;
    const SlotBackups backups(backupDir, args[0], *game, tables.Res);
    if (command == "backups") {
        for (const BackupEntry& entry : backups.List()) out << entry.name << '\n';
        return 0;
    }
    if (command == "backup") {
        // A copy made while another Vorlan writes could hold half of its work: the backup waits
        // for the slot's lock, and settles what a stopped writer left before copying.
        int busy = 0;
        // When the lock is not held, LockSlot leaves the reason in `busy`. EBUSY gets the
        // slot-busy text, and any other value gets the file-failure text.
        const sys::FileLock lock = LockSlot(args[0], busy);
        if (!lock.Held()) {
            err << "backup failed: "
                << Windows1252ToUtf8(busy == EBUSY ? GetTextFmt(tables.Res, kResSlotBusy, args[0])
                                                   : FileFailure(tables.Res, args[0], busy))
                << '\n';
            return 1;
        }
        // Settles a restore that a stopped writer left half done, while the lock is held, so the
        // copy starts from a settled state.
        CompleteInterruptedRestore(WithTrailingSeparator(args[0]));
        return Report(command, backups.Make(BackupClock::now()), out, err);
    }
    // Restore backs up the present state and returns that backup's name, which Report prints.
    return Report(command, backups.Restore(args[1], BackupClock::now()), out, err);
}

}  // namespace

int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           const TextTables& tables, const std::string& backupDir, std::istream& in) {
    // With no arguments the usage goes to the error stream with exit code 2, whereas --help prints
    // it to the output with 0.
    if (args.empty()) {
        err << kUsage;
        return 2;
    }
    const std::string& command = args[0];
    const auto rest = args.subspan(1);
    if (command == "--help" || command == "-h") {
        out << kUsage;
        return 0;
    }
    if (command == "--version") {
        out << "vorlan-cli " << VORLAN_VERSION << '\n';
        return 0;
    }
    // "diff" answers its own --help.
    if (command == "diff") return Diff(rest, out, err, tables, backupDir);
    // Maps each command to its help text, with nullptr marking an unknown command.
    const char* help = command == "slots"     ? kSlotsHelp
                       : command == "dump"    ? kDumpHelp
                       : command == "resave"  ? kResaveHelp
                       : command == "apply"   ? kApplyHelp
                       : command == "check"   ? kCheckHelp
                       : command == "backup"  ? kBackupHelp
                       : command == "backups" ? kBackupsHelp
                       : command == "restore" ? kRestoreHelp
                                              : nullptr;
    if (help == nullptr) {
        err << "unknown command: " << command << '\n' << kUsage;
        return 2;
    }
    if (WantsHelp(rest)) {
        out << help;
        return 0;
    }
    // What falls through to BackupCommand is "backup", "backups" or "restore", the only names left
    // with a help text.
    if (command == "slots") return Slots(rest, out, err, tables);
    if (command == "check") return Check(rest, out, err, tables);
    if (command == "dump" || command == "resave" || command == "apply")
        return SlotCommand(command, help, rest, out, err, in, tables, backupDir);
    return BackupCommand(command, help, rest, out, err, tables, backupDir);
}

}  // namespace vorlan
