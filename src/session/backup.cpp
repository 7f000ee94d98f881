#include "session/backup.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string_view>
#include <utility>

#include "format/game_file.h"
#include "util/paths.h"

namespace vorlan {

namespace fs = std::filesystem;

namespace {

// What BackupName makes, a 0 standing for any digit.
constexpr std::string_view kStampPattern = "0000-00-00_00-00-00";
constexpr std::size_t kStampLength = kStampPattern.size();
// A backup is put together under this prefix and renamed when complete, so a folder without it
// is never half a copy.
constexpr const char* kPartialPrefix = ".partial-";
// A restored file is written beside its target first and then renamed over it.
constexpr const char* kRestoreSuffix = ".vorlan-neu";

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The counter of a name ("_2" → 2); 1 for a name without one.
int CounterOf(const std::string& name) {
    return name.size() > kStampLength ? std::stoi(name.substr(kStampLength + 1)) : 1;
}

bool Older(const std::string& a, const std::string& b) {
    const int stamp = a.compare(0, kStampLength, b, 0, kStampLength);
    return stamp != 0 ? stamp < 0 : CounterOf(a) < CounterOf(b);
}

std::string Failure(const fs::path& path, const std::error_code& error) {
    return path.string() + ": " + error.message();
}

BackupResult Failed(const fs::path& path, const std::error_code& error) {
    return {false, "", Failure(path, error), error, path.string()};
}

// Every regular file of a folder, but the marker.
std::vector<fs::path> FilesIn(const fs::path& folder, std::error_code& error) {
    std::vector<fs::path> files;
    for (fs::directory_iterator entries(folder, error), end; !error && entries != end;
         entries.increment(error)) {
        if (entries->is_regular_file() && entries->path().filename() != kBackupMarker) {
            files.push_back(entries->path());
        }
    }
    return files;
}

bool ReadBytes(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.good() || in.eof();
}

bool WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

}  // namespace

std::string BackupName(BackupClock::time_point moment) {
    const std::time_t time = BackupClock::to_time_t(moment);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &time);
#else
    localtime_r(&time, &local);
#endif
    char name[32];
    std::strftime(name, sizeof name, "%Y-%m-%d_%H-%M-%S", &local);
    return name;
}

bool IsBackupName(const std::string& name) {
    if (name.size() < kStampLength) return false;
    const std::string_view text(name);
    for (std::size_t i = 0; i < kStampLength; ++i) {
        const bool fits = kStampPattern[i] == '0'
                              ? std::isdigit(static_cast<unsigned char>(text[i])) != 0
                              : text[i] == kStampPattern[i];
        if (!fits) return false;
    }
    if (name.size() == kStampLength) return true;
    const std::string_view counter = text.substr(kStampLength + 1);
    return text[kStampLength] == '_' && AllDigits(counter) && counter.size() <= 4;
}

std::string BackupDate(const std::string& name) {
    return name.substr(0, 10);
}

std::string BackupTime(const std::string& name) {
    std::string time = name.substr(11, 8);
    std::replace(time.begin(), time.end(), '-', ':');
    return time;
}

SlotBackups::SlotBackups(const std::string& root, const std::string& slotFolder)
    : slotFolder_(WithTrailingSeparator(slotFolder)) {
    const fs::path slot = fs::path(slotFolder_).parent_path();
    const fs::path base = root.empty() ? slot.parent_path() / kBackupFolderName : fs::path(root);
    folder_ = WithTrailingSeparator((base / slot.filename()).string());
}

BackupResult SlotBackups::Make(BackupClock::time_point now) const {
    std::error_code error;
    fs::create_directories(folder_, error);
    if (error) return Failed(folder_, error);
    const std::string stamp = BackupName(now);
    std::string name = stamp;
    for (int counter = 2; fs::exists(folder_ + name, error); ++counter) {
        name = stamp + "_" + std::to_string(counter);
    }

    const fs::path partial = folder_ + kPartialPrefix + name;
    fs::remove_all(partial, error);
    const auto fail = [&](BackupResult why) {
        std::error_code ignored;
        fs::remove_all(partial, ignored);
        return why;
    };
    if (!fs::create_directory(partial, error)) return fail(Failed(partial, error));
    const std::vector<fs::path> files = FilesIn(slotFolder_, error);
    if (error) return fail(Failed(slotFolder_, error));
    for (const fs::path& file : files) {
        if (!fs::copy_file(file, partial / file.filename(), error)) {
            return fail(Failed(partial / file.filename(), error));
        }
    }
    if (!WriteBytes(partial / kBackupMarker, "Vorlan\n")) {
        return fail({false, "", partial.string() + ": " + kBackupMarker});
    }
    fs::rename(partial, folder_ + name, error);
    if (error) return fail(Failed(folder_ + name, error));
    Prune();
    return {true, name, ""};
}

std::vector<BackupEntry> SlotBackups::List() const {
    std::vector<BackupEntry> entries;
    std::error_code error;
    for (fs::directory_iterator items(folder_, error), end; !error && items != end;
         items.increment(error)) {
        const std::string name = items->path().filename().string();
        std::error_code ignored;
        if (!items->is_directory(ignored) || !IsBackupName(name)) continue;
        if (!fs::is_regular_file(items->path() / kBackupMarker, ignored)) continue;
        entries.push_back({name, WithTrailingSeparator(items->path().string())});
    }
    std::sort(entries.begin(), entries.end(),
              [](const BackupEntry& a, const BackupEntry& b) { return Older(b.name, a.name); });
    return entries;
}

void SlotBackups::Prune() const {
    const std::vector<BackupEntry> entries = List();
    if (entries.size() <= kNewestBackupsKept + 1) return;
    // Newest first: the first nine stay, and so does the last, the oldest.
    for (std::size_t i = kNewestBackupsKept; i + 1 < entries.size(); ++i) {
        std::error_code ignored;
        fs::remove_all(entries[i].folder, ignored);
    }
}

BackupResult SlotBackups::Restore(const std::string& name, BackupClock::time_point now) const {
    const std::vector<BackupEntry> entries = List();
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&](const BackupEntry& e) { return e.name == name; });
    if (entry == entries.end()) return {false, "", folder_ + name};

    // The whole backup is read before anything else happens: a file that cannot be read stops
    // the restore while the slot is still untouched.
    std::error_code error;
    std::map<std::string, std::string> files;
    for (const fs::path& file : FilesIn(entry->folder, error)) {
        if (!ReadBytes(file, files[file.filename().string()])) return {false, "", file.string()};
    }
    if (error) return {false, "", Failure(entry->folder, error)};

    BackupResult present = Make(now);
    if (!present.ok) return present;
    std::string failed;
    for (const auto& [fileName, bytes] : files) {
        const std::string target = FindInFolder(slotFolder_, fileName);
        const std::string written = target + kRestoreSuffix;
        bool ok = WriteBytes(written, bytes);
        if (ok) fs::rename(written, target, error);
        if (!ok || error) {
            std::error_code ignored;
            fs::remove(written, ignored);
            failed += (failed.empty() ? "" : ", ") + target;
        }
    }
    return {failed.empty(), present.name, failed};
}

}  // namespace vorlan
