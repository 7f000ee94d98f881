#include "checks/save_check.h"

#include <algorithm>
#include <array>

#include "bases/base_stores.h"
#include "research/research_edit.h"
#include "research/research_files.h"
#include "text/text_format.h"

namespace vorlan {

namespace {

// Finished facilities of one layout code; cells still being built hold nothing yet.
int Finished(const TBasisTeil& base, int code) {
    int count = 0;
    for (std::size_t cell = 0; cell < base.layout.size(); ++cell)
        if (base.layout[cell] == code && base.buildDays[cell] == 0) ++count;
    return count;
}

bool IsAlive(const TSoldatTeil& soldier) {
    return soldier.rank != kSoldierDead;
}

struct BaseCounts {
    int craft = 0;
    int soldiers = 0;
    int trainees = 0;
    int aliens = 0;
};

BaseCounts CountAt(const TSpielDaten& data, int slot) {
    const std::uint8_t location = data.BaseLoc[static_cast<std::size_t>(slot)];
    BaseCounts counts;
    for (const auto& craft : data.Crafts.Records())
        if (craft->type != kCraftRemoved && craft->homeBase == location) ++counts.craft;
    for (const auto& soldier : data.Soldiers.Records()) {
        if (!IsAlive(*soldier) || soldier->base != slot) continue;
        ++counts.soldiers;
        if (soldier->psiTraining != 0) ++counts.trainees;
    }
    for (const auto& alien : data.Aliens.Records())
        if (alien->race != 0 && alien->location == location) ++counts.aliens;
    return counts;
}

void CheckBase(const TSpielDaten& data, int gameKind, const TBasisTeil& base,
               std::vector<LimitFinding>& found) {
    const int slot = base.number;
    const BaseCounts counts = CountAt(data, slot);
    auto beyond = [&](LimitRule rule, int count, int limit) {
        if (count > limit) found.push_back({rule, slot, 0, count, limit});
    };
    const int topics = ResearchTopics(gameKind);
    int onProjects = 0;
    for (int topic = 0; topic < topics; ++topic)
        onProjects += base.projectCounts[static_cast<std::size_t>(topic)];

    beyond(LimitRule::CraftBeyondHangars, counts.craft,
           kCraftPerHangar * Finished(base, kHangarTopLeft));
    beyond(LimitRule::PeopleBeyondQuarters, counts.soldiers + base.staff1 + base.staff2,
           kPeoplePerQuarters * Finished(base, kLivingQuartersCode));
    beyond(LimitRule::AliensBeyondContainment, counts.aliens,
           kAliensPerContainment * Finished(base, kAlienContainmentCode));
    // staff2 is the base's scientists (staff1 its engineers), as BASE.DAT keeps them.
    beyond(LimitRule::ProjectScientistsBeyondStaff, onProjects, base.staff2);
    beyond(LimitRule::ProjectScientistsBeyondLaboratories, onProjects,
           kScientistsPerLaboratory * Finished(base, kLaboratoryCode));
    beyond(LimitRule::TraineesBeyondPsiLaboratories, counts.trainees,
           kTraineesPerPsiLaboratory * Finished(base, kPsiLaboratoryCode));

    for (int topic = 0; topic < topics; ++topic) {
        const auto at = static_cast<std::size_t>(topic);
        // Days left mark a project, whether or not scientists work on it.
        if (base.projectValues[at] == 0) continue;
        if (data.Researched[at])
            found.push_back({LimitRule::ProjectAlreadyResearched, slot, topic});
        else if (!data.Researchable[at])
            found.push_back({LimitRule::ProjectNotResearchable, slot, topic});
    }
    for (int entry = 0; entry < UsedStoresEntries(gameKind); ++entry) {
        const int quantity = base.stores[static_cast<std::size_t>(entry)];
        if (quantity < 0) found.push_back({LimitRule::NegativeStores, slot, entry, quantity});
    }
}

bool SameFinding(const LimitFinding& a, const LimitFinding& b) {
    return a.rule == b.rule && a.base == b.base && a.subject == b.subject;
}

constexpr std::array<int, kLimitRuleCount> kRuleTexts = {
    kResLimitCraftBeyondHangars,
    kResLimitPeopleBeyondQuarters,
    kResLimitAliensBeyondContainment,
    kResLimitProjectScientistsBeyondStaff,
    kResLimitProjectScientistsBeyondLaboratories,
    kResLimitTraineesBeyondPsiLaboratories,
    kResLimitProjectNotResearchable,
    kResLimitProjectAlreadyResearched,
    kResLimitNegativeStores,
};

}  // namespace

std::vector<LimitFinding> CheckLimits(const TSpielDaten& data, int gameKind) {
    std::vector<LimitFinding> found;
    // The base list follows the base slots; a slot without a base holds nothing to check.
    for (int slot = 0; slot < kBaseSlots; ++slot) {
        const TBasisTeil* base = data.Bases.Find(slot);
        if (base != nullptr && data.BaseLoc[static_cast<std::size_t>(slot)] != kNoLocation)
            CheckBase(data, gameKind, *base, found);
    }
    return found;
}

SaveFindings CheckSave(const TSpielDaten& data, int gameKind) {
    return {CheckLinks(data), CheckLimits(data, gameKind)};
}

SaveFindings NewFindings(const SaveFindings& before, const SaveFindings& now) {
    SaveFindings fresh{NewlyBrokenLinks(before.links, now.links), {}};
    for (const LimitFinding& finding : now.limits) {
        const bool known =
            std::any_of(before.limits.begin(), before.limits.end(),
                        [&](const LimitFinding& old) { return SameFinding(old, finding); });
        if (!known) fresh.limits.push_back(finding);
    }
    return fresh;
}

std::string LimitFindingText(const FindingTables& tables, const TSpielDaten& data,
                             const LimitFinding& finding) {
    const TText& res = tables.res;
    const TBasisTeil* base = data.Bases.Find(finding.base);
    const std::string name = base != nullptr ? base->name : std::string{};
    const int number = kRuleTexts[static_cast<std::size_t>(finding.rule)];
    const std::string format = GetTextOr(res, number, GetTextFmt(res, number));
    switch (finding.rule) {
        case LimitRule::ProjectNotResearchable:
        case LimitRule::ProjectAlreadyResearched:
            return FormatText(
                format,
                {name, GetTextFmt(tables.names, TopicNameEntry(finding.subject, tables.gameKind))});
        case LimitRule::NegativeStores: {
            const int row = StoresRowOfEntry(tables.gameKind, finding.subject);
            return FormatText(
                format, {name, GetTextFmt(tables.names, StoresRowNameEntry(tables.gameKind, row)),
                         std::int64_t{finding.count}});
        }
        default:
            return FormatText(format,
                              {name, std::int64_t{finding.limit}, std::int64_t{finding.count}});
    }
}

std::vector<std::string> FindingTexts(const FindingTables& tables, const TSpielDaten& data,
                                      const SaveFindings& findings) {
    std::vector<std::string> texts;
    for (const BrokenLink& link : findings.links)
        texts.push_back(BrokenLinkText(tables.res, data, link));
    for (const LimitFinding& finding : findings.limits)
        texts.push_back(LimitFindingText(tables, data, finding));
    return texts;
}

}  // namespace vorlan
