#include "config/configuration.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/file_system.h"
#include "text/dialogs.h"
#include "text/encoding.h"
#include "text/text_table.h"

namespace vorlan {

namespace {

constexpr int kErrorBoxTitle = 33;
constexpr int kConfigWriteFailed = 34;

enum class Key { Ufo, XCom, LanguageFile, BackupDir, EditorWindow, ShowChanges };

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
    if (key == "SHOWCHANGES") return Key::ShowChanges;
    return std::nullopt;
}

// The whole file, when it is a regular file of at most kMaxConfigBytes; else the error number.
// It is opened without waiting, so that a FIFO in its place cannot block the program.
int ReadSmallFile(const std::string& path, std::string& text) {
    std::vector<std::uint8_t> bytes;
    const int error = sys::ReadWholeFile(path, kMaxConfigBytes, true, bytes);
    if (error == 0) text.assign(bytes.begin(), bytes.end());
    return error;
}

// The lines as UTF-8, the program's form of paths. A line that is no valid UTF-8 was written by
// an older program in Windows-1252, as Windows' editors long saved such files.
std::vector<std::string> ReadLines(std::string bytes) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(kByteOrderMark)) bytes.erase(0, kByteOrderMark.size());
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(IsValidUtf8(line) ? line : Windows1252ToUtf8(line));
    }
    return lines;
}

}  // namespace

bool FirstStart(const std::string& configPath) {
    return sys::TypeOf(configPath) == sys::EntryType::Missing;
}

bool ReadConfiguration(Configuration& config, const std::string& configPath) {
    std::string bytes;
    if (ReadSmallFile(configPath, bytes) != 0) return false;
    for (const std::string& line : ReadLines(bytes)) {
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
            case Key::ShowChanges:
                config.ShowChangesBeforeSave = value == "1";
                break;
        }
    }
    return true;
}

bool WriteConfiguration(const Configuration& config, const std::string& configPath,
                        Dialogs& dialogs, const TText& errors) {
    const auto failed = [&] {
        dialogs.Box(GetTextFmt(errors, kConfigWriteFailed), GetTextFmt(errors, kErrorBoxTitle),
                    Dialogs::Buttons::Ok, Dialogs::Icon::Error);
        return false;
    };
    // A file that is there but cannot be read whole (too large, no regular file) holds lines this
    // program does not own: writing just its own two would lose them.
    std::string bytes;
    const int read = ReadSmallFile(configPath, bytes);
    if (read != 0 && read != ENOENT) return failed();
    const std::vector<std::string> lines = ReadLines(bytes);

    bool wroteUfo = false;
    bool wroteXCom = false;
    bool wroteWindow = false;
    bool wroteShowChanges = false;
    const std::string showChangesLine =
        std::string("SHOWCHANGES=") + (config.ShowChangesBeforeSave ? "1" : "0");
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
        } else if (key == Key::ShowChanges) {
            if (!wroteShowChanges) out.push_back(showChangesLine);
            wroteShowChanges = true;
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
    // The default needs no line: a file the player never changed stays as it was.
    if (!wroteShowChanges && config.ShowChangesBeforeSave) out.push_back(showChangesLine);

    // UTF-8, with the line ends of the system's own editors.
    std::string text;
    for (const std::string& line : out) text += line + std::string(sys::LineEnd());
    const std::span<const std::uint8_t> content(reinterpret_cast<const std::uint8_t*>(text.data()),
                                                text.size());
    if (sys::OverwriteFile(configPath, content) != 0) return failed();
    return true;
}

}  // namespace vorlan
