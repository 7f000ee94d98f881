// Turns a slot folder into three fuzz inputs, one without edits, one with a few edits and one with
// a sequence of tab operations, so the demo slots can seed the fuzzer's corpus:
// pack_slot ufo|tftd SLOTFOLDER OUTPUT_PREFIX.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "format/game_file.h"
#include "slot_input.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: pack_slot ufo|tftd SLOTFOLDER OUTPUT_PREFIX\n");
        return 2;
    }
    vorlan::fuzz::SlotInput input;
    input.gameKind = std::string(argv[1]) == "tftd" ? 1 : 0;
    const std::string folder = std::string(argv[2]) + "/";
    const auto paths = vorlan::FindEachInFolder(
        folder,
        std::vector<std::string>(vorlan::kGameFileNames.begin(), vorlan::kGameFileNames.end()));
    for (std::size_t file = 0; file < paths.size(); ++file) {
        std::ifstream in(paths[file], std::ios::binary);
        if (in)
            input.files[file].emplace(std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>());
    }
    // The first edit byte picks the mode: bit 0 a few edits, bit 1 a sequence.
    const std::pair<const char*, std::uint8_t> kinds[] = {
        {"-plain", 0x00}, {"-edited", 0xFD}, {"-sequence", 0xFF}};
    for (const auto& [suffix, mode] : kinds) {
        input.edits.assign(vorlan::fuzz::kEditBytes, 0);
        if (mode != 0) {
            for (std::size_t i = 0; i < input.edits.size(); ++i)
                input.edits[i] = static_cast<std::uint8_t>(i == 0 ? mode : 37 * i + 11);
        }
        const auto data = vorlan::fuzz::Pack(input);
        std::ofstream out(std::string(argv[3]) + suffix, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data.data()),
                  static_cast<std::streamsize>(data.size()));
        if (!out) return 1;
    }
    return 0;
}
