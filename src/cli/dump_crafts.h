#pragma once

#include <nlohmann/json.hpp>

namespace vorlan {

class Session;

// "crafts": one object per craft of the list, with its CRAFT.DAT record (null for a craft not
// saved yet) and every field the editor reads from it.
void DumpCrafts(const Session& session, nlohmann::ordered_json& out);

}  // namespace vorlan
