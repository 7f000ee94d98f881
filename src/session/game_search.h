#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlan {

// A folder that holds saved games: at least one of GAME_1 .. GAME_10 with all sixteen files.
struct FoundGame {
    // As the configuration stores it, without a separator at its end.
    std::string folder;
    // The game its slots' file sizes tell; nothing when they tell none or disagree.
    std::optional<int> game;
    // The slot folders with all sixteen files.
    int slotCount = 0;

    bool operator==(const FoundGame&) const = default;
};

// A folder to search and how many levels of folders below it are looked into.
struct SearchPlace {
    std::string folder;
    int depth = 0;

    bool operator==(const SearchPlace&) const = default;
};

// What the search needs to know of the computer: taken from the system by SystemSearchHome,
// given by the tests.
struct SearchHome {
    bool windows = false;
    // The user's home folder (HOME, or USERPROFILE on Windows) and documents folder.
    std::string home;
    std::string documents;
    // Where Steam may be installed, each holding steamapps/libraryfolders.vdf.
    std::vector<std::string> steamFolders;
    // Program folders (Program Files and Program Files (x86) on Windows), and the drive roots.
    std::vector<std::string> programFolders;
    std::vector<std::string> driveRoots;
};

// The computer's own folders, from the platform layer.
SearchHome SystemSearchHome();

// The library folders a Steam library list (steamapps/libraryfolders.vdf) names, in both the
// present form ("path" inside each numbered entry) and the older one (the number's value).
std::vector<std::string> SteamLibraries(std::string_view vdf);

// Where these games live today, the places most likely first: every Steam library with its
// Proton prefixes, the usual GOG and DOSBox folders, the home and documents folders and on
// Windows every drive root, each to a small depth.
std::vector<SearchPlace> GameSearchPlaces(const SearchHome& home);

// The search for folders with saved games, done in steps so that a window can show its progress
// and stay responsive. It reads only the names and sizes of files, never their content, and
// never goes into a symbolic link or junction: everything it finds lies inside the places given.
class GameSearch {
  public:
    // At most maxFolders folders are looked into, whatever the places hold.
    explicit GameSearch(const std::vector<SearchPlace>& places, int maxFolders = 40000);

    // Looks into up to `folders` more folders; false once the search is done.
    bool Step(int folders);
    bool Done() const { return queue_.empty(); }
    // The folder looked into last, and how many were.
    const std::string& Current() const { return current_; }
    int FoldersSeen() const { return seen_; }
    // What was found so far, in the order found.
    const std::vector<FoundGame>& Found() const { return found_; }

  private:
    struct Visit {
        std::string folder;  // with a separator at its end
        int depth = 0;
    };
    void Look(const Visit& visit);

    std::deque<Visit> queue_;
    // The depth each folder was queued with: places overlap (the home folder holds the GOG
    // folder), and a folder is looked into once, as deep as the deepest place asks; on Windows
    // in any letter case.
    std::map<std::string, int> queued_;
    std::vector<FoundGame> found_;
    std::string current_;
    int seen_ = 0;
    int maxFolders_;
};

}  // namespace vorlan
