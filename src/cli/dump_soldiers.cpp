/*
 * Turns the session's soldier and transfer lists into JSON arrays, one object per record in list
 * order, each array stored under its own key of the given object. Soldier names are converted from
 * Windows-1252 to UTF-8 so the JSON holds valid text strings. Every other field goes in as the
 * record holds it.
 */
#include "cli/dump_soldiers.h"

#include "session/session.h"
#include "text/encoding.h"

namespace vorlan {

void DumpSoldiers(const Session& session, nlohmann::ordered_json& out) {
    // Starts as an empty array so that a list without records still writes "soldiers": [] rather
    // than null.
    nlohmann::ordered_json soldiers = nlohmann::ordered_json::array();
    for (const auto& soldier : session.CurrentData.Soldiers.Records()) {
        soldiers.push_back({{"index", soldier->number},
                            {"name", Windows1252ToUtf8(soldier->name)},
                            {"rank", soldier->rank},
                            {"base", soldier->base},
                            {"craft", soldier->craft},
                            {"missions", soldier->missions},
                            {"kills", soldier->kills},
                            {"recovery", soldier->recovery},
                            {"stats", soldier->stats},
                            {"armour", soldier->armour},
                            {"gender", soldier->gender},
                            {"look", soldier->look},
                            {"psiTraining", soldier->psiTraining}});
    }
    // Assigned only after the loop, replacing any earlier "soldiers" value of out.
    out["soldiers"] = soldiers;
}

void DumpTransfers(const Session& session, nlohmann::ordered_json& out) {
    // Also an empty array to begin with, so a list without transfers writes "transfers": [].
    nlohmann::ordered_json transfers = nlohmann::ordered_json::array();
    for (const auto& transfer : session.CurrentData.Transfers.Records()) {
        transfers.push_back({{"index", transfer->number},
                             {"origin", transfer->origin},
                             {"destination", transfer->destination},
                             {"hours", transfer->hours},
                             {"kind", transfer->kind},
                             {"reference", transfer->reference},
                             {"quantity", transfer->quantity}});
    }
    out["transfers"] = transfers;
}

}  // namespace vorlan
