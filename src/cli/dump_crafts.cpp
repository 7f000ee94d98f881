/*
 * Writes the crafts section of the dump: one object per craft, in list order, carrying its index
 * and the fields the editor reads from its record.
 */
#include "cli/dump_crafts.h"

#include "craft/craft_file.h"
#include "session/session.h"

namespace vorlan {

void DumpCrafts(const Session& session, nlohmann::ordered_json& out) {
    const TSpielDaten& data = session.CurrentData;
    nlohmann::ordered_json crafts = nlohmann::ordered_json::array();
    for (const auto& craft : data.Crafts.Records()) {
        const int k = craft->number;
        crafts.push_back(
            {{"index", k},
             {"slot", CraftInFile(data, k)
                          ? nlohmann::ordered_json(data.CraftSlot[static_cast<std::size_t>(k)])
                          : nlohmann::ordered_json(nullptr)},
             {"type", craft->type},
             {"weapons", {craft->weapon1, craft->weapon2}},
             {"ammo", {craft->ammo1, craft->ammo2}},
             {"damage", craft->damage},
             {"fuel", craft->fuel},
             {"homeBase", craft->homeBase},
             {"status", craft->status},
             {"stores", craft->stores},
             {"number", craft->craftNumber}});
    }
    out["crafts"] = crafts;
}

}  // namespace vorlan
