#include "cli/cli.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "cli/console_dialogs.h"
#include "cli/dump.h"
#include "session/backup.h"
#include "session/session.h"
#include "session/slots.h"
#include "text/encoding.h"
#include "util/paths.h"

namespace vorlan {

namespace {

constexpr const char* kUsage =
    "usage: vorlan-cli COMMAND ...\n"
    "  slots GAMEFOLDER                      the ten slots of a game folder with their names\n"
    "  dump SLOTFOLDER --game ufo|tftd       everything the editor reads from a slot, as JSON\n"
    "  resave SLOTFOLDER --game ufo|tftd [--no-backup]\n"
    "                                        load and save a slot as the editor does\n"
    "  backup SLOTFOLDER                     back the slot up now\n"
    "  backups SLOTFOLDER                    the slot's backups, newest first\n"
    "  restore SLOTFOLDER NAME               write a backup back into the slot\n"
    "Each command takes --help.\n";

constexpr const char* kSlotsHelp =
    "usage: vorlan-cli slots GAMEFOLDER\n"
    "Lists slots 1 to 10 of the game folder, one line each: the number, a tab and the save's\n"
    "name. A slot that cannot be opened shows the unknown-slot text.\n";

constexpr const char* kDumpHelp =
    "usage: vorlan-cli dump SLOTFOLDER --game ufo|tftd\n"
    "Reads the slot's sixteen files as opening the slot in the editor does and prints what was\n"
    "read as JSON (texts in UTF-8). Messages of the load go to the error stream.\n";

constexpr const char* kResaveHelp =
    "usage: vorlan-cli resave SLOTFOLDER --game ufo|tftd [--no-backup]\n"
    "Opens the slot and saves it as \"&Speichern\" does, with every tab the load left visible.\n"
    "A save that writes anything backs the slot up first, as the editor does, unless\n"
    "--no-backup is given. The save's result goes to the error stream; the exit code is 1 when\n"
    "the save failed.\n";

constexpr const char* kBackupHelp =
    "usage: vorlan-cli backup SLOTFOLDER\n"
    "Copies every file of the slot folder into a new backup folder and prints its name. Backups\n"
    "go where BACKUPDIR of Vorlan.cfg in the working folder says, else into Vorlan-Sicherungen\n"
    "beside the slot folders; the oldest backup of a slot and the newest nine are kept.\n";

constexpr const char* kBackupsHelp =
    "usage: vorlan-cli backups SLOTFOLDER\n"
    "Lists the slot's backups, one name a line, newest first.\n";

constexpr const char* kRestoreHelp =
    "usage: vorlan-cli restore SLOTFOLDER NAME\n"
    "Backs the slot's present state up, then writes every file of the backup NAME back into\n"
    "the slot exactly as it was backed up, and prints the name of the new backup.\n";

bool WantsHelp(std::span<const std::string> args) {
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h") return true;
    return false;
}

// The slot folder and the game of "dump" and "resave".
struct SlotArguments {
    std::string folder;
    int gameKind = 0;
};

std::optional<SlotArguments> ParseSlotArguments(std::span<const std::string> args) {
    if (args.size() != 3 || args[1] != "--game") return std::nullopt;
    if (args[2] != "ufo" && args[2] != "tftd") return std::nullopt;
    return SlotArguments{args[0], args[2] == "ufo" ? 0 : 1};
}

// Opens the slot as the editor's slot button does, without the question (nothing is modified).
void Load(Session& session, const SlotArguments& slot, const TextTables& tables) {
    session.BindGame(slot.gameKind, tables);
    session.SlotFolder = WithTrailingSeparator(slot.folder);
    session.SetSessionTabsVisible(true);
    session.LoadAllFiles();
}

int Slots(std::span<const std::string> args, std::ostream& out, std::ostream& err,
          const TextTables& tables) {
    if (args.size() != 1) {
        err << kSlotsHelp;
        return 2;
    }
    const std::string folder = args[0].empty() ? args[0] : WithTrailingSeparator(args[0]);
    const auto slots = ScanSlots(folder, tables.Res);
    for (std::size_t i = 0; i < slots.size(); ++i)
        out << i + 1 << '\t' << Windows1252ToUtf8(slots[i].name) << '\n';
    return 0;
}

int SlotCommand(bool resave, std::span<const std::string> given, std::ostream& out,
                std::ostream& err, const TextTables& tables, const std::string& backupDir) {
    std::vector<std::string> args(given.begin(), given.end());
    const auto noBackup = std::find(args.begin(), args.end(), "--no-backup");
    const bool backup = !resave || noBackup == args.end();
    if (!backup) args.erase(noBackup);
    const auto slot = ParseSlotArguments(args);
    if (!slot) {
        err << (resave ? kResaveHelp : kDumpHelp);
        return 2;
    }
    std::error_code error;
    if (!std::filesystem::is_directory(slot->folder, error)) {
        err << "not a folder: " << slot->folder << '\n';
        return 1;
    }
    ConsoleDialogs dialogs(err);
    Session session(dialogs);
    session.BackupDir = backupDir;
    session.BackupBeforeSave = backup;
    Load(session, *slot, tables);
    if (!resave) {
        out << DumpSession(session).dump(2) << '\n';
        return 0;
    }
    session.SaveClick();
    return session.SaveOk ? 0 : 1;
}

// "backup", "backups" and "restore".
int BackupCommand(const std::string& command, const char* help, std::span<const std::string> args,
                  std::ostream& out, std::ostream& err, const std::string& backupDir) {
    if (args.size() != (command == "restore" ? 2u : 1u)) {
        err << help;
        return 2;
    }
    if (!FolderExists(args[0])) {
        err << "not a folder: " << args[0] << '\n';
        return 1;
    }
    const SlotBackups backups(backupDir, args[0]);
    if (command == "backups") {
        for (const BackupEntry& entry : backups.List()) out << entry.name << '\n';
        return 0;
    }
    const BackupResult result = command == "backup" ? backups.Make(BackupClock::now())
                                                    : backups.Restore(args[1], BackupClock::now());
    if (!result.name.empty()) out << result.name << '\n';
    if (!result.ok) err << command << " failed: " << result.error << '\n';
    return result.ok ? 0 : 1;
}

}  // namespace

int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           const TextTables& tables, const std::string& backupDir) {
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
    const char* help = command == "slots"     ? kSlotsHelp
                       : command == "dump"    ? kDumpHelp
                       : command == "resave"  ? kResaveHelp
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
    if (command == "slots") return Slots(rest, out, err, tables);
    if (command == "dump" || command == "resave") {
        return SlotCommand(command == "resave", rest, out, err, tables, backupDir);
    }
    return BackupCommand(command, help, rest, out, err, backupDir);
}

}  // namespace vorlan
