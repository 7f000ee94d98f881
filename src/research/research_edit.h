#pragma once

#include <string_view>
#include <vector>

#include "model/spiel_daten.h"

namespace vorlan {

// What a base's project row takes: scientists in a byte, days in a signed 16-bit word.
inline constexpr int kMaxScientists = 255;
inline constexpr int kMaxDays = 32767;

class Session;

// The research list and the projects list show the topics in ascending order but leave out 42,
// 43 and 44 (and 65 in TFTD), which the games keep for no research a player can do, and stop
// before the last three TFTD topics: 93 rows for UFO, 89 for TFTD.
int ListedTopicRows(int gameKind);
int TopicOfRow(int row, int gameKind);
// Whether the topic is one the player can only research with an alien artefact in the stores.
bool ArtefactNeeded(int topic, int gameKind);
// The category (0..9) of production item `item`.
int ProductionCategory(int item, int gameKind);

// DataTable entries of the names.
constexpr int TopicNameEntry(int topic, int gameKind) {
    return 101 + 8 * gameKind + topic;
}
constexpr int ProductionNameEntry(int item) {
    return 66 + item;
}
constexpr int CategoryNameEntry(int category) {
    return 56 + category;
}
constexpr int FacilityNameEntry(int kind) {
    return 39 + kind;
}

// ResTable entries of the project status.
enum ProjectStatus : int {
    kStatusResearched = 6,
    kStatusInWork = 7,
    kStatusNoProject = 8,
    kStatusNotResearched = 9
};
// The status of row `row` of the projects list over all eight bases. The topics from 62 (UFO) or
// 69 (TFTD) on are the alien ones, which only show whether some base works on them.
ProjectStatus ProjectStatusOfRow(const TSpielDaten& data, int row, int gameKind);

// The combo boxes of row `row` changed. Sets Modified. Refused, after a message, while
// RESEARCH.DAT cannot be written (so for "Alles erforscht" too).
void SetResearchFlags(Session& session, int row, bool researched, bool researchable);
// ResTable: "Originalwerte" while the research projects are shown, which gives back the shown
// base's projects alone, although "Alles erforscht" ended those of every base.
inline constexpr int kResRestoreShownBase = 291;
// "Alles erforscht": every listed topic researched and researchable, and every project of every
// base on a listed topic ended. Sets Modified. False, after ErrorTable 5 with "RAllClick", when a
// base record is missing; the bases before it have lost their projects then.
bool ResearchAll(Session& session);
// ResTable: whether "Alles erforscht" may end the projects under way, with their number.
inline constexpr int kResResearchAllQuestion = 142;
// The research projects under way in every base that "Alles erforscht" would end: topics with
// scientists or progress, each base counted apart.
int ProjectsEndedByResearchAll(const TSpielDaten& data, int gameKind);
// "Originalwerte" of the research list: what "Alles erforscht" changes, as last loaded or saved:
// the two flags of every listed topic and the projects of every base on them. Sets Modified.
void RestoreResearch(Session& session);
// "Originalwerte" while the projects panel is open: the projects of base `slot`. Sets Modified.
void RestoreProjects(Session& session, int slot);

// What the unlock panel shows.
enum class UnlockKind { Facilities = 1, Production = 2 };
int UnlockEntries(UnlockKind kind, int gameKind);
// Whether the panel may open: its file was read at the last load.
bool UnlockFileRead(const Session& session, UnlockKind kind);
std::vector<bool> UnlockChecks(const TSpielDaten& data, UnlockKind kind, int gameKind);
// "OK" of the unlock panel. Sets Modified.
void AcceptUnlockChecks(Session& session, UnlockKind kind, const std::vector<bool>& checks);

// The check-all, check-none and invert buttons of the unlock and UFOpaedia panels.
enum class CheckAction { All, None, Invert };
void ApplyCheckAction(std::vector<bool>& checks, CheckAction action);

// Whether the projects panel may show base `slot`: a base stands there, its record is there and
// PROJECT.DAT was read.
bool CanShowProjects(const Session& session, int slot);
// "OK" of the projects panel for row `row`: the scientists clamped to 0..255, the days to
// 0..32767; a text that is no number keeps the value. Sets Modified.
void AcceptProject(Session& session, int slot, int row, std::string_view scientists,
                   std::string_view days);
// Every project of base `slot` one day before completion. Sets Modified.
void CompleteProjects(Session& session, int slot);

}  // namespace vorlan
