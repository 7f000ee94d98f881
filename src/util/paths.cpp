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

}  // namespace vorlan
