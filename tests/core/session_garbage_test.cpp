// Game files full of garbage: whatever a file holds, loading and saving it neither crashes nor
// reads or writes outside the file (the sanitizer build watches), and no file changes its length.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "bases/base_grid.h"
#include "bases/base_list.h"
#include "globals/global_files.h"
#include "session_fixture.h"

namespace vorlan {
namespace {

using testing::SessionFixture;
using testing::SlotDescription;

void FillWithGarbage(const std::filesystem::path& file, std::mt19937& random) {
    const auto length = static_cast<std::size_t>(std::filesystem::file_size(file));
    std::string bytes(length, '\0');
    std::uniform_int_distribution<int> byte(0, 255);
    // Mostly random bytes, with runs of 0xFF and 0x00, the values that mean "none" or "empty".
    for (std::size_t i = 0; i < length; ++i) {
        const int kind = byte(random) % 8;
        bytes[i] = static_cast<char>(kind == 0 ? 0xFF : kind == 1 ? 0x00 : byte(random));
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(Garbage, AnyFileContentLoadsAndSavesWithinTheFile) {
    std::mt19937 random(20261214);
    for (int game : {0, 1}) {
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE("game " + std::to_string(game) + " round " + std::to_string(round));
            SessionFixture f(game);
            SlotDescription slot;
            slot.gameKind = game;
            const auto folder = f.AddSlot(slot);
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                FillWithGarbage(entry.path(), random);
            }
            const auto before = testing::Snapshot(folder);
            f.session.OpenSaveSlot(1);
            // Edits so that the save has something to write; the layout rules meet whatever
            // codes and day counts the garbage left in the grid.
            VOk(f.session, "123");
            BaseBoxNames(f.session.CurrentData);
            for (int baseSlot = 0; baseSlot < kBaseSlots; ++baseSlot) {
                TBasisTeil* base = f.session.CurrentData.Bases.Find(baseSlot);
                if (base == nullptr) continue;
                for (int cell = 0; cell < 36; ++cell) {
                    PickFacility(*base, cell);
                    BuildDaysLabel(*base, cell);
                }
                PlaceFacility(*base, baseSlot * 4, baseSlot % 2 == 0 ? 17 : 3, 10);
                FinishAllConstruction(*base);
            }
            f.session.SaveAllFiles();
            const auto after = testing::Snapshot(folder);
            for (const auto& [name, bytes] : after) {
                EXPECT_EQ(bytes.size(), before.at(name).size()) << name;
            }
            // A second load of what was written is as safe as the first.
            f.session.Modified = false;
            f.session.OpenSlot = 0;
            f.session.OpenSaveSlot(1);
        }
    }
}

}  // namespace
}  // namespace vorlan
