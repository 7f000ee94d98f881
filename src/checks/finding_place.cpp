/*
 * Decides where the editor shows a finding from the checks: a base slot, a tab, and the record
 * that tab should select. Limit findings point at the record most likely behind the excess, such
 * as the last craft, alien or trainee at the base, or its first project; otherwise they fall back
 * to the base tab. Broken-link findings point at the first record of the link. Base slots come
 * from location numbers through BaseLoc.
 */
#include "checks/finding_place.h"

#include "research/research_files.h"
#include "session/session.h"

namespace vorlan {

namespace {

// The base slot whose LOC.DAT record is `location`.
int SlotAt(const TSpielDaten& data, int location) {
    // No location, or a location that no slot's BaseLoc holds, gives kNoFindingBase.
    if (location == kNoLocation) return kNoFindingBase;
    for (int slot = 0; slot < kBaseSlots; ++slot)
        if (data.BaseLoc[static_cast<std::size_t>(slot)] == location) return slot;
    return kNoFindingBase;
}

// Scans every craft in record order and keeps the number of the last one homed at the slot; -1
// when there is none. Removed craft are skipped.
int LastCraftAt(const TSpielDaten& data, int slot) {
    int last = -1;
    for (const auto& craft : data.Crafts.Records())
        if (craft->type != kCraftRemoved && SlotAt(data, craft->homeBase) == slot)
            last = craft->number;
    return last;
}

int LastAlienAt(const TSpielDaten& data, int slot) {
    int last = -1;
    for (const auto& alien : data.Aliens.Records())
        if (alien->race != 0 && SlotAt(data, alien->location) == slot) last = alien->number;
    return last;
}

int LastTraineeAt(const TSpielDaten& data, int slot) {
    int last = -1;
    // Soldiers hold the base slot directly rather than a location. Dead soldiers and those not in
    // psi training are skipped.
    for (const auto& soldier : data.Soldiers.Records())
        if (soldier->rank != kSoldierDead && soldier->base == slot && soldier->psiTraining != 0)
            last = soldier->number;
    return last;
}

// The first topic scientists of the base work on.
int FirstProjectAt(const TSpielDaten& data, int gameKind, int slot) {
    // A missing base, or one with no scientists on any topic, gives -1.
    const TBasisTeil* base = data.Bases.Find(slot);
    if (base == nullptr) return -1;
    for (int topic = 0; topic < ResearchTopics(gameKind); ++topic)
        if (base->projectCounts[static_cast<std::size_t>(topic)] > 0) return topic;
    return -1;
}

}  // namespace

FindingPlace PlaceOf(const TSpielDaten& data, int gameKind, const LimitFinding& finding) {
    const int slot = finding.base;
    switch (finding.rule) {
        case LimitRule::CraftBeyondHangars:
            return {slot, kTabFighter, LastCraftAt(data, slot)};
        case LimitRule::AliensBeyondContainment:
            return {slot, kTabKlimazelle, LastAlienAt(data, slot)};
        case LimitRule::TraineesBeyondPsiLaboratories:
            return {slot, kTabSoldier, LastTraineeAt(data, slot)};
        case LimitRule::ProjectScientistsBeyondStaff:
        case LimitRule::ProjectScientistsBeyondLaboratories:
            return {slot, kTabResearch, FirstProjectAt(data, gameKind, slot)};
        case LimitRule::ProjectNotResearchable:
        case LimitRule::ProjectAlreadyResearched:
            return {slot, kTabResearch, finding.subject};
        case LimitRule::PeopleBeyondQuarters:
        // These rules have no single record to blame, so the base tab opens with the base itself
        // as its record.
        case LimitRule::NegativeStores:
            break;
    }
    return {slot, kTabBase, slot};
}

FindingPlace PlaceOf(const TSpielDaten& data, const BrokenLink& link) {
    // A link without records gives no base and no record to select.
    if (link.records.empty()) return {kNoFindingBase, kTabTransfer, -1};
    const LinkRecord& first = link.records.front();
    const int number = first.number;
    switch (first.kind) {
        case LinkRecordKind::Soldier: {
            const TSoldatTeil* soldier = data.Soldiers.Find(number);
            // The soldier's base counts only if it is a valid slot that holds a base.
            const bool atBase = soldier != nullptr && soldier->base >= 0 &&
                                soldier->base < kBaseSlots && data.Bases.Find(soldier->base);
            return {atBase ? soldier->base : kNoFindingBase, kTabSoldier, number};
        }
        case LinkRecordKind::Craft: {
            const TCraftTeil* craft = data.Crafts.Find(number);
            return {craft != nullptr ? SlotAt(data, craft->homeBase) : kNoFindingBase, kTabFighter,
                    number};
        }
        case LinkRecordKind::Alien: {
            const TAlienTeil* alien = data.Aliens.Find(number);
            return {alien != nullptr ? SlotAt(data, alien->location) : kNoFindingBase,
                    kTabKlimazelle, number};
        }
        case LinkRecordKind::Transfer: {
            const TTransTeil* transfer = data.Transfers.Find(number);
            return {transfer != nullptr ? SlotAt(data, transfer->destination) : kNoFindingBase,
                    kTabTransfer, number};
        }
        case LinkRecordKind::Location:
            // The record number is then a location: its base slot is found, and the craft tab
            // opens with no record selected.
            break;
    }
    // Only craft have LOC.DAT records the editor lists.
    return {SlotAt(data, number), kTabFighter, -1};
}

}  // namespace vorlan
