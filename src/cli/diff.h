#pragma once

#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "changes/data_changes.h"
#include "text/text_table.h"

namespace vorlan {

// "vorlan-cli diff A B|--backup NAME --game ufo|tftd [--json|--patch]": exit code 0 equal, 1
// different, 2 bad arguments or a slot that cannot be read.
int Diff(std::span<const std::string> args, std::ostream& out, std::ostream& err,
         const TextTables& tables, const std::string& backupDir);

// The merge patch that makes the data a comparison started from equal to those it ended at, in
// every changed value "apply" takes: each value as the dump of the second data set prints it, at
// its place in the first.
nlohmann::ordered_json PatchOf(const std::vector<DataChange>& changes,
                               const nlohmann::ordered_json& dumpAfter);

}  // namespace vorlan
