// Writes the slot folders that seed the fuzzer besides the demo's, each of which puts records tied
// across files where the fuzzer's sequences can reach them: a soldier, a craft and an alien in
// transfer; a full TRANSFER.DAT; a 300-record ASTORE.DAT; empty records with stray bytes.
// seed_slots FOLDER writes FOLDER/ufo/GAME_n and FOLDER/tftd/GAME_n.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "model/transfer_record.h"
#include "slot_builder.h"

namespace {

namespace fs = std::filesystem;
using namespace vorlan;
using namespace vorlan::testing;

constexpr std::uint8_t kInTransit = 255;

// The linked slot with every transfer record used: soldiers on their way, purchases, goods
// between the bases, and one the file holds at 0 hours.
SlotDescription FullTransfers(int game) {
    SlotDescription slot = LinkedSlot(game);
    for (int n = 2; n < 12; ++n) {
        SoldierDescription soldier;
        soldier.name = "Rekrut " + std::to_string(n);
        soldier.base = -1;
        slot.soldiers.push_back(soldier);
        slot.transfers.push_back(
            {6, 3, static_cast<std::uint8_t>(n), kTransferSoldier, static_cast<std::int16_t>(n)});
    }
    while (slot.transfers.size() < 100) {
        const auto n = static_cast<std::uint8_t>(slot.transfers.size());
        slot.transfers.push_back({static_cast<std::uint8_t>(n % 2 == 0 ? 255 : 3), 6,
                                  static_cast<std::uint8_t>(n % 7 == 0 ? 0 : n), kTransferItem,
                                  static_cast<std::int16_t>(n % 40), n});
    }
    return slot;
}

void Overwrite(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ASTORE.DAT of 300 records, as later versions of TFTD write it: the linked slot's two aliens,
// more held at both bases up to record 250, and an alien in transit in the last record with its
// transfer. The empty records hold stray bytes, byte 11 (in transit) among them.
void WriteManyAliens(const fs::path& folder, int game) {
    SlotDescription slot = LinkedSlot(game);
    slot.transfers.push_back({3, 6, 9, kTransferLiveAlien, 299});
    WriteSlot(folder, slot);
    std::string store(300 * 12, '\0');
    for (int record = 0; record < 300; ++record) {
        char* bytes = store.data() + record * 12;
        if (record < 250 && record % 3 != 2) {
            bytes[0] = static_cast<char>(1 + record % 20);
            bytes[1] = static_cast<char>(1 + record % 7);
            bytes[2] = static_cast<char>(record == 1 ? kInTransit : record % 2 == 0 ? 3 : 6);
            bytes[11] = static_cast<char>(record == 1 ? 1 : 0);
        } else {
            bytes[5] = static_cast<char>(record);
            bytes[11] = 1;
        }
    }
    char* last = store.data() + 299 * 12;
    last[0] = 4;
    last[1] = 2;
    last[2] = static_cast<char>(kInTransit);
    last[11] = 1;
    Overwrite(folder / "ASTORE.DAT", store);
}

// The linked slot whose unused records of TRANSFER.DAT and ASTORE.DAT hold stray bytes: no
// quantity, no race, but origin, hours, kind and the in-transit byte set.
void WriteStrayBytes(const fs::path& folder, int game) {
    WriteSlot(folder, LinkedSlot(game));
    std::string transfers = Read(folder / "TRANSFER.DAT");
    for (std::size_t record = 3; record < 100; record += 4) {
        transfers[record * 8] = static_cast<char>(record);
        transfers[record * 8 + 2] = 7;
        transfers[record * 8 + 3] = static_cast<char>(record % 6);
        transfers[record * 8 + 7] = 1;
    }
    Overwrite(folder / "TRANSFER.DAT", transfers);
    std::string store = Read(folder / "ASTORE.DAT");
    for (std::size_t record = 2; record < store.size() / 12; ++record) {
        store[record * 12] = 0;
        store[record * 12 + 2] = static_cast<char>(kInTransit);
        store[record * 12 + 11] = 1;
    }
    Overwrite(folder / "ASTORE.DAT", store);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: seed_slots FOLDER\n");
        return 2;
    }
    try {
        for (int game : {0, 1}) {
            const fs::path root = fs::path(argv[1]) / (game == 0 ? "ufo" : "tftd");
            WriteSlot(SlotPath(root, 1), LinkedSlot(game));
            WriteSlot(SlotPath(root, 2), FullTransfers(game));
            WriteManyAliens(SlotPath(root, 3), game);
            WriteStrayBytes(SlotPath(root, 4), game);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
