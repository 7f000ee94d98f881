#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace vorlan {

class Session;

using Json = nlohmann::ordered_json;

// One part of the dump: given the dump before a patch and the dump as the patch wants it, it
// hands every record whose values differ to the edit its tab's "Übernehmen" calls, with the
// record's other values as the tab would show them.
using PatchSection = void (*)(Session& session, const Json& before, const Json& after);

void ApplyGlobals(Session& session, const Json& before, const Json& after);
void ApplyFunding(Session& session, const Json& before, const Json& after);
void ApplyBases(Session& session, const Json& before, const Json& after);
void ApplySoldiers(Session& session, const Json& before, const Json& after);
void ApplyCrafts(Session& session, const Json& before, const Json& after);
void ApplyAliens(Session& session, const Json& before, const Json& after);
void ApplyResearch(Session& session, const Json& before, const Json& after);

// The refusals of base edits, checked before any section changes anything: any change of a slot
// that holds no base (no tab edits one), and wanted layouts no clicks on the grid can bring about.
void RefuseBaseEdits(const Session& session, const Json& before, const Json& after,
                     std::vector<std::string>& refused);

inline constexpr std::array<PatchSection, 7> kPatchSections = {
    ApplyGlobals, ApplyFunding, ApplyBases, ApplySoldiers, ApplyCrafts, ApplyAliens, ApplyResearch};

}  // namespace vorlan
