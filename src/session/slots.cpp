#include "session/slots.h"

#include "session/game_file.h"
#include "session/global_files.h"
#include "session/session.h"

namespace vorlan {

std::array<SlotEntry, kSlotCount> ScanSlots(const std::string& gameFolder, const TText& resTable) {
    std::array<SlotEntry, kSlotCount> slots;
    for (int n = 1; n <= kSlotCount; ++n) {
        SlotEntry& slot = slots[static_cast<std::size_t>(n - 1)];
        // Opened for patching: a slot that could not be saved into is no use to the editor.
        const std::string path =
            FindInFolder(SlotFolderOf(gameFolder, n), kGameFileNames[kSaveInfoDat]);
        const auto file = GameFile::Open(path, GameFile::Mode::Patch);
        const auto image = file ? file->ReadAll() : std::nullopt;
        const auto name = image ? ReadSaveNameField(*image) : std::nullopt;
        slot.enabled = name.has_value();
        slot.name = name.value_or(GetTextOr(resTable, 1, "--- Unknown ---"));
    }
    return slots;
}

}  // namespace vorlan
