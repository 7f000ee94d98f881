#include "util/paths.h"

#include <filesystem>

namespace vorlan {

bool FolderExists(const std::string& folder) {
    if (folder.empty()) return false;
    std::error_code error;
    return std::filesystem::is_directory(std::filesystem::path(folder), error);
}

std::string WithTrailingSeparator(const std::string& folder) {
    if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) return folder;
    return folder + static_cast<char>(std::filesystem::path::preferred_separator);
}

std::string ProgramDataFolder(const std::string& programFolder) {
    std::error_code error;
    if (std::filesystem::exists(programFolder + "Language.txt", error)) return programFolder;
    const std::filesystem::path bin = std::filesystem::path(programFolder).parent_path();
    const std::filesystem::path installed = bin.parent_path() / "share" / "vorlan";
    if (std::filesystem::exists(installed / "Language.txt", error)) {
        return WithTrailingSeparator(installed.string());
    }
    return programFolder;
}

}  // namespace vorlan
