/*
 * Writes the bases section of the dump: one entry for each base slot, always present, with the
 * record's fields added only when the bases list holds that slot.
 */
#include "cli/dump_bases.h"

#include "bases/base_list.h"
#include "session/session.h"
#include "text/encoding.h"

namespace vorlan {

void DumpBases(const Session& session, nlohmann::ordered_json& out) {
    const TSpielDaten& data = session.CurrentData;
    nlohmann::ordered_json bases = nlohmann::ordered_json::array();
    for (int slot = 0; slot < kBaseSlots; ++slot) {
        // exists comes from BaseExists on the data, whether or not the list has a record for the
        // slot.
        nlohmann::ordered_json entry = {{"slot", slot}, {"exists", BaseExists(data, slot)}};
        // A hidden bases tab leaves the list empty; the slot is still listed.
        if (const TBasisTeil* base = data.Bases.Find(slot)) {
            entry["name"] = Windows1252ToUtf8(base->name);
            entry["layout"] = base->layout;
            entry["buildDays"] = base->buildDays;
            entry["staff"] = {base->staff1, base->staff2};
            entry["stores"] = base->stores;
            entry["projectCounts"] = base->projectCounts;
            entry["projectValues"] = base->projectValues;
        }
        bases.push_back(entry);
    }
    out["bases"] = bases;
}

}  // namespace vorlan
