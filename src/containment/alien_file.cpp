/*
 * Reads, writes and edits alien containment records, which lie in a file image of 12-byte records
 * and are mirrored in the session's current alien list. Loading keeps each record whose first byte
 * is nonzero as an alien tagged with its record number. Saving writes aliens back to their records
 * and zeroes records whose alien is gone. The editing functions change the current list, use the
 * original list loaded from the file as reference, and set Modified; removing or restoring an
 * alien in transit also ends or restores its live-alien transfer.
 */
#include "containment/alien_file.h"

#include <algorithm>
#include <array>
#include <vector>

#include "bases/base_list.h"
#include "format/record_codec.h"
#include "links/transfer_links.h"
#include "model/transfer_record.h"
#include "text/text_format.h"
#include "text/text_table.h"

namespace vorlan {

namespace {

enum class AlienField { Race, Rank, Location, Other };
using AlienRun = FieldRun<AlienField>;

// Bytes 0 to 2 hold race, rank and location as single bytes. The last run starts at byte 3 with a
// count of 9, so the runs end at byte 12, which is kAlienRecordSize.
constexpr std::array kAlienRuns{
    AlienRun{AlienField::Race, 0, Width::U8},
    AlienRun{AlienField::Rank, 1, Width::U8},
    AlienRun{AlienField::Location, 2, Width::U8},
    AlienRun{AlienField::Other, 3, Width::U8, 9},
};

// Gives a visitor mapping each field and index to the member it names, so DecodeRuns and
// EncodeRuns share one mapping. The template lets a const alien serve encoding and a mutable one
// decoding. The lambda keeps a reference and must not outlive the alien.
template <class Alien>
auto AlienMembers(Alien& alien) {
    return [&alien](AlienField field, int index, auto visit) {
        switch (field) {
            case AlienField::Race:
                return visit(alien.race);
            case AlienField::Rank:
                return visit(alien.rank);
            case AlienField::Location:
                return visit(alien.location);
            case AlienField::Other:
                return visit(alien.other[static_cast<std::size_t>(index)]);
        }
    };
}

// ResTable entries of the list's texts.
constexpr int kUnknownText = 3;
constexpr int kInTransitText = 44;

// Counts whole records only; a trailing piece shorter than 12 bytes is ignored, so 605 bytes give
// 50 records.
int RecordCount(const FileImage& image) {
    return static_cast<int>(image.Length() / kAlienRecordSize);
}

TAlienTeil* Find(TAlien& aliens, int number) {
    return aliens.Find(number);
}

// Looks up by record number, not by list number, with a linear scan; nullptr when no alien holds
// that record.
const TAlienTeil* HolderOf(const TAlien& aliens, int record) {
    for (const auto& alien : aliens.Records()) {
        if (alien->record == record) return alien.get();
    }
    return nullptr;
}

// What "Erschaffen" makes, and what "Originalwerte" returns a created alien to.
void MakeNew(const TSpielDaten& data, TAlienTeil& alien) {
    alien.race = 1;
    alien.rank = 1;
    alien.location = FirstBaseLocation(data);
    alien.other.fill(0);
}

// The live-alien transfers of that record as the file holds them: the one that delivered the
// alien runs again.
void RestoreAlienTransfer(Session& session, std::int32_t record) {
    for (const auto& transfer : session.CurrentData.Transfers.Records()) {
        if (transfer->kind != kTransferLiveAlien || transfer->reference != record) continue;
        // The loaded transfer is matched by id and copied back only if it too was a live-alien
        // transfer to this record; a transfer added since the load stays as it is.
        const TTransTeil* original = FindTransfer(session.OriginalData.Transfers, transfer->id);
        if (original != nullptr && original->kind == kTransferLiveAlien &&
            original->reference == record)
            CopyRecordFields(*transfer, *original);
    }
}

}  // namespace

void ReadAlienFile(Session& session, const FileImage* image) {
    TAlien& aliens = session.CurrentData.Aliens;
    aliens.Clear();
    // Without an image the list is left empty.
    if (image == nullptr) return;
    // Capacity follows the file's record count, so a 300-record file allows 300 aliens.
    aliens.SetCapacity(RecordCount(*image));
    for (int record = 0; record < RecordCount(*image); ++record) {
        const auto bytes = image->Slice(record * kAlienRecordSize, kAlienRecordSize);
        // A zero race byte marks an empty record. The alien keeps its record number, so list
        // numbers and record numbers can differ.
        if (bytes[0] == 0) continue;
        TAlienTeil* alien = aliens.Append();
        // If Append fails, the containment tab is hidden and reading stops, keeping the aliens
        // read so far.
        if (alien == nullptr) {
            session.HideTab(kTabKlimazelle);
            return;
        }
        alien->record = record;
        DecodeRuns(bytes, kAlienRuns, AlienMembers(*alien));
    }
}

// Edits the save image in place, so the image must already hold the file's bytes: records that are
// empty and held by no alien are not rewritten.
bool WriteAlienFile(const Session& /*session*/, const TSpielDaten& data, SaveImages& images) {
    FileImage* image = images.Find(kAstoreDat);
    // false when the save has no ASTORE.DAT image.
    if (image == nullptr) return false;
    for (int record = 0; record < RecordCount(*image); ++record) {
        const auto bytes = image->Slice(record * kAlienRecordSize, kAlienRecordSize);
        if (const TAlienTeil* alien = HolderOf(data.Aliens, record)) {
            EncodeRuns(bytes, kAlienRuns, AlienMembers(*alien));
        } else if (bytes[0] != 0) {
            std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
        }
    }
    return true;
}

TAlienTeil* CreateAlien(Session& session) {
    if (ExistingBaseCount(session.CurrentData) == 0) {
        session.dialogs.Message(GetTextFmt(*session.ResTable, kResNoBaseToTakeIn));
        return nullptr;
    }
    TAlien& aliens = session.CurrentData.Aliens;
    // A record an alien of the loaded data holds stays its own: "Originalwerte" on that alien, or
    // the transfer delivering it, must not meet a new one there. Only when every record is taken
    // that way does the first one free in the edited list serve.
    const TAlien& loaded = session.OriginalData.Aliens;
    // With counting set, a record held by any loaded alien also counts as taken, even if that
    // alien has since been removed.
    auto taken = [&](int record, bool counting) {
        return HolderOf(aliens, record) != nullptr ||
               (counting && HolderOf(loaded, record) != nullptr);
    };
    // First pass: the first record that neither list holds. Example: capacity 50, loaded aliens in
    // records 0 and 1, and record 0's alien since removed: the result is 2.
    int record = 0;
    while (record < aliens.Capacity() && taken(record, true)) ++record;
    if (record >= aliens.Capacity()) {
        // Second pass, reached only when the first found nothing: the first record free in the
        // current list alone. In the example above, with records 2 to 49 all taken, it gives 0.
        record = 0;
        while (record < aliens.Capacity() && taken(record, false)) ++record;
    }
    // A nullptr from Append leaves the list and Modified as they were.
    TAlienTeil* alien = aliens.Append();
    if (alien == nullptr) return nullptr;
    alien->record = record;
    MakeNew(session.CurrentData, *alien);
    session.Modified = true;
    return alien;
}

bool DiscardCreatedAlien(Session& session, int number, bool modifiedBefore) {
    TAlien& aliens = session.CurrentData.Aliens;
    // Created aliens are appended, so only the last list number may go: with 5 aliens, only number
    // 4 qualifies.
    if (number != aliens.Count() - 1 || Find(aliens, number) == nullptr) return false;
    aliens.Remove(number);
    // Sets back the caller's earlier Modified, so creating and then cancelling leaves the
    // session's flag unchanged.
    session.Modified = modifiedBefore;
    return true;
}

void RemoveAlien(Session& session, int number) {
    TSpielDaten& data = session.CurrentData;
    const TAlienTeil* alien = Find(data.Aliens, number);
    if (alien == nullptr) return;
    // Transfers are ended while alien is still valid, because Remove below takes it out of the
    // list.
    if (alien->location == kAlienInTransit) {
        for (const auto& transfer : data.Transfers.Records()) {
            if (transfer->kind == kTransferLiveAlien && transfer->reference == alien->record)
                EndTransfer(*transfer);
        }
    }
    data.Aliens.Remove(number);
    // Renumbering keeps list numbers continuous after the removal; record numbers, which the save
    // uses, stay as they were.
    data.Aliens.Renumber();
    session.Modified = true;
}

void ChangeAlien(Session& session, int number, int raceItem, int rankItem,
                 std::optional<int> baseItem) {
    TSpielDaten& data = session.CurrentData;
    TAlienTeil* alien = Find(data.Aliens, number);
    if (alien == nullptr) return;
    // Items are zero-based and values one-based, so item 0 gives race 1. An out-of-range item,
    // such as -1 for no choice, keeps the value.
    if (raceItem >= 0 && raceItem < kAlienRaces)
        alien->race = static_cast<std::uint8_t>(raceItem + 1);
    if (rankItem >= 0 && rankItem < kAlienRanks)
        alien->rank = static_cast<std::uint8_t>(rankItem + 1);
    // An alien on its way belongs to its transfer until it arrives.
    const auto slot = baseItem ? BaseSlotOfItem(data, *baseItem) : std::nullopt;
    if (alien->location != kAlienInTransit && slot)
        alien->location = data.BaseLoc[static_cast<std::size_t>(*slot)];
    session.Modified = true;
}

void RestoreAlien(Session& session, int number) {
    TAlienTeil* alien = Find(session.CurrentData.Aliens, number);
    if (alien == nullptr) return;
    // The original is found by record number, because list numbers may have shifted after
    // removals.
    if (const TAlienTeil* original = HolderOf(session.OriginalData.Aliens, alien->record)) {
        CopyRecordFields(*alien, *original);
        // An alien the file holds on its way comes back with the transfer that delivers it,
        // which its removal ended.
        if (alien->location == kAlienInTransit) RestoreAlienTransfer(session, alien->record);
    } else {
        // An alien whose record held no loaded alien is treated as created since the load.
        MakeNew(session.CurrentData, *alien);
    }
    session.Modified = true;
}

std::string AlienRaceText(const Session& session, const TAlienTeil& alien) {
    if (alien.race < 1 || alien.race > kAlienRaces)
        return GetTextOr(*session.ResTable, kUnknownText, "Unbekannt");
    // Race r reads data-name entry r + 19, so race 1 gives entry 20, the first item of the panel's
    // race box.
    return GetTextFmt(*session.DataTable, alien.race + 19);
}

std::string AlienRankText(const Session& session, const TAlienTeil& alien) {
    if (alien.rank < 1 || alien.rank > kAlienRanks)
        return GetTextOr(*session.ResTable, kUnknownText, "Unbekannt");
    // Rank r reads entry r + 31, so rank 1 gives entry 32, the first item of the rank box.
    return GetTextFmt(*session.DataTable, alien.rank + 31);
}

std::string AlienBaseText(const Session& session, const TAlienTeil& alien) {
    // In transit shows the in-transit text; any other location goes through the base text of its
    // location.
    if (alien.location == kAlienInTransit)
        return GetTextOr(*session.ResTable, kInTransitText, "unterwegs");
    return LocationBaseText(session, alien.location);
}

}  // namespace vorlan
