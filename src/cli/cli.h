#pragma once

#include <ostream>
#include <span>
#include <string>

#include "text/text_table.h"

namespace vorlan {

// vorlan-cli without its process: the arguments after the program name, the output and error
// streams and the program's text tables. Returns the exit code: 0 done, 1 failed, 2 misused.
int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           const TextTables& tables);

}  // namespace vorlan
