/*
 * Answers the editor's questions about folders and files with std::filesystem, passing an
 * error_code to each call that can fail, so a failure gives false, an empty text or a fallback
 * folder instead of an exception. sys converts between the UTF-8 strings and filesystem paths.
 */
#include "util/paths.h"

#include <filesystem>

#include "platform/file_system.h"

namespace vorlan {

bool FolderExists(const std::string& folder) {
    if (folder.empty()) return false;
    std::error_code error;
    return std::filesystem::is_directory(sys::PathOf(folder), error);
}

bool FileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::exists(sys::PathOf(path), error);
}

std::string WithTrailingSeparator(const std::string& folder) {
    if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) return folder;
    // preferred_separator is '\' on Windows and '/' elsewhere, so on Windows "C:\Vorlan" becomes
    // "C:\Vorlan\".
    return folder + static_cast<char>(std::filesystem::path::preferred_separator);
}

std::string WorkingFolder() {
    std::error_code error;
    return sys::Utf8Of(std::filesystem::current_path(error));
}

std::string SettingsFolder(const std::string& working, const std::string& program) {
    if (!sys::IsWindows()) return working;
    // An existing Vorlan.cfg keeps the program folder even where the user may not create files
    // there.
    if (FileExists(WithTrailingSeparator(program) + "Vorlan.cfg") || sys::MayCreateIn(program)) {
        return program;
    }
    const std::string user = sys::UserSettingsFolder();
    if (user.empty()) return working;
    std::error_code error;
    std::filesystem::create_directories(sys::PathOf(user), error);
    // The user folder is returned only once it exists; if it cannot be created, the working folder
    // is used.
    return error ? working : user;
}

std::string ProgramDataFolder(const std::string& programFolder) {
    // programFolder is joined without a separator, so it must already end in one.
    if (FileExists(programFolder + "Language.txt")) return programFolder;
    // A trailing separator leaves an empty file name, so "/usr/bin/" gives "/usr/bin", whose
    // parent "/usr" leads to "/usr/share/vorlan".
    const std::filesystem::path bin = sys::PathOf(programFolder).parent_path();
    const std::filesystem::path installed = bin.parent_path() / "share" / "vorlan";
    if (FileExists(sys::Utf8Of(installed / "Language.txt"))) {
        return WithTrailingSeparator(sys::Utf8Of(installed));
    }
    return programFolder;
}

}  // namespace vorlan
