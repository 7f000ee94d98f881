#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "config/configuration.h"
#include "platform/file_system.h"
#include "text/text_table.h"
#include "util/paths.h"

namespace {

// The folder of the running program, where the shipped Language.txt lies.
std::string ProgramFolder(const char* argv0) {
    const std::filesystem::path self = vorlan::sys::PathOf(vorlan::sys::ProgramFile(argv0));
    return vorlan::WithTrailingSeparator(vorlan::sys::Utf8Of(self.parent_path()));
}

}  // namespace

int main(int argc, char** argv) {
    const std::string exeFolder = ProgramFolder(argc > 0 ? argv[0] : "");
    const std::string programFolder = vorlan::ProgramDataFolder(exeFolder);
    // The tool speaks English, as its help does, whatever language the editor is set to.
    vorlan::TextTables tables;
    std::string languagePath = programFolder + "English.txt";
    vorlan::ReadLanguageFile(tables, languagePath, programFolder, programFolder);
    const std::vector<std::string> args = vorlan::sys::ProgramArguments(argc, argv);
    // The editor's settings say where backups go.
    vorlan::Configuration config;
    vorlan::ReadConfiguration(config, vorlan::WithTrailingSeparator(vorlan::SettingsFolder(
                                          vorlan::WorkingFolder(), exeFolder)) +
                                          "Vorlan.cfg");
    return vorlan::RunCli(args, std::cout, std::cerr, tables, config.BackupDir);
}
