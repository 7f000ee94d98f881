/*
 * Writes the research, production, facility and Ufopaedia flags of the session's current data into
 * the JSON object, each array cut to the number of records the loaded game kind has.
 */
#include "cli/dump_research.h"

#include <span>
#include <vector>

#include "research/research_files.h"
#include "session/session.h"

namespace vorlan {

namespace {

// Copies the first count flags into a vector, which the JSON library writes as an array of
// booleans; count is taken to be at most Size, so count 3 of an array of 10 gives three entries.
template <std::size_t Size>
std::vector<bool> First(const std::array<bool, Size>& flags, int count) {
    return std::vector<bool>(flags.begin(), flags.begin() + count);
}

}  // namespace

// Facilities are cut to the fixed kFacilityKinds count; the other arrays use counts that depend on
// the game kind.
void DumpResearch(const Session& session, nlohmann::ordered_json& out) {
    const TSpielDaten& data = session.CurrentData;
    const int game = session.GameKind;
    out["research"] = {{"researched", First(data.Researched, ResearchTopics(game))},
                       {"researchable", First(data.Researchable, ResearchTopics(game))}};
    out["production"] = First(data.ProductionUnlocked, ProductionItems(game));
    out["facilities"] = First(data.FacilityUnlocked, kFacilityKinds);
    out["ufopaedia"] = First(data.UfopaediaUnlocked, UfopaediaEntries(game));
}

}  // namespace vorlan
