#pragma once

#include <ostream>
#include <span>
#include <string>

#include "text/text_table.h"

namespace vorlan {

// vorlan-cli without its process: the arguments after the program name, the output and error
// streams, the program's text tables and where backups go (BACKUPDIR of Vorlan.cfg; empty for
// Vorlan-Sicherungen beside the slot folders). Returns the exit code: 0 done, 1 failed, 2 misused.
int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           const TextTables& tables, const std::string& backupDir = {});

}  // namespace vorlan
