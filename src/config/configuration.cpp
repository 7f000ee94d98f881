#include "config/configuration.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "text/dialogs.h"
#include "text/text_table.h"

namespace vorlan {

namespace {

constexpr int kErrorBoxTitle = 33;
constexpr int kConfigWriteFailed = 34;

enum class Key { Ufo, XCom, LanguageFile, BackupDir, EditorWindow };

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<Key> KeyOf(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    std::string key(Trimmed(line.substr(0, equals)));
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (key == "UFO") return Key::Ufo;
    if (key == "XCOM") return Key::XCom;
    if (key == "LANGUAGEFILE") return Key::LanguageFile;
    if (key == "BACKUPDIR") return Key::BackupDir;
    if (key == "EDITORWINDOW") return Key::EditorWindow;
    return std::nullopt;
}

// The whole file, when it is a regular file of at most kMaxConfigBytes. It is opened without
// waiting, so that a FIFO in its place cannot block the program.
std::optional<std::string> ReadSmallFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    struct stat status {};
    bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
              static_cast<std::size_t>(status.st_size) <= kMaxConfigBytes;
    // The size is read again while reading: a file that grows meanwhile is refused as well.
    char buffer[4096];
    while (ok) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
        ok = bytes.size() <= kMaxConfigBytes;
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return bytes;
}

std::vector<std::string> ReadLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

bool FirstStart(const std::string& configPath) {
    std::error_code error;
    return !std::filesystem::exists(configPath, error) && !error;
}

bool ReadConfiguration(Configuration& config, const std::string& configPath) {
    const std::optional<std::string> bytes = ReadSmallFile(configPath);
    if (!bytes) return false;
    for (const std::string& line : ReadLines(*bytes)) {
        const std::optional<Key> key = KeyOf(line);
        if (!key) continue;
        const std::string value(Trimmed(std::string_view(line).substr(line.find('=') + 1)));
        // The system would cut such a path at the NUL and act on another folder.
        if (value.find('\0') != std::string::npos) continue;
        switch (*key) {
            case Key::Ufo:
                config.UfoFolder = value;
                break;
            case Key::XCom:
                config.XComFolder = value;
                break;
            case Key::LanguageFile:
                config.LanguagePath = value;
                break;
            case Key::BackupDir:
                config.BackupDir = value;
                break;
            case Key::EditorWindow:
                config.EditorWindow = ParseWindowPlace(value);
                break;
        }
    }
    return true;
}

bool WriteConfiguration(const Configuration& config, const std::string& configPath,
                        Dialogs& dialogs, const TText& errors) {
    std::vector<std::string> lines;
    if (const auto bytes = ReadSmallFile(configPath)) lines = ReadLines(*bytes);

    bool wroteUfo = false;
    bool wroteXCom = false;
    bool wroteWindow = false;
    const std::string windowLine =
        config.EditorWindow ? "EDITORWINDOW=" + FormatWindowPlace(*config.EditorWindow) : "";
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        const std::optional<Key> key = KeyOf(line);
        if (key == Key::Ufo) {
            // Only one line per key, so no stale duplicate can win over the new value.
            if (!wroteUfo) out.push_back("UFO=" + config.UfoFolder);
            wroteUfo = true;
        } else if (key == Key::XCom) {
            if (!wroteXCom) out.push_back("XCOM=" + config.XComFolder);
            wroteXCom = true;
        } else if (key == Key::EditorWindow && !windowLine.empty()) {
            if (!wroteWindow) out.push_back(windowLine);
            wroteWindow = true;
        } else {
            out.push_back(line);
        }
    }
    if (!wroteUfo) out.insert(out.begin(), "UFO=" + config.UfoFolder);
    if (!wroteXCom) {
        const auto afterUfo = std::find_if(
            out.begin(), out.end(), [](const std::string& l) { return KeyOf(l) == Key::Ufo; });
        out.insert(afterUfo + 1, "XCOM=" + config.XComFolder);
    }
    if (!wroteWindow && !windowLine.empty()) out.push_back(windowLine);

    std::ofstream file(configPath, std::ios::trunc);
    if (file) {
        for (const std::string& line : out) file << line << '\n';
        file.close();
    }
    if (!file) {
        dialogs.Box(GetTextFmt(errors, kConfigWriteFailed), GetTextFmt(errors, kErrorBoxTitle),
                    Dialogs::Buttons::Ok, Dialogs::Icon::Error);
        return false;
    }
    return true;
}

}  // namespace vorlan
