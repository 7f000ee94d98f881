#include "bases/base_dat.h"

#include <vector>

#include "bases/base_dat_layout.h"
#include "bases/base_list.h"
#include "session/session.h"
#include "text/dialogs.h"
#include "text/text_table.h"

namespace vorlan {

namespace {

constexpr int kNoBaseName = 2;  // ResTable

std::string NoBaseName(const Session& session) {
    return GetTextFmt(*session.ResTable, kNoBaseName);
}

}  // namespace

void ReadBaseFile(Session& session) {
    TSpielDaten& data = session.CurrentData;
    data.Bases.Clear();
    data.BaseOrder.fill(kNoLocation);
    const BaseDatLayout& layout = BaseDatLayoutFor(session.GameKind);
    if (!session.RequireFile(kBaseDat, kBaseSlots * layout.recordSize)) {
        // Without the file no slot may count as a base, or a later save would write into it.
        for (int slot = 0; slot < kBaseSlots; ++slot) {
            data.BaseLoc[slot] = kNoLocation;
            if (data.Bases.Append(NoBaseName(session)) == nullptr) {
                session.HideTab(kTabBase);
                return;
            }
        }
        return;
    }
    std::vector<std::uint8_t> record(static_cast<std::size_t>(layout.recordSize));
    int existing = 0;
    for (int slot = 0; slot < kBaseSlots; ++slot) {
        const bool read = session.CurrentFile->ReadBytes(slot * layout.recordSize, record);
        if (!read) std::fill(record.begin(), record.end(), std::uint8_t{0});
        const bool exists = BaseExists(data, slot);
        TBasisTeil* base = data.Bases.Append(exists ? DecodeBaseName(record) : NoBaseName(session));
        if (base == nullptr) {
            session.HideTab(kTabBase);
            return;
        }
        if (exists) data.BaseOrder[existing++] = static_cast<std::uint8_t>(slot);
        DecodeBaseRecord(record, session.GameKind, *base);
    }
}

void WriteBaseFile(Session& session) {
    const BaseDatLayout& layout = BaseDatLayoutFor(session.GameKind);
    if (!session.RequireFile(kBaseDat, kBaseSlots * layout.recordSize)) {
        session.SaveOk = false;
        return;
    }
    GameFile& file = *session.CurrentFile;
    std::vector<std::uint8_t> record(static_cast<std::size_t>(layout.recordSize));
    for (int slot = 0; slot < kBaseSlots; ++slot) {
        if (!BaseExists(session.CurrentData, slot)) continue;
        const TBasisTeil* base = session.CurrentData.Bases.Find(slot);
        if (base == nullptr) {
            session.dialogs.Message(GetTextFmt(*session.ErrorTable, 5, "WriteBase"));
            session.SaveOk = false;
            return;
        }
        const std::int64_t start = static_cast<std::int64_t>(slot) * layout.recordSize;
        const int nameBytes = EncodeBaseRecord(*base, session.GameKind, record);
        // Only the bytes the editor owns go back: the name with its terminator and each run.
        bool ok = file.WriteBytes(start, std::span(record).first(nameBytes));
        for (const BaseDatRun& run : layout.runs) {
            ok = ok && file.WriteBytes(start + run.offset,
                                       std::span(record).subspan(run.offset, BaseDatRunBytes(run)));
        }
        if (!ok) {
            session.SaveOk = false;
            return;
        }
    }
}

}  // namespace vorlan
