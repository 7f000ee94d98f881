/*
 * Implements the diff command. It parses the arguments, resolves a named backup to its folder,
 * loads both slots into sessions as the editor would, and compares their current data with
 * CompareData. The changes are printed in one of three forms: as text lines through ChangeLine, as
 * a JSON list with values taken from each slot's dump, or as a merge patch built from the second
 * slot's dump. The first slot is settled like a normal opening. The second is settled only when it
 * is a slot and not a backup.
 */
#include "cli/diff.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>

#include "cli/apply.h"
#include "cli/console_dialogs.h"
#include "cli/dump.h"
#include "platform/file_system.h"
#include "session/backup.h"
#include "session/session.h"
#include "steps/file_table.h"
#include "text/encoding.h"
#include "util/paths.h"

namespace vorlan {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kDiffHelp =
    "usage: vorlan-cli diff SLOTFOLDER (OTHERSLOTFOLDER | --backup NAME) --game ufo|tftd\n"
    "                       [--json | --patch]\n"
    "Reads both slots as opening them in the editor does (or the slot and its backup NAME, as\n"
    "\"backups\" lists them) and prints every value a tab edits that differs, one line each in\n"
    "the language file's language: tab, record, field, the first slot's value and the second's.\n"
    "--json prints them as JSON with their places in the dump. --patch prints the JSON merge\n"
    "patch that \"apply\" takes to make the first slot's values equal to the second's; what apply\n"
    "does not change (bases of soldiers, craft and aliens, transfers, records added or removed)\n"
    "is left out of it. Exit codes: 0 equal, 1 different, 2 bad arguments or a slot that cannot\n"
    "be read.\n";

// The parsed diff arguments. other is the second slot folder, or the backup's name when backup is
// set. gameKind is 0 for ufo and 1 for tftd.
struct DiffArguments {
    std::string folder;
    std::string other;
    bool backup = false;
    int gameKind = 0;
    bool json = false;
    bool patch = false;
};

// Flags are removed from a copy of the arguments wherever they stand, so only the positional
// folders remain; for example "A --game ufo B --json" leaves A and B.
std::optional<DiffArguments> ParseDiffArguments(std::span<const std::string> given) {
    std::vector<std::string> args(given.begin(), given.end());
    DiffArguments parsed;
    const auto take = [&args](const std::string& flag) {
        const auto found = std::find(args.begin(), args.end(), flag);
        if (found == args.end()) return false;
        args.erase(found);
        return true;
    };
    const auto takeValue = [&args](const std::string& flag) -> std::optional<std::string> {
        const auto found = std::find(args.begin(), args.end(), flag);
        // A flag given as the last argument has no value and counts as absent.
        if (found == args.end() || found + 1 == args.end()) return std::nullopt;
        std::string value = *(found + 1);
        args.erase(found, found + 2);
        return value;
    };
    parsed.json = take("--json");
    parsed.patch = take("--patch");
    const auto game = takeValue("--game");
    // --json and --patch exclude each other, and a missing or unknown game rejects the whole line.
    if (!game || (*game != "ufo" && *game != "tftd") || (parsed.json && parsed.patch))
        return std::nullopt;
    parsed.gameKind = *game == "ufo" ? 0 : 1;
    if (const auto name = takeValue("--backup")) {
        parsed.backup = true;
        parsed.other = *name;
        // With a backup, only the slot folder may remain; without one, exactly two folders must
        // remain.
        if (args.size() != 1) return std::nullopt;
    } else {
        if (args.size() != 2) return std::nullopt;
        parsed.other = args[1];
    }
    parsed.folder = args[0];
    return parsed;
}

// A slot read as the editor opens it; nothing after a message when no game file could be read.
std::unique_ptr<Session> LoadSlot(ConsoleDialogs& dialogs, const std::string& folder, int gameKind,
                                  const TextTables& tables, bool settle, std::ostream& err) {
    if (!FolderExists(folder)) {
        err << "not a folder: " << folder << '\n';
        return nullptr;
    }
    auto session = std::make_unique<Session>(dialogs, kFileSteps);
    session->BindGame(gameKind, tables);
    session->SlotFolder = WithTrailingSeparator(folder);
    // A backup is only read; the slot itself is settled as every opening does.
    if (settle) session->ReadOnly = !session->SettleInterruptedWrites();
    session->SetSessionTabsVisible(true);
    session->LoadAllFiles();
    // A slot counts as readable when at least one game file loaded, so a partly readable slot is
    // still compared.
    if (std::none_of(session->FileOk.begin(), session->FileOk.end(), [](bool ok) { return ok; })) {
        err << "no game files in the slot folder: " << folder << '\n';
        return nullptr;
    }
    return session;
}

// The backup folder of the slot by the backup's name.
std::optional<std::string> BackupFolder(const DiffArguments& args, const TextTables& tables,
                                        const std::string& backupDir, std::ostream& err) {
    // Searches the slot's backups by exact name, and the first entry with that name wins.
    const SlotBackups backups(backupDir, args.folder, args.gameKind, tables.Res);
    for (const BackupEntry& entry : backups.List())
        if (entry.name == args.other) return entry.folder;
    err << "no such backup of the slot: " << args.other << '\n';
    return std::nullopt;
}

// "soldiers[3].stats[4]" as the keys of a merge patch: soldiers, 3, stats, 4.
std::vector<std::string> KeysOf(const std::string& path) {
    std::vector<std::string> keys;
    std::string key;
    for (const char c : path) {
        // Each separator ends a key and empty keys are dropped, so "a[3].b" gives a, 3, b with no
        // empty key between "]" and ".".
        if (c == '.' || c == '[' || c == ']') {
            if (!key.empty()) keys.push_back(key);
            key.clear();
        } else {
            key += c;
        }
    }
    if (!key.empty()) keys.push_back(key);
    return keys;
}

const Json& At(const Json& dump, const std::string& path) {
    const Json* at = &dump;
    for (const std::string& key : KeysOf(path))
        at = at->is_array() ? &at->at(std::stoul(key)) : &at->at(key);
    return *at;
}

std::string_view KindName(ChangeKind kind) {
    switch (kind) {
        case ChangeKind::Added:
            return "added";
        case ChangeKind::Removed:
            return "removed";
        case ChangeKind::Changed:
            break;
    }
    return "changed";
}

Json ChangesJson(const std::vector<DataChange>& changes, const NameTables& names,
                 const Json& dumpBefore, const Json& dumpAfter) {
    Json list = Json::array();
    for (const DataChange& change : changes) {
        const ChangeTexts texts = TextsOf(names, change);
        Json entry = {{"kind", KindName(change.kind)},
                      {"tab", Windows1252ToUtf8(texts.tab)},
                      {"record", change.record},
                      {"recordName", Windows1252ToUtf8(texts.record)}};
        // Only a changed field has a value on both sides. An added record exists only in the
        // second dump and a removed one only in the first, so only its path there is given.
        if (change.kind == ChangeKind::Changed) {
            entry["field"] = Windows1252ToUtf8(texts.field);
            entry["path"] = change.path;
            entry["before"] = At(dumpBefore, change.path);
            entry["after"] = At(dumpAfter, change.afterPath);
            entry["beforeText"] = Windows1252ToUtf8(texts.before);
            entry["afterText"] = Windows1252ToUtf8(texts.after);
        } else {
            entry["path"] = change.kind == ChangeKind::Added ? change.afterPath : change.path;
        }
        list.push_back(entry);
    }
    return {{"changes", list}};
}

}  // namespace

