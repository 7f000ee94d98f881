#include "session/game_search.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/file_system.h"
#include "session/slot_images.h"
#include "util/paths.h"

namespace vorlan {

namespace {

// Steam's library list is a few kilobytes; anything larger is no such list.
constexpr std::uint64_t kMaxLibraryList = 1 << 20;

// How deep below each kind of place the games are looked for. A Steam game lies two levels
// below steamapps/common (XCom UFO Defense/XCOM); in a Proton prefix below
// compatdata/<game>/pfx/drive_c, then as deep as on a Windows disk.
constexpr int kSteamDepth = 3;
constexpr int kProtonDepth = 7;
constexpr int kShopDepth = 4;
constexpr int kHomeDepth = 3;
constexpr int kDriveDepth = 3;

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// A folder as the search keeps track of it. Windows' file names ignore letter case, so the places
// "dosbox" and "DOSBox" are one folder there and must be looked into once.
std::string FolderKey(const std::string& folder) {
    return sys::IsWindows() ? Lower(folder) : folder;
}

std::string Join(const std::string& folder, std::string_view name) {
    return WithTrailingSeparator(folder) + std::string(name);
}

// Folders that hold no games and much else: the system's, the trash, and program data.
bool Skipped(std::string_view name) {
    static constexpr std::array<std::string_view, 7> kSkipped = {
        "windows",     "$recycle.bin", "system volume information", "appdata", "node_modules",
        "programdata", "winsxs"};
    if (name.empty() || name.front() == '.') return true;
    const std::string lower = Lower(name);
    return std::find(kSkipped.begin(), kSkipped.end(), lower) != kSkipped.end();
}

// The slot number of a folder named GAME_1 .. GAME_10 in any letter case; 0 for any other.
int SlotNumber(std::string_view name) {
    if (name.size() < 6 || name.size() > 7 || Lower(name.substr(0, 5)) != "game_") return 0;
    const std::string_view digits = name.substr(5);
    if (digits == "10") return 10;
    return digits.size() == 1 && digits[0] >= '1' && digits[0] <= '9' ? digits[0] - '0' : 0;
}

// The sizes of the slot's game files when all sixteen are there as plain files.
std::optional<SlotSizes> WholeSlot(const std::string& folder) {
    std::vector<sys::FolderEntry> entries;
    if (sys::ListFolder(folder, entries) != 0) return std::nullopt;
    SlotSizes sizes;
    for (const sys::FolderEntry& entry : entries) {
        const int file = GameFileIndexOf(entry.name);
        if (file >= 0 && entry.type == sys::EntryType::Regular)
            sizes[static_cast<std::size_t>(file)] = entry.size;
    }
    if (std::any_of(sizes.begin(), sizes.end(), [](const auto& size) { return !size; }))
        return std::nullopt;
    return sizes;
}

std::string WithoutTrailingSeparator(std::string folder) {
    // A drive's or the file system's root keeps its separator.
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\') &&
           !(folder.size() == 3 && folder[1] == ':'))
        folder.pop_back();
    return folder;
}

// The tokens of a VDF text: quoted strings (unquoted, with their escapes), braces and bare
// words; comments left out.
std::vector<std::string> VdfTokens(std::string_view vdf) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < vdf.size()) {
        const char c = vdf[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (vdf.substr(i, 2) == "//") {
            i = vdf.find('\n', i);
            if (i == std::string_view::npos) break;
        } else if (c == '{' || c == '}') {
            tokens.emplace_back(1, c);
            ++i;
        } else if (c == '"') {
            std::string text;
            for (++i; i < vdf.size() && vdf[i] != '"'; ++i) {
                if (vdf[i] == '\\' && i + 1 < vdf.size()) ++i;
                text += vdf[i];
            }
            ++i;
            // Marked as a string, so that a quoted "{" is no brace.
            tokens.push_back("\"" + text);
        } else {
            const std::size_t end = vdf.find_first_of(" \t\r\n{}\"", i);
            tokens.push_back("\"" + std::string(vdf.substr(i, end - i)));
            i = end == std::string_view::npos ? vdf.size() : end;
        }
    }
    return tokens;
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

void AddPlace(std::vector<SearchPlace>& places, const std::string& folder, int depth) {
    if (folder.empty()) return;
    // A place that is a link is left alone as any other link: its target is a place of its own
    // where it matters (Steam's ~/.steam/steam points at its real folder, listed too).
    const sys::EntryType type = sys::TypeOf(folder);
    if (type != sys::EntryType::Folder) return;
    places.push_back({folder, depth});
}

void AddSteamPlaces(std::vector<SearchPlace>& places, const SearchHome& home) {
    std::vector<std::string> libraries;
    for (const std::string& steam : home.steamFolders) {
        // Steam's own pointer at its library list may be a link (~/.steam/steam); the list is
        // read where it points, the libraries it names are searched where they are.
        for (const char* list : {"steamapps", "config"}) {
            std::vector<std::uint8_t> bytes;
            const std::string path = Join(Join(steam, list), "libraryfolders.vdf");
            if (sys::ReadWholeFile(path, kMaxLibraryList, true, bytes) != 0) continue;
            const std::vector<std::string> named = SteamLibraries(
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            libraries.insert(libraries.end(), named.begin(), named.end());
        }
        libraries.push_back(steam);
    }
    for (const std::string& library : libraries) {
        const std::string apps = Join(library, "steamapps");
        AddPlace(places, Join(apps, "common"), kSteamDepth);
        AddPlace(places, Join(apps, "compatdata"), kProtonDepth);
    }
}

}  // namespace

std::vector<std::string> SteamLibraries(std::string_view vdf) {
    const std::vector<std::string> tokens = VdfTokens(vdf);
    std::vector<std::string> libraries;
    int depth = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i] == "{") {
            ++depth;
        } else if (tokens[i] == "}") {
            --depth;
        } else if (i + 1 < tokens.size() && tokens[i + 1].front() == '"') {
            const std::string key = tokens[i].substr(1);
            const std::string value = tokens[i + 1].substr(1);
            // "path" in a numbered entry; in the older list the number's value itself.
            if ((Lower(key) == "path" && depth == 2) || (AllDigits(key) && depth == 1)) {
                if (!value.empty()) libraries.push_back(value);
            }
            ++i;
        }
    }
    return libraries;
}

