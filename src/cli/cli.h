#pragma once

#include <iostream>
#include <span>
#include <string>

#include "text/text_table.h"

namespace vorlan {

// vorlan-cli without its process: the arguments after the program name, the output and error
// streams, the program's text tables and where backups go (BACKUPDIR of Vorlan.cfg; empty for
// Vorlan-Sicherungen beside the slot folders) and where "apply -" reads its patch. Returns the
// exit code: 0 done, 1 the save or a check failed, 2 bad arguments or a patch that cannot be
// applied.
int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           const TextTables& tables, const std::string& backupDir = {},
           std::istream& in = std::cin);

}  // namespace vorlan
