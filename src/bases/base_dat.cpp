/*
 * Moves the BASE.DAT records between a loaded file image and the session's base list. Each slot's
 * record lies at slot × recordSize, and the game kind picks the record layout. Reading appends one
 * list entry per slot; writing patches only the slots BaseExists reports.
 */
#include "bases/base_dat.h"

#include "bases/base_dat_layout.h"
#include "bases/base_list.h"
#include "text/text_table.h"

namespace vorlan {

namespace {

constexpr int kNoBaseName = 2;  // ResTable

std::string NoBaseName(const Session& session) {
    return GetTextFmt(*session.ResTable, kNoBaseName);
}

std::int64_t RecordStart(const BaseDatLayout& layout, int slot) {
    // For example, slot 2 of a 296-byte record starts at byte 592.
    return static_cast<std::int64_t>(slot) * layout.recordSize;
}

}  // namespace

void ReadBaseFile(Session& session, const FileImage* image) {
    TSpielDaten& data = session.CurrentData;
    data.Bases.Clear();
    data.BaseOrder.fill(kNoLocation);
    const BaseDatLayout& layout = BaseDatLayoutFor(session.GameKind);
    int existing = 0;
    for (int slot = 0; slot < kBaseSlots; ++slot) {
        // Without the file no slot may count as a base, or a later save would write into it.
        if (image == nullptr) data.BaseLoc[slot] = kNoLocation;
        const bool exists = BaseExists(data, slot);
        const auto record = image != nullptr
                                ? image->Slice(RecordStart(layout, slot), layout.recordSize)
                                : std::span<const std::uint8_t>();
        TBasisTeil* base = data.Bases.Append(exists ? DecodeBaseName(record) : NoBaseName(session));
        // A failed Append hides the base tab and leaves the list short.
        if (base == nullptr) {
            session.HideTab(kTabBase);
            return;
        }
        // Existing slots are packed in slot order: bases in slots 0 and 3 give BaseOrder 0, 3,
        // then kNoLocation.
        if (exists) data.BaseOrder[existing++] = static_cast<std::uint8_t>(slot);
        if (image != nullptr) DecodeBaseRecord(record, session.GameKind, *base);
    }
}

bool WriteBaseFile(const Session& session, const TSpielDaten& data, SaveImages& images) {
    FileImage* image = images.Find(kBaseDat);
    if (image == nullptr) return false;
    const BaseDatLayout& layout = BaseDatLayoutFor(session.GameKind);
    for (int slot = 0; slot < kBaseSlots; ++slot) {
        if (!BaseExists(data, slot)) continue;
        const TBasisTeil* base = data.Bases.Find(slot);
        const auto record = image->Slice(RecordStart(layout, slot), layout.recordSize);
        // A missing list entry or a record outside the image fails the save; records already
        // patched keep their new bytes.
        if (base == nullptr || record.empty()) return false;
        EncodeBaseRecord(*base, session.GameKind, record);
    }
    return true;
}

}  // namespace vorlan