std::vector<SearchPlace> GameSearchPlaces(const SearchHome& home) {
    std::vector<SearchPlace> places;
    AddSteamPlaces(places, home);
    std::vector<std::string> shops;
    if (home.windows) {
        for (const std::string& drive : home.driveRoots) {
            for (const char* folder :
                 {"GOG Games", "GOG Galaxy\\Games", "DOSBox", "DOS", "dosgames", "Games"})
                shops.push_back(Join(drive, folder));
        }
        for (const std::string& programs : home.programFolders) {
            for (const char* folder : {"GOG Galaxy\\Games", "GOG Games", "DOSBox"})
                shops.push_back(Join(programs, folder));
        }
    } else {
        for (const char* folder : {"GOG Games", "Games", "games", "dosbox", "DOSBox", "dos",
                                   ".dosbox", ".wine/drive_c/GOG Games"})
            shops.push_back(Join(home.home, folder));
    }
    for (const std::string& shop : shops) AddPlace(places, shop, kShopDepth);
    AddPlace(places, home.documents, kHomeDepth);
    AddPlace(places, home.home, kHomeDepth);
    for (const std::string& drive : home.driveRoots) AddPlace(places, drive, kDriveDepth);
    return places;
}

SearchHome SystemSearchHome() {
    SearchHome home;
    home.windows = sys::IsWindows();
    if (home.windows) {
        home.home = sys::Environment("USERPROFILE");
        for (const char* programs : {"ProgramFiles(x86)", "ProgramFiles"}) {
            const std::string folder = sys::Environment(programs);
            if (folder.empty()) continue;
            home.programFolders.push_back(folder);
            home.steamFolders.push_back(Join(folder, "Steam"));
        }
        home.driveRoots = sys::DriveRoots();
    } else {
        home.home = sys::Environment("HOME");
        if (home.home.empty()) return home;
        for (const char* steam :
             {".steam/steam", ".local/share/Steam", ".steam/debian-installation",
              ".var/app/com.valvesoftware.Steam/.local/share/Steam",
              "snap/steam/common/.local/share/Steam"})
            home.steamFolders.push_back(Join(home.home, steam));
    }
    if (!home.home.empty()) {
        const std::string documents = Join(home.home, "Documents");
        home.documents = sys::TypeOf(documents) == sys::EntryType::Folder
                             ? documents
                             : Join(home.home, "Dokumente");
    }
    return home;
}

GameSearch::GameSearch(const std::vector<SearchPlace>& places, int maxFolders)
    : maxFolders_(maxFolders) {
    for (const SearchPlace& place : places) {
        const std::string folder = WithTrailingSeparator(place.folder);
        const auto known = queued_.find(FolderKey(folder));
        if (known != queued_.end() && known->second >= place.depth) continue;
        queued_[FolderKey(folder)] = place.depth;
        queue_.push_back({folder, place.depth});
    }
}

bool GameSearch::Step(int folders) {
    for (int i = 0; i < folders && !queue_.empty(); ++i) {
        if (seen_ >= maxFolders_) {
            queue_.clear();
            break;
        }
        const Visit visit = queue_.front();
        queue_.pop_front();
        // Queued again deeper by an overlapping place: that visit looks into it.
        if (queued_[FolderKey(visit.folder)] != visit.depth) continue;
        Look(visit);
    }
    return !queue_.empty();
}

void GameSearch::Look(const Visit& visit) {
    current_ = visit.folder;
    ++seen_;
    std::vector<sys::FolderEntry> entries;
    if (sys::ListFolder(visit.folder, entries) != 0) return;
    FoundGame found{WithoutTrailingSeparator(visit.folder), std::nullopt, 0};
    bool disagree = false;
    for (const sys::FolderEntry& entry : entries) {
        // Links are never followed: whatever they point at lies outside the searched tree.
        if (entry.type != sys::EntryType::Folder) continue;
        const std::string folder = Join(visit.folder, entry.name);
        if (SlotNumber(entry.name) != 0) {
            const std::optional<SlotSizes> sizes = WholeSlot(WithTrailingSeparator(folder));
            if (!sizes) continue;
            ++found.slotCount;
            const std::optional<int> game = GameOfSizes(*sizes);
            if (game && found.game && *game != *found.game) disagree = true;
            if (game && !found.game) found.game = game;
            continue;
        }
        if (visit.depth <= 0 || Skipped(entry.name)) continue;
        const std::string below = WithTrailingSeparator(folder);
        const auto known = queued_.find(FolderKey(below));
        if (known != queued_.end() && known->second >= visit.depth - 1) continue;
        queued_[FolderKey(below)] = visit.depth - 1;
        queue_.push_back({below, visit.depth - 1});
    }
    if (disagree) found.game.reset();
    if (found.slotCount > 0) found_.push_back(found);
}

}  // namespace vorlan
