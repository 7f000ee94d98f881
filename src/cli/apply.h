#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace vorlan {

class Session;

// What a patch did: the refusals (each names its key path, e.g. "soldiers[3].base"); with any of
// them nothing was changed. Otherwise the values the tabs' rules took differently from what the
// patch gave, and whether anything reached the data at all.
struct PatchOutcome {
    std::vector<std::string> refused;
    std::vector<std::string> adjusted;
    bool changed = false;
};

// Applies a JSON merge patch on the document DumpSession prints to the session's current data,
// through the same edits the tabs' "Übernehmen" makes. An array is patched either whole (as the
// dump prints it, of the same length) or as an object keyed by position ({"3": {...}}). A value
// equal to what the dump holds is no change under any key; a changed value must be one of the
// values a tab edits and of the dump's JSON type.
PatchOutcome ApplyPatch(Session& session, const nlohmann::ordered_json& patch);

// Whether a patch may change the value at a place of the dump ("soldiers[3].stats[4]").
bool Patchable(const std::string& path);

}  // namespace vorlan
