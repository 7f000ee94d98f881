#include "cli/cli.h"

#include <filesystem>
#include <optional>

#include "cli/console_dialogs.h"
#include "cli/dump.h"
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
    "  resave SLOTFOLDER --game ufo|tftd     load and save a slot as the editor does\n"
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
    "usage: vorlan-cli resave SLOTFOLDER --game ufo|tftd\n"
    "Opens the slot and saves it as \"&Speichern\" does, with every tab the load left visible.\n"
    "The save's result goes to the error stream; the exit code is 1 when the save failed.\n";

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

int SlotCommand(bool resave, std::span<const std::string> args, std::ostream& out,
                std::ostream& err, const TextTables& tables) {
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
    Load(session, *slot, tables);
    if (!resave) {
        out << DumpSession(session).dump(2) << '\n';
        return 0;
    }
    session.SaveClick();
    return session.SaveOk ? 0 : 1;
}

}  // namespace

int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           const TextTables& tables) {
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
    const char* help = command == "slots"    ? kSlotsHelp
                       : command == "dump"   ? kDumpHelp
                       : command == "resave" ? kResaveHelp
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
    return SlotCommand(command == "resave", rest, out, err, tables);
}

}  // namespace vorlan
