/*
 * Gives each of the sixteen game files of a folder an index and reads, compares and measures them
 * by that index. ReadSlotImages captures a folder's files for ChangedFiles to compare against a
 * later capture. GameFileIndexOf maps a listed name in any letter case to its index. SizesInFolder
 * feeds GameOfSizes, which asks SizeFitsGame per file whether its size suits UFO (0) or TFTD (1).
 * The linked-file lists let a caller refuse to write a slot whose files have other names or point
 * elsewhere.
 */
#include "session/slot_images.h"

#include <algorithm>
#include <cctype>

#include "platform/file_system.h"

namespace vorlan {

namespace {

std::vector<std::string> Paths(const std::string& folder) {
    return FindEachInFolder(folder,
                            std::vector<std::string>(kGameFileNames.begin(), kGameFileNames.end()));
}

}  // namespace

SlotImages ReadSlotImages(const std::string& folder) {
    SlotImages images;
    const std::vector<std::string> paths = Paths(folder);
    for (std::size_t i = 0; i < images.size(); ++i) {
        const auto file = GameFile::Open(paths[i], GameFile::Mode::Read);
        // A file that cannot be opened stays nothing, so a file that appears or vanishes between
        // two reads counts as changed.
        if (file != nullptr) images[i] = file->ReadAll();
    }
    return images;
}

std::vector<int> ChangedFiles(const SlotImages& before, const SlotImages& after) {
    std::vector<int> changed;
    for (int file = 0; file < kGameFileCount; ++file) {
        const auto index = static_cast<std::size_t>(file);
        // Optionals compare equal when both are nothing, so a file absent in both states is not
        // reported.
        if (before[index] != after[index]) changed.push_back(file);
    }
    return changed;
}

int GameFileIndexOf(std::string_view name) {
    const auto found =
        std::find_if(kGameFileNames.begin(), kGameFileNames.end(), [name](const char* game) {
            // The two-range std::equal also requires equal lengths: "base.dat" matches BASE.DAT,
            // but "BASE.DA" and "BASE.DATX" do not.
            return std::equal(name.begin(), name.end(), game,
                              game + std::char_traits<char>::length(game), [](char x, char y) {
                                  return std::toupper(static_cast<unsigned char>(x)) ==
                                         std::toupper(static_cast<unsigned char>(y));
                              });
        });
    return found == kGameFileNames.end() ? -1 : static_cast<int>(found - kGameFileNames.begin());
}

bool IsGameFileName(std::string_view name) {
    return GameFileIndexOf(name) >= 0;
}

bool SizeFitsGame(int file, int gameKind, std::int64_t size) {
    // SAVEINFO, LIGLOB, IGLOB, UIGLOB, BASE, SOLDIER, CRAFT, LOC, DIPLOM, ASTORE, TRANSFER,
    // FACIL, UP, PRODUCT, RESEARCH, PROJECT
    static constexpr std::array<std::array<std::int64_t, kGameFileCount>, 2> kSizes = {{
        {40, 148, 64, 48, 2336, 17000, 5200, 1000, 576, 600, 800, 272, 1392, 630, 2112, 2304},
        {40, 148, 64, 48, 2368, 17500, 5500, 1000, 576, 600, 800, 272, 1464, 774, 2068, 2256},
    }};
    // Out-of-range file or game numbers return false before the table is indexed.
    if (file < 0 || file >= kGameFileCount || gameKind < 0 || gameKind > 1) return false;
    const auto index = static_cast<std::size_t>(file);
    if (size == kSizes[static_cast<std::size_t>(gameKind)][index]) return true;
    // Unpatched UFO saves have the shorter IGLOB.DAT; later TFTD versions keep 300 live aliens.
    return (gameKind == 0 && file == kIglobDat && size == 60) ||
           (gameKind == 1 && file == kAstoreDat && size == 3600);
}

std::optional<int> GameOfSizes(const SlotSizes& sizes) {
    std::array<bool, 2> told = {false, false};
    for (int file = 0; file < kGameFileCount; ++file) {
        const auto& size = sizes[static_cast<std::size_t>(file)];
        if (!size) continue;
        const bool ufo = SizeFitsGame(file, 0, *size);
        const bool tftd = SizeFitsGame(file, 1, *size);
        // Only a size that fits exactly one game counts. SAVEINFO.DAT at 40 fits both and tells
        // nothing, and a damaged size fits neither. BASE.DAT at 2336 fits only UFO and sets
        // told[0].
        if (ufo != tftd) told[ufo ? 0 : 1] = true;
    }
    // Either no file told a game, or files told both; either way the game stays unknown.
    if (told[0] == told[1]) return std::nullopt;
    return told[0] ? 0 : 1;
}

SlotSizes SizesInFolder(const std::string& folder) {
    SlotSizes sizes;
    std::vector<sys::FolderEntry> entries;
    sys::ListFolder(folder, entries);
    for (const sys::FolderEntry& entry : entries) {
        const int file = GameFileIndexOf(entry.name);
        if (file < 0) continue;
        auto& size = sizes[static_cast<std::size_t>(file)];
        // A regular entry takes the listed size. A link is opened so that the size of its target
        // counts. Other entry types, and links that fail to open, keep nothing.
        if (entry.type == sys::EntryType::Regular) {
            size = entry.size;
        } else if (entry.type == sys::EntryType::Link) {
            int error = 0;
            const sys::File file =
                sys::File::Open(folder + entry.name, sys::File::Mode::Read, error);
            if (error == 0) size = file.Size();
        }
    }
    return sizes;
}

std::optional<int> GameOfFolder(const std::string& folder) {
    return GameOfSizes(SizesInFolder(folder));
}

std::vector<std::string> HardLinkedGameFiles(const std::string& slotFolder) {
    std::vector<std::string> linked;
    for (const std::string& path : Paths(slotFolder)) {
        int error = 0;
        const sys::File file = sys::File::Open(path, sys::File::Mode::ReadNoFollow, error);
        // A file that cannot be opened is not listed.
        if (error == 0 && file.HasOtherNames()) linked.push_back(path);
    }
    return linked;
}

std::vector<std::string> LinkedGameFiles(const std::string& slotFolder) {
    std::vector<std::string> linked;
    for (const std::string& path : Paths(slotFolder)) {
        if (sys::TypeOf(path) == sys::EntryType::Link) linked.push_back(path);
    }
    return linked;
}

}  // namespace vorlan
