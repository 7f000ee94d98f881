#include "session/slots.h"

#include <algorithm>

#include "format/game_file.h"
#include "format/record_codec.h"
#include "platform/file_system.h"
#include "session/session.h"
#include "session/slot_images.h"
#include "text/dialogs.h"
#include "text/encoding.h"
#include "text/text_format.h"
#include "text/umlauts.h"
#include "util/paths.h"

namespace vorlan {

std::optional<std::string> ReadSaveNameField(const FileImage& image) {
    const auto field = image.Slice(kSaveNameOffset, kSaveNameField);
    if (field.empty()) return std::nullopt;
    std::string name = DecodeName(field);
    ConvertUmlautsToWindows(name);
    return name;
}

namespace {

constexpr const char* kNoSlotsDefault =
    "Im Ordner %s gibt es keinen Spielstand (GAME_1 bis GAME_10), oder der Ordner fehlt. Bitte "
    "unter Konfiguration den Ordner des Spiels angeben.";

// Root may write anything, yet a file nobody may write is what the player marked read-only.
bool Writable(bool writeBits, const std::string& path) {
    return writeBits && sys::MayWrite(path);
}

}  // namespace

std::string GameName(const TText& resTable, int gameKind) {
    return gameKind == 0 ? GetTextOr(resTable, kResUfoName, "Ufo - Enemy Unknown")
                         : GetTextOr(resTable, kResXComName, "XCom - Terror from the Deep");
}

std::string OtherGameText(const TText& resTable, const std::string& slotFolder, int filesGame,
                          int chosenGame) {
    return FormatText(GetTextOr(resTable, kResOtherGameSlot,
                                "Die Dateien in %s geh\xF6"
                                "ren zu %s, nicht zu %s. Der Spielstand wird nicht "
                                "ge\xF6"
                                "ffnet."),
                      {Utf8ToWindows1252(slotFolder), GameName(resTable, filesGame),
                       GameName(resTable, chosenGame)});
}

std::array<SlotEntry, kSlotCount> ScanSlots(const std::string& gameFolder, const TText& resTable,
                                            std::optional<int> gameKind) {
    std::array<SlotEntry, kSlotCount> slots;
    for (int n = 1; n <= kSlotCount; ++n) {
        SlotEntry& slot = slots[static_cast<std::size_t>(n - 1)];
        const std::string folder = SlotFolderOf(gameFolder, n);
        const std::string path = FindInFolder(folder, kGameFileNames[kSaveInfoDat]);
        const auto file = GameFile::Open(path, GameFile::Mode::Read);
        const auto image = file ? file->ReadAll() : std::nullopt;
        const auto name = image ? ReadSaveNameField(*image) : std::nullopt;
        slot.enabled = name.has_value();
        slot.name = name.value_or(GetTextOr(resTable, 1, "--- Unknown ---"));
        if (!slot.enabled) continue;
        slot.game = GameOfFolder(folder);
        slot.otherGame = gameKind && slot.game && *slot.game != *gameKind;
        if (slot.otherGame) {
            slot.name += " " + FormatText(GetTextOr(resTable, kResOtherGameMark, "(Spiel: %s)"),
                                          {GameName(resTable, *slot.game)});
            continue;
        }
        // A read-only slot is still worth looking at; it opens with saving switched off.
        slot.readOnly = SlotWriteProtected(folder);
        if (slot.readOnly) {
            slot.name += " " + GetTextOr(resTable, kResReadOnlyMark, "(schreibgesch\xFCtzt)");
        }
    }
    return slots;
}

// Two status calls for a writable file: opening all sixteen files of a slot twice would make
// opening a slot twice as slow.
bool WriteProtected(const std::string& path) {
    const sys::EntryType type = sys::TypeOf(path);
    if (type != sys::EntryType::Regular && type != sys::EntryType::Link) return false;
    // A file that cannot be read at all is the load's business.
    return !sys::MayWrite(path) && sys::MayRead(path);
}

bool WriteProtected(const GameFile& file, const std::string& path) {
    return !Writable(file.HasWriteBits(), path);
}

bool SlotWriteProtected(const std::string& slotFolder) {
    const std::vector<std::string> paths = FindEachInFolder(
        slotFolder, std::vector<std::string>(kGameFileNames.begin(), kGameFileNames.end()));
    // A save would write through a link into a file outside the slot: such a slot is only shown.
    return std::any_of(paths.begin(), paths.end(),
                       [](const std::string& path) { return WriteProtected(path); }) ||
           !LinkedGameFiles(slotFolder).empty() || !HardLinkedGameFiles(slotFolder).empty();
}

std::optional<int> GameOfSaves(const std::string& gameFolder) {
    std::optional<int> saves;
    for (int n = 1; n <= kSlotCount; ++n) {
        const std::optional<int> game = GameOfFolder(SlotFolderOf(gameFolder, n));
        if (!game) continue;
        if (saves && *saves != *game) return std::nullopt;
        saves = game;
    }
    return saves;
}

bool ReportMissingSlots(const std::string& gameFolder, const TText& resTable, Dialogs& dialogs) {
    for (int n = 1; n <= kSlotCount; ++n) {
        if (FolderExists(SlotFolderOf(gameFolder, n))) return false;
    }
    // An empty game folder means the slots were looked for in the working folder.
    const std::string shown = Utf8ToWindows1252(gameFolder.empty() ? WorkingFolder() : gameFolder);
    dialogs.Message(FormatText(GetTextOr(resTable, kResNoSlots, kNoSlotsDefault), {shown}));
    return true;
}

}  // namespace vorlan
