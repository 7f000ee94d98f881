#pragma once

#include <nlohmann/json.hpp>

namespace vorlan {

class Session;

// "bases": one object per slot 0..7 with everything the base record holds. The name is given as
// the editor shows it (its bytes read as Windows-1252).
void DumpBases(const Session& session, nlohmann::ordered_json& out);

}  // namespace vorlan
