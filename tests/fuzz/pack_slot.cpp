// Turns a slot folder into two fuzz inputs, one without and one with edits, so the demo slots can
// seed the fuzzer's corpus: pack_slot ufo|tftd SLOTFOLDER OUTPUT_PREFIX.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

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
    for (const bool edited : {false, true}) {
        input.edits.assign(vorlan::fuzz::kEditBytes, 0);
        if (edited) {
            for (std::size_t i = 0; i < input.edits.size(); ++i)
                input.edits[i] = static_cast<std::uint8_t>(i == 0 ? 0xFF : 37 * i + 11);
        }
        const auto data = vorlan::fuzz::Pack(input);
        std::ofstream out(std::string(argv[3]) + (edited ? "-edited" : "-plain"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(data.data()),
                  static_cast<std::streamsize>(data.size()));
        if (!out) return 1;
    }
    return 0;
}
