#pragma once

#include <string>
#include <vector>

#include "links/link_table.h"
#include "model/spiel_daten.h"
#include "text/text_table.h"

namespace vorlan {

// What a base may hold by the games' rules. The games load a save beyond them without a word
// and then behave strangely: craft find nowhere to land, aliens die, projects never end. The
// editor does not refuse such edits (players bend the rules on purpose), it names them.
enum class LimitRule {
    // Craft at home at the base beyond one per finished hangar.
    CraftBeyondHangars,
    // Alive soldiers, scientists and engineers beyond 50 per finished living quarters.
    PeopleBeyondQuarters,
    // Live aliens held at the base beyond 10 per finished alien containment.
    AliensBeyondContainment,
    // Scientists on research projects beyond the scientists of the base ...
    ProjectScientistsBeyondStaff,
    // ... and beyond 50 per finished laboratory.
    ProjectScientistsBeyondLaboratories,
    // Alive soldiers in psionic training beyond 10 per finished psionic laboratory.
    TraineesBeyondPsiLaboratories,
    // A research project on a topic that cannot be researched, or that is researched already.
    ProjectNotResearchable,
    ProjectAlreadyResearched,
    // A stores entry with a negative quantity.
    NegativeStores,
};
inline constexpr int kLimitRuleCount = static_cast<int>(LimitRule::NegativeStores) + 1;

// What one facility holds in a game: facility codes and capacities are the same in both games.
inline constexpr int kCraftPerHangar = 1;
inline constexpr int kPeoplePerQuarters = 50;
inline constexpr int kAliensPerContainment = 10;
inline constexpr int kScientistsPerLaboratory = 50;
inline constexpr int kTraineesPerPsiLaboratory = 10;

// Layout codes of the facilities the limits count (a hangar by its top-left quarter).
inline constexpr int kLivingQuartersCode = 1;
inline constexpr int kLaboratoryCode = 2;
inline constexpr int kAlienContainmentCode = 8;
inline constexpr int kPsiLaboratoryCode = 14;

// One limit a base goes beyond. A finding is told apart from another by its rule, its base and
// its subject; `count` and `limit` only describe it.
struct LimitFinding {
    LimitRule rule = LimitRule::CraftBeyondHangars;
    int base = 0;  // slot 0..7
    // The research topic or the stores entry; 0 for the capacity rules.
    int subject = 0;
    // Capacity rules: what the base holds and what it has room for. Negative stores: the
    // quantity in `count`.
    int count = 0;
    int limit = 0;

    bool operator==(const LimitFinding&) const = default;
};

// Everything the check finds in a data set: the broken ties of the link table, then the limits,
// ordered by base and rule.
struct SaveFindings {
    std::vector<BrokenLink> links;
    std::vector<LimitFinding> limits;

    bool Empty() const { return links.empty() && limits.empty(); }
    bool operator==(const SaveFindings&) const = default;
};

std::vector<LimitFinding> CheckLimits(const TSpielDaten& data, int gameKind);
SaveFindings CheckSave(const TSpielDaten& data, int gameKind);

// The findings of `now` that `before` does not hold: what edits brought in since `before` was
// taken. A limit a base was beyond already is not new, however far beyond it is now.
SaveFindings NewFindings(const SaveFindings& before, const SaveFindings& now);

// ResTable entries: one text per limit rule, in the order of LimitRule.
inline constexpr int kResLimitCraftBeyondHangars = 133;
inline constexpr int kResLimitPeopleBeyondQuarters = 134;
inline constexpr int kResLimitAliensBeyondContainment = 135;
inline constexpr int kResLimitProjectScientistsBeyondStaff = 136;
inline constexpr int kResLimitProjectScientistsBeyondLaboratories = 137;
inline constexpr int kResLimitTraineesBeyondPsiLaboratories = 138;
inline constexpr int kResLimitProjectNotResearchable = 139;
inline constexpr int kResLimitProjectAlreadyResearched = 140;
inline constexpr int kResLimitNegativeStores = 141;

// The tables a finding's text comes from: the session's ResTable (German or English) and its
// DataTable, which names the research topics of the game.
struct FindingTables {
    const TText& res;
    const TText& names;
    int gameKind = 0;
};

// The text of a limit finding, naming the base by the name `data` gives it (in the games'
// character set, as base names are kept).
std::string LimitFindingText(const FindingTables& tables, const TSpielDaten& data,
                             const LimitFinding& finding);
// Every finding's text, broken ties first.
std::vector<std::string> FindingTexts(const FindingTables& tables, const TSpielDaten& data,
                                      const SaveFindings& findings);

}  // namespace vorlan
