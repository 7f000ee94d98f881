#include "config/configuration.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "text/dialogs.h"
#include "text/text_table.h"

namespace vorlan {

namespace {

constexpr int kErrorBoxTitle = 33;
constexpr int kConfigWriteFailed = 34;

enum class Key { Ufo, XCom, LanguageFile, BackupDir, EditorWindow };

std::optional<Key> KeyOf(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    std::string key(line.substr(0, equals));
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (key == "UFO") return Key::Ufo;
    if (key == "XCOM") return Key::XCom;
    if (key == "LANGUAGEFILE") return Key::LanguageFile;
    if (key == "BACKUPDIR") return Key::BackupDir;
    if (key == "EDITORWINDOW") return Key::EditorWindow;
    return std::nullopt;
}

std::vector<std::string> ReadLines(std::istream& in) {
    std::vector<std::string> lines;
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
    std::ifstream in(configPath, std::ios::binary);
    if (!in) return false;
    for (const std::string& whole : ReadLines(in)) {
        // A long line is read in pieces, each piece a line of its own.
        for (std::size_t start = 0; start == 0 || start < whole.size(); start += kMaxConfigLine) {
            const std::string_view line = std::string_view(whole).substr(start, kMaxConfigLine);
            const std::optional<Key> key = KeyOf(line);
            if (!key) continue;
            const std::string value(line.substr(line.find('=') + 1));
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
    }
    return true;
}

bool WriteConfiguration(const Configuration& config, const std::string& configPath,
                        Dialogs& dialogs, const TText& errors) {
    std::vector<std::string> lines;
    if (std::ifstream in(configPath, std::ios::binary); in) lines = ReadLines(in);

    bool wroteUfo = false;
    bool wroteXCom = false;
    bool wroteWindow = false;
    const std::string windowLine =
        config.EditorWindow ? "EDITORWINDOW=" + FormatWindowPlace(*config.EditorWindow) : "";
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        const std::optional<Key> key = KeyOf(std::string_view(line).substr(0, kMaxConfigLine));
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
