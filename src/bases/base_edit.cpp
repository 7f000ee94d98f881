/*
 * Carries out the base tab's edits on the session. Each call finds a slot's base in
 * CurrentData.Bases, changes it through the bases helpers and sets Modified once something
 * changed. A missing base ends a call with no change. Texts come from the session's ResTable and
 * ErrorTable by number.
 */
#include "bases/base_edit.h"

#include "bases/base_grid.h"
#include "bases/base_list.h"
#include "bases/base_stores.h"
#include "session/session.h"
#include "text/dialogs.h"
#include "text/text_format.h"
#include "util/decimal.h"

namespace vorlan {

namespace {

constexpr int kMissingRecordText = 20;  // ErrorTable, the argument of ErrorTable 5

struct CopyTexts {
    int copied;    // ResTable
    int noTarget;  // ResTable
};

CopyTexts TextsOf(BaseCopy what) {
    // Copying stores uses ResTable 21 and 22; copying the layout uses 23 and 24.
    return what == BaseCopy::Stores ? CopyTexts{21, 22} : CopyTexts{23, 24};
}

}  // namespace

bool CheckBaseRecords(Session& session) {
    // When BaseBoxNames fails, ErrorTable 5 is shown with ErrorTable 20's text as its argument.
    if (BaseBoxNames(session.CurrentData)) return true;
    session.dialogs.Message(
        GetTextFmt(*session.ErrorTable, 5, GetTextFmt(*session.ErrorTable, kMissingRecordText)));
    return false;
}

bool LayoutEditable(const Session& session, int slot) {
    return session.CurrentData.Bases.Find(slot) != nullptr && BaseExists(session.CurrentData, slot);
}

bool PlaceFacilityAt(Session& session, int slot, int cell, int entry, std::string_view daysText) {
    if (!LayoutEditable(session, slot)) return false;
    TBasisTeil* base = session.CurrentData.Bases.Find(slot);
    if (entry < 0 || entry >= kFacilityEntries) return false;
    // Days text that ParseDecimal rejects counts as 0 days.
    if (!PlaceFacility(*base, cell, entry, ParseDecimal(daysText).value_or(0))) return false;
    session.Modified = true;
    return true;
}

bool PlaceLayoutAt(Session& session, int slot, const WantedLayout& wanted) {
    if (!LayoutEditable(session, slot)) return false;
    TBasisTeil* base = session.CurrentData.Bases.Find(slot);
    // A copy taken before the change means Modified is set only when the layout or the build days
    // actually differ.
    const TBasisTeil was = *base;
    PlaceLayout(*base, wanted);
    if (base->layout == was.layout && base->buildDays == was.buildDays) return false;
    session.Modified = true;
    return true;
}

void FinishBase(Session& session, int slot) {
    TBasisTeil* base = session.CurrentData.Bases.Find(slot);
    if (base == nullptr) return;
    FinishAllConstruction(*base);
    session.Modified = true;
}

void RenameBase(Session& session, int slot, const std::string& name) {
    TBasisTeil* base = session.CurrentData.Bases.Find(slot);
    if (base == nullptr) return;
    // Longer names are cut to kBaseNameEditLength bytes.
    base->name = name.substr(0, kBaseNameEditLength);
    session.Modified = true;
}

void TakeOverStores(Session& session, int slot, const std::vector<int>& rows) {
    TBasisTeil* base = session.CurrentData.Bases.Find(slot);
    if (base == nullptr || rows.empty()) return;
    TakeOverStoresRows(*base, rows, session.GameKind);
    session.Modified = true;
}

void RestoreBase(Session& session, int slot) {
    for (BasePart part : {BasePart::Name, BasePart::Layout, BasePart::Stores}) {
        // Name, layout and stores are copied back from OriginalData; Modified is left as it is.
        CopyBasePart(session.CurrentData.Bases, session.OriginalData.Bases, slot, part);
    }
}

BaseFileTexts BaseFileTextsOf(const Session& session) {
    return {session.dialogs, *session.ErrorTable, *session.ResTable};
}

bool LoadBaseFileInto(Session& session, int slot, const std::string& path,
                      const BaseFileChoice& choice) {
    TBasisTeil* base = session.CurrentData.Bases.Find(slot);
    if (base == nullptr || !LoadBaseFromFile(*base, path, choice, BaseFileTextsOf(session))) {
        return false;
    }
    // Modified is set only when the file was loaded into the base.
    session.Modified = true;
    return true;
}

void CopyToBaseOfItem(Session& session, int slot, int item, BaseCopy what) {
    const CopyTexts texts = TextsOf(what);
    // The item decides the target base. With no such slot, no base in it or no source base, only
    // the noTarget text is shown.
    const auto targetSlot = BaseSlotOfItem(session.CurrentData, item);
    TBasisTeil* target = targetSlot ? session.CurrentData.Bases.Find(*targetSlot) : nullptr;
    const TBasisTeil* base = session.CurrentData.Bases.Find(slot);
    if (target == nullptr || base == nullptr) {
        session.dialogs.Message(GetTextFmt(*session.ResTable, texts.noTarget));
        return;
    }
    if (what == BaseCopy::Stores) {
        CopyStores(*target, *base, session.GameKind);
    } else {
        CopyBaseFields(*target, *base, BasePart::Layout);
    }
    session.Modified = true;
    session.dialogs.Message(GetTextFmt(*session.ResTable, texts.copied));
}

}  // namespace vorlan
