#pragma once

#include <nlohmann/json.hpp>

namespace vorlan {

class Session;

// "soldiers": one object per soldier of the list, its values in the editor's scale (bravery and
// its improvement in tens, the base as its slot: -2 in transfer, -1 unknown).
void DumpSoldiers(const Session& session, nlohmann::ordered_json& out);
// "transfers": one object per listed transfer, bases as LOC.DAT records.
void DumpTransfers(const Session& session, nlohmann::ordered_json& out);

}  // namespace vorlan
