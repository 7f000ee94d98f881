/*
 * Answers questions about base slots in the game data: a slot holds a base when its BaseLoc entry
 * is not kNoLocation, and the helpers count such slots and map between slots, location numbers,
 * base-box items and names. BaseBoxNames and BaseSlotOfItem both walk existing bases only, so an
 * item index from a box maps back to a slot through BaseOrder.
 */
#include "bases/base_list.h"

#include "session/session.h"
#include "text/text_table.h"

namespace vorlan {

bool CopyBasePart(TBasis& target, const TBasis& source, int slot, BasePart part) {
    const TBasisTeil* from = source.Find(slot);
    TBasisTeil* to = target.Find(slot);
    // The list's own record copy shows the copy box with the base record's noun.
    if (from == nullptr || to == nullptr) return TBasis::CopyRecord(source, slot, target);
    // Both records exist: only the fields of the chosen part move, and the call reports true.
    CopyBaseFields(*to, *from, part);
    return true;
}

bool BaseExists(const TSpielDaten& data, int slot) {
    // The range check comes first so BaseLoc is never indexed outside the slots.
    return slot >= 0 && slot < kBaseSlots && data.BaseLoc[slot] != kNoLocation;
}

int ExistingBaseCount(const TSpielDaten& data) {
    int count = 0;
    for (int slot = 0; slot < kBaseSlots; ++slot) count += BaseExists(data, slot) ? 1 : 0;
    return count;
}

int BaseSlotOfLocation(const TSpielDaten& data, std::uint8_t location) {
    for (int slot = 0; slot < kBaseSlots; ++slot) {
        if (data.BaseLoc[slot] == location) return slot;
    }
    // kBaseSlots, one past the last slot, means no match; LocationBaseText hands it straight to
    // Find.
    return kBaseSlots;
}

std::optional<int> BaseSlotOfItem(const TSpielDaten& data, int item) {
    if (item < 0 || item >= ExistingBaseCount(data)) return std::nullopt;
    return data.BaseOrder[item];
}

std::optional<std::vector<std::string>> BaseBoxNames(const TSpielDaten& data) {
    std::vector<std::string> names;
    for (int slot = 0; slot < kBaseSlots; ++slot) {
        const TBasisTeil* base = data.Bases.Find(slot);
        // Each slot's record must exist, even one without a base, or the whole list is refused.
        if (base == nullptr) return std::nullopt;
        if (BaseExists(data, slot)) names.push_back(base->name);
    }
    return names;
}

std::uint8_t FirstBaseLocation(const TSpielDaten& data) {
    for (int slot = 0; slot < kBaseSlots; ++slot) {
        if (BaseExists(data, slot)) return data.BaseLoc[static_cast<std::size_t>(slot)];
    }
    return 0;
}

std::string LocationBaseText(const Session& session, std::uint8_t location) {
    // ResTable entries 3 and 0.
    if (!session.FileOk[kLocDat] || !session.FileOk[kBaseDat])
        return GetTextOr(*session.ResTable, 3, "Unbekannt");
    const TBasisTeil* base =
        session.CurrentData.Bases.Find(BaseSlotOfLocation(session.CurrentData, location));
    if (base == nullptr) return GetTextOr(*session.ResTable, 0, "-- Fehler --");
    return base->name;
}

}  // namespace vorlan
