#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "links/link_table.h"
#include "model/spiel_daten.h"
#include "session/session.h"
#include "text/text_table.h"

namespace vorlan {

// What a base may hold by the games' rules. The games load a save beyond them without a word
// and then behave strangely: craft find nowhere to land, aliens die, projects never end. The
// editor does not refuse such edits (players bend the rules on purpose), it names them.
enum class LimitRule {
    // Craft at home at the base or on their way to it beyond one per finished hangar.
    CraftBeyondHangars,
    // Alive soldiers, scientists and engineers at the base or on their way to it beyond 50 per
    // finished living quarters.
    PeopleBeyondQuarters,
    // Live aliens held at the base or on their way to it beyond 10 per finished alien
    // containment.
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
    // Capacity rules: what the base holds, what is on its way to it included, and what it has
    // room for; `incoming` of `count` is on its way. Negative stores: the quantity in `count`.
    int count = 0;
    int limit = 0;
    int incoming = 0;

    bool operator==(const LimitFinding&) const = default;
};

// The game files the data came from whole at the load (the session's FileOk), by GameFileIndex.
// A rule is judged only where every file it compares was whole: of a missing or short file the
// data holds defaults, which would make every record look wrong.
using WholeFiles = std::array<bool, kGameFileCount>;
WholeFiles AllFilesWhole();

// A file missing or short at the load, and what could therefore not be checked.
struct UnreadFile {
    int file = 0;  // GameFileIndex
    // The subjects of the rules left unjudged, in the order of CheckSubject.
    std::vector<int> subjects;

    bool operator==(const UnreadFile&) const = default;
};
// What the rules are about, for the message that names what was not checked.
enum class CheckSubject { Soldiers, Craft, Aliens, Transfers, Projects, Stores };
inline constexpr int kCheckSubjectCount = static_cast<int>(CheckSubject::Stores) + 1;

// Everything the check finds in a data set: the files it could not use, the broken ties of the
// link table, then the limits, ordered by base and rule.
struct SaveFindings {
    std::vector<BrokenLink> links;
    std::vector<LimitFinding> limits;
    std::vector<UnreadFile> unread;

    bool Empty() const { return links.empty() && limits.empty() && unread.empty(); }
    bool operator==(const SaveFindings&) const = default;
};

std::vector<LimitFinding> CheckLimits(const TSpielDaten& data, int gameKind,
                                      const WholeFiles& whole = AllFilesWhole());
SaveFindings CheckSave(const TSpielDaten& data, int gameKind,
                       const WholeFiles& whole = AllFilesWhole());

// The findings of `now` that `before` does not hold: what edits brought in since `before` was
// taken. A limit a base was beyond already is not new, however far beyond it is now; the files
// left unread are those of the load, never new.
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
// The capacity texts for a finding that counts what is on its way to the base ("unterwegs").
inline constexpr int kResLimitCraftIncoming = 212;
inline constexpr int kResLimitPeopleIncoming = 213;
inline constexpr int kResLimitAliensIncoming = 214;
// The texts above that name a facility, as X-COM: Terror from the Deep names it (sub pens, alien
// containment, M.C. labs), in the order craft, aliens, trainees, craft and aliens on their way.
inline constexpr int kResTftdLimitCraftBeyondHangars = 267;
inline constexpr int kResTftdLimitAliensBeyondContainment = 268;
inline constexpr int kResTftdLimitTraineesBeyondPsiLaboratories = 269;
inline constexpr int kResTftdLimitCraftIncoming = 270;
inline constexpr int kResTftdLimitAliensIncoming = 271;

// ResTable: a file the check could not use, with its name and the list of what was not checked;
// the subjects of that list, in the order of CheckSubject.
inline constexpr int kResCheckFileUnread = 215;
// ResTable: a game file no rule reads is missing or too short (%s the file): the save is damaged
// all the same.
inline constexpr int kResCheckFileMissing = 277;
inline constexpr int kResCheckSubjectFirst = 216;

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
// Stable names of the rules, for scripts that read the check's findings.
std::string_view LinkRuleName(LinkRule rule);
std::string_view LimitRuleName(LimitRule rule);

std::string UnreadFileText(const TText& res, const UnreadFile& unread);
// Every finding's text: the files left unread, then broken ties, then limits.
std::vector<std::string> FindingTexts(const FindingTables& tables, const TSpielDaten& data,
                                      const SaveFindings& findings);

}  // namespace vorlan
