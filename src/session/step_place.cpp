/*
 * Finds where an undone or redone step should show. The step's ResTable number picks a tab through
 * fixed runs of numbers. Comparing the data-set copies from before and after the step then picks
 * the record to select. Lists are compared record by record, and the research flags entry by
 * entry.
 */
#include "session/step_place.h"

#include <algorithm>

#include "session/session.h"
#include "session/step_names.h"

namespace vorlan {

namespace {

// Example: 176 (kResStepBaseRestored) lies in 174..179 and gives kTabBase. 266 is tested on its
// own because it lies outside that run. Any number outside every run gives -1.
int TabOfStep(int name) {
    if (name >= kResStepSoldierTaken && name <= kResStepSoldierTools) return kTabSoldier;
    if (name >= kResStepCraftAdded && name <= kResStepCraftStores) return kTabFighter;
    if (name >= kResStepAlienAdded && name <= kResStepAlienRestored) return kTabKlimazelle;
    if (name >= kResStepTransferAdded && name <= kResStepTransfersHour) return kTabTransfer;
    if ((name >= kResStepBaseLayout && name <= kResStepBaseExtra) || name == kResStepBaseCleared)
        return kTabBase;
    if (name >= kResStepSaveName && name <= kResStepDate) return kTabMisc;
    if (name == kResStepFunding || name == kResStepFundingRestored) return kTabGelder;
    if (name >= kResStepResearch && name <= kResStepProjects) return kTabResearch;
    if (name == kResStepUfopaedia) return kTabUfopadie;
    return -1;
}

// The number of the first record in which two states of a list differ, one that only one of
// them holds included.
template <class Record>
int FirstChanged(const DataSetCopy::Records<Record>& before,
                 const DataSetCopy::Records<Record>& after) {
    // The same shared list on both sides means the step left that list untouched, so there is no
    // record to show.
    if (before == nullptr || after == nullptr || before == after) return -1;
    const std::size_t count = std::max(before->size(), after->size());
    for (std::size_t i = 0; i < count; ++i) {
        // The after state is longer, so the first record past the end of before was added, and its
        // number is returned.
        if (i >= before->size()) return (*after)[i].number;
        // Either before holds a record that after lacks, or the two differ at this position. The
        // record of before is named, and both states share its number where the position is
        // shared.
        if (i >= after->size() || !((*before)[i] == (*after)[i])) return (*before)[i].number;
    }
    return -1;
}

// For the flag arrays the result is the index of the first flag that differs, which is the
// research topic's number.
template <std::size_t N>
int FirstChanged(const std::array<bool, N>& before, const std::array<bool, N>& after) {
    for (std::size_t i = 0; i < N; ++i)
        if (before[i] != after[i]) return static_cast<int>(i);
    return -1;
}

}  // namespace

// Lists that share a tab are compared only for that tab, so a step on one tab never selects a
// record of another.
StepPlace PlaceOfStep(int name, const DataSetCopy& before, const DataSetCopy& after) {
    const int tab = TabOfStep(name);
    switch (tab) {
        case kTabSoldier:
            return {tab, FirstChanged(before.soldiers, after.soldiers)};
        case kTabFighter:
            return {tab, FirstChanged(before.crafts, after.crafts)};
        case kTabKlimazelle:
            return {tab, FirstChanged(before.aliens, after.aliens)};
        case kTabTransfer:
            return {tab, FirstChanged(before.transfers, after.transfers)};
        case kTabBase:
            return {tab, FirstChanged(before.bases, after.bases)};
        // A change to the researched flags comes first. Only when none changed is the researchable
        // flag that changed used.
        case kTabResearch: {
            const int topic = FirstChanged(before.values.Researched, after.values.Researched);
            return {tab, topic >= 0
                             ? topic
                             : FirstChanged(before.values.Researchable, after.values.Researchable)};
        }
        // Steps of the misc, funding and Ufopaedia tabs, and unknown numbers, get a tab but no
        // record.
        default:
            return {tab, -1};
    }
}

}  // namespace vorlan
