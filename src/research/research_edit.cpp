/*
 * Maps rows of the research and projects lists to topic numbers and applies the tab's edits to the
 * session's current data. Every row-based function goes through TopicOfRow, so the left-out topics
 * are never touched. SetResearchFlags and ResearchAll first ask EditReachesFile, and each edit
 * that goes through sets Modified. The restore functions copy back from OriginalData. The unlock
 * panel works on a vector<bool> copy that AcceptUnlockChecks writes back.
 */
#include "research/research_edit.h"

#include <algorithm>
#include <array>

#include "bases/base_list.h"
#include "research/research_files.h"
#include "session/session.h"
#include "text/dialogs.h"
#include "text/text_format.h"
#include "util/decimal.h"

namespace vorlan {

namespace {

// Rows before 42 are their own topic numbers. From row 42 on, three topics are skipped, and in
// TFTD a topic at or after 65 moves one further.
constexpr int kFirstLeftOut = 42;
constexpr int kLeftOutRun = 3;
constexpr int kTftdLeftOut = 65;

// Inclusive range of topic numbers.
struct TopicRun {
    int first, last;
};

// UFO then TFTD: the topics that need an artefact.
constexpr std::array<TopicRun, 4> kUfoArtefacts{{{4, 18}, {20, 25}, {45, 55}, {62, 95}}};
constexpr std::array<TopicRun, 4> kTftdArtefacts{{{4, 17}, {19, 25}, {45, 55}, {69, 95}}};

// Both games share the first 35 entries. TFTD's eight more items are the three Gauss clips
// (ammunition), Vibro Blade, Thermic Lance and Heavy Thermic Lance (weapons), the ammunition of
// the Gauss HWP and one item no one knows.
constexpr std::array<int, 43> kProductionCategory = {0, 0, 0, 1, 2, 2, 2, 3, 4, 4, 4, 6, 6, 6, 4,
                                                     5, 4, 5, 4, 5, 4, 5, 4, 5, 4, 6, 7, 7, 7, 8,
                                                     8, 8, 9, 9, 9, 5, 5, 5, 4, 4, 4, 3, 0};

}  // namespace

// Under TopicOfRow the last UFO row, 92, gives topic 95. The last TFTD row, 88, gives 88 + 3 = 91,
// then 92.
int ListedTopicRows(int gameKind) {
    return gameKind == 0 ? 93 : 89;
}

// Worked: row 41 gives 41 and row 42 gives 45. In TFTD row 62 gives 65, then 66, so topic 65 is
// never produced.
int TopicOfRow(int row, int gameKind) {
    int topic = row < kFirstLeftOut ? row : row + kLeftOutRun;
    if (gameKind != 0 && topic >= kTftdLeftOut) ++topic;
    return topic;
}

// Linear search with inclusive bounds: in UFO topic 18 needs an artefact, while 19 lies between
// two runs and does not.
bool ArtefactNeeded(int topic, int gameKind) {
    const auto& runs = gameKind == 0 ? kUfoArtefacts : kTftdArtefacts;
    return std::any_of(runs.begin(), runs.end(), [topic](const TopicRun& run) {
        return topic >= run.first && topic <= run.last;
    });
}

// Items outside 0..ProductionItems-1 fall back to category 0 instead of reading past the table.
// UFO only ever reaches the first 35 entries.
int ProductionCategory(int item, int gameKind) {
    if (item < 0 || item >= ProductionItems(gameKind)) return 0;
    return kProductionCategory[static_cast<std::size_t>(item)];
}

ProjectStatus ProjectStatusOfRow(const TSpielDaten& data, int row, int gameKind) {
    const int topic = TopicOfRow(row, gameKind);
    // First alien row: UFO row 59 is topic 62, and TFTD row 65 is topic 68, then 69.
    const int alienRows = 59 + 6 * gameKind;
    // The researched flag only decides for non-alien rows; a researched alien topic falls through
    // to the project check.
    if (data.Researched[static_cast<std::size_t>(topic)] && row < alienRows) {
        return kStatusResearched;
    }
    // A project counts as in work from its days value alone; scientists without days do not make
    // it so.
    for (const auto& base : data.Bases.Records()) {
        if (base->projectValues[static_cast<std::size_t>(topic)] != 0) return kStatusInWork;
    }
    return row >= alienRows ? kStatusNoProject : kStatusNotResearched;
}

void SetResearchFlags(Session& session, int row, bool researched, bool researchable) {
    // Out-of-range rows and refused edits leave both the flags and Modified untouched.
    if (row < 0 || row >= ListedTopicRows(session.GameKind)) return;
    if (!session.EditReachesFile(kResearchDat)) return;
    const auto topic = static_cast<std::size_t>(TopicOfRow(row, session.GameKind));
    session.CurrentData.Researched[topic] = researched;
    session.CurrentData.Researchable[topic] = researchable;
    session.Modified = true;
}

// A base with both days and scientists on one topic counts once, while two bases on the same topic
// count twice.
int ProjectsEndedByResearchAll(const TSpielDaten& data, int gameKind) {
    int projects = 0;
    for (const auto& base : data.Bases.Records()) {
        for (int row = 0; row < ListedTopicRows(gameKind); ++row) {
            const auto at = static_cast<std::size_t>(TopicOfRow(row, gameKind));
            if (base->projectValues[at] != 0 || base->projectCounts[at] != 0) ++projects;
        }
    }
    return projects;
}

// Only the topics the lists show: a flag or project the player never sees must not change behind
// his back, nor stay changed after "Originalwerte".
bool ResearchAll(Session& session) {
    if (!session.EditReachesFile(kResearchDat)) return false;
    TSpielDaten& data = session.CurrentData;
    const int rows = ListedTopicRows(session.GameKind);
    for (int row = 0; row < rows; ++row) {
        const auto topic = static_cast<std::size_t>(TopicOfRow(row, session.GameKind));
        data.Researched[topic] = true;
        data.Researchable[topic] = true;
    }
    // The flags and Modified are set before the base loop, so a missing base record still leaves
    // them changed.
    session.Modified = true;
    for (int slot = 0; slot < kBaseSlots; ++slot) {
        // Bases are cleared in slot order, and a missing record stops the loop with the earlier
        // slots already cleared.
        TBasisTeil* base = data.Bases.Find(slot);
        if (base == nullptr) {
            session.dialogs.Message(GetTextFmt(*session.ErrorTable, 5, "RAllClick"));
            return false;
        }
        for (int row = 0; row < rows; ++row) {
            const auto topic = static_cast<std::size_t>(TopicOfRow(row, session.GameKind));
            base->projectValues[topic] = 0;
            base->projectCounts[topic] = 0;
        }
    }
    return true;
}

void RestoreResearch(Session& session) {
    TSpielDaten& data = session.CurrentData;
    const TSpielDaten& original = session.OriginalData;
    // Runs topic by topic with the slots inside. A slot missing in either data set keeps its
    // current project values for that topic.
    for (int row = 0; row < ListedTopicRows(session.GameKind); ++row) {
        const auto topic = static_cast<std::size_t>(TopicOfRow(row, session.GameKind));
        data.Researched[topic] = original.Researched[topic];
        data.Researchable[topic] = original.Researchable[topic];
        for (int slot = 0; slot < kBaseSlots; ++slot) {
            TBasisTeil* base = data.Bases.Find(slot);
            const TBasisTeil* loaded = original.Bases.Find(slot);
            if (base == nullptr || loaded == nullptr) continue;
            base->projectValues[topic] = loaded->projectValues[topic];
            base->projectCounts[topic] = loaded->projectCounts[topic];
        }
    }
    session.Modified = true;
}

void RestoreProjects(Session& session, int slot) {
    // Restores only base `slot`, whereas RestoreResearch restores the listed topics of every base.
    CopyBasePart(session.CurrentData.Bases, session.OriginalData.Bases, slot, BasePart::Projects);
    session.Modified = true;
}

int UnlockEntries(UnlockKind kind, int gameKind) {
    // The facility count is the same in both games; the production count depends on the game.
    return kind == UnlockKind::Facilities ? kFacilityKinds : ProductionItems(gameKind);
}

bool UnlockFileRead(const Session& session, UnlockKind kind) {
    // Picks the file-read flag of FACIL or PRODUCT by kind.
    return session.FileOk[kind == UnlockKind::Facilities ? kFacilDat : kProductDat];
}

// Returns copies, so panel edits reach the data only through AcceptUnlockChecks.
std::vector<bool> UnlockChecks(const TSpielDaten& data, UnlockKind kind, int gameKind) {
    const int entries = UnlockEntries(kind, gameKind);
    if (kind == UnlockKind::Facilities) {
        return std::vector<bool>(data.FacilityUnlocked.begin(),
                                 data.FacilityUnlocked.begin() + entries);
    }
    return std::vector<bool>(data.ProductionUnlocked.begin(),
                             data.ProductionUnlocked.begin() + entries);
}

void AcceptUnlockChecks(Session& session, UnlockKind kind, const std::vector<bool>& checks) {
    TSpielDaten& data = session.CurrentData;
    // A shorter vector writes only its own length, and a longer one is cut at the entry count.
    // Flags past what is copied keep their values.
    const auto entries =
        std::min(checks.size(), static_cast<std::size_t>(UnlockEntries(kind, session.GameKind)));
    bool* flags = kind == UnlockKind::Facilities ? data.FacilityUnlocked.data()
                                                 : data.ProductionUnlocked.data();
    std::copy_n(checks.begin(), entries, flags);
    session.Modified = true;
}

void ApplyCheckAction(std::vector<bool>& checks, CheckAction action) {
    for (std::size_t i = 0; i < checks.size(); ++i) {
        // All yields true and None yields false. Invert yields the negation of the old value, so
        // true becomes false and false becomes true.
        checks[i] = action == CheckAction::All || (action == CheckAction::Invert && !checks[i]);
    }
}

bool CanShowProjects(const Session& session, int slot) {
    // Short-circuits left to right, so Find runs only when a base exists and PROJECT.DAT was read.
    return BaseExists(session.CurrentData, slot) && session.FileOk[kProjectDat] &&
           session.CurrentData.Bases.Find(slot) != nullptr;
}

void AcceptProject(Session& session, int slot, int row, std::string_view scientists,
                   std::string_view days) {
    TBasisTeil* base = session.CurrentData.Bases.Find(slot);
    if (base == nullptr || row < 0 || row >= ListedTopicRows(session.GameKind)) return;
    const auto topic = static_cast<std::size_t>(TopicOfRow(row, session.GameKind));
    // A text that ParseDecimal rejects keeps the stored value. Clamping happens before the
    // narrowing cast, so "300" scientists stores 255 and "-5" stores 0 instead of wrapping.
    const int count = ParseDecimal(scientists).value_or(base->projectCounts[topic]);
    const int value = ParseDecimal(days).value_or(base->projectValues[topic]);
    base->projectCounts[topic] = static_cast<std::uint8_t>(std::clamp(count, 0, kMaxScientists));
    base->projectValues[topic] = static_cast<std::int16_t>(std::clamp(value, 0, kMaxDays));
    session.Modified = true;
}

void CompleteProjects(Session& session, int slot) {
    TBasisTeil* base = session.CurrentData.Bases.Find(slot);
    if (base == nullptr) return;
    // Walks the whole array, listed topics or not. Zero (no project) stays zero, and any other
    // value, negative included, becomes 1.
    for (std::int16_t& value : base->projectValues) {
        if (value != 0) value = 1;
    }
    session.Modified = true;
}

}  // namespace vorlan