Json PatchOf(const std::vector<DataChange>& changes, const Json& dumpAfter) {
    Json patch = Json::object();
    for (const DataChange& change : changes) {
        // Added and removed records, and paths that Patchable rejects, are skipped, so the patch
        // holds only values that apply can write.
        if (change.kind != ChangeKind::Changed || !Patchable(change.path)) continue;
        // Positions become object keys: a patch keyed by position leaves the rest of a list.
        Json* at = &patch;
        // operator[] creates each missing level, so changes that share a prefix, such as
        // soldiers.3.stats.4 and soldiers.3.stats.5, merge into one nested object.
        for (const std::string& key : KeysOf(change.path)) at = &(*at)[key];
        *at = At(dumpAfter, change.afterPath);
    }
    return patch;
}

int Diff(std::span<const std::string> given, std::ostream& out, std::ostream& err,
         const TextTables& tables, const std::string& backupDir) {
    // Help is checked before parsing, so --help anywhere prints the usage and returns 0, even
    // among invalid arguments.
    for (const std::string& arg : given) {
        if (arg == "--help" || arg == "-h") {
            out << kDiffHelp;
            return 0;
        }
    }
    const auto args = ParseDiffArguments(given);
    if (!args) {
        err << kDiffHelp;
        return 2;
    }
    std::string other = args->other;
    // For a backup, the slot folder is checked first, because the backup listing is built from it.
    if (args->backup) {
        if (!FolderExists(args->folder)) {
            err << "not a folder: " << args->folder << '\n';
            return 2;
        }
        const auto folder = BackupFolder(*args, tables, backupDir, err);
        if (!folder) return 2;
        other = *folder;
    }
    // Both loads share one dialogs object, so messages from reading either slot go to the error
    // stream.
    ConsoleDialogs dialogs(err);
    const auto before = LoadSlot(dialogs, args->folder, args->gameKind, tables, true, err);
    if (!before) return 2;
    const auto after = LoadSlot(dialogs, other, args->gameKind, tables, !args->backup, err);
    if (!after) return 2;
    const std::vector<DataChange> changes =
        CompareData(before->CurrentData, after->CurrentData, args->gameKind);
    // Names come from the first slot's tables; both sessions were bound to the same game and text
    // tables.
    const NameTables names{*before->ResTable, *before->CaptionTable, *before->DataTable};
    if (args->json || args->patch) {
        // Both sessions are dumped in full, because the change paths point into these dumps.
        const Json dumpBefore = DumpSession(*before);
        const Json dumpAfter = DumpSession(*after);
        const Json printed = args->patch ? PatchOf(changes, dumpAfter)
                                         : ChangesJson(changes, names, dumpBefore, dumpAfter);
        out << printed.dump(2) << '\n';
    } else {
        for (const DataChange& change : changes)
            out << Windows1252ToUtf8(ChangeLine(names, change)) << '\n';
    }
    // The exit code counts every change, including those a patch leaves out, so --patch can print
    // an empty object and still return 1.
    return changes.empty() ? 0 : 1;
}

}  // namespace vorlan
