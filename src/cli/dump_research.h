#pragma once

#include <nlohmann/json.hpp>

namespace vorlan {

class Session;

// "research" {"researched", "researchable"}, "production", "facilities" and "ufopaedia": one
// boolean per record of the game's file, true where the flag is set (for production: where the
// item can be made).
void DumpResearch(const Session& session, nlohmann::ordered_json& out);

}  // namespace vorlan
