/*
 * Loads CRAFT.DAT into the current data's craft list and slot tables, writes craft edits and added
 * craft back into save images of CRAFT.DAT, LOC.DAT and, for UFO, UIGLOB.DAT, and afterwards
 * aligns those tables with what was written. ReadCraftFile fills Crafts, CraftSlot (list number to
 * record slot) and the free-record count. WriteCraftFile first places added craft into free
 * records and location records, then encodes each craft read from the file, freeing the records of
 * removed ones. AfterCraftWrite runs on the written images to give added craft their slots and
 * drop removed craft from the list. LinkCraftTransfers ties craft to transfers through CraftLoc
 * and the Transfers list.
 */
#include "craft/craft_file.h"

#include <algorithm>

#include "craft/craft_dat_layout.h"
#include "globals/global_files.h"

namespace vorlan {

namespace {

// UFO's UIGLOB.DAT keeps, per craft type, the number its next craft gets.
constexpr std::int64_t kNextNumberOffset = 12;
// Bytes a new craft's location record takes from its base's: where on the globe it stands.
constexpr std::int64_t kPositionOffset = 2;
constexpr std::int64_t kPositionBytes = 4;
constexpr std::uint16_t kNotInTransfer = 0;
constexpr std::uint16_t kInTransfer = 1;

// The record size differs per game, so slot 3 starts at 3 times that game's record size.
std::int64_t CraftRecordStart(int slot, int gameKind) {
    return static_cast<std::int64_t>(slot) * CraftDatLayoutFor(gameKind).recordSize;
}

std::int64_t LocationStart(int location) {
    return static_cast<std::int64_t>(location) * kLocRecordSize;
}

// Gives -1 when every record is taken; a byte the image cannot supply compares unequal to the free
// mark, so it never counts as free.
int FirstFreeCraftRecord(const FileImage& image, int gameKind) {
    for (int slot = 0; slot < kCraftRecords; ++slot) {
        if (image.Read8(CraftRecordStart(slot, gameKind)) == kFreeCraftRecord) return slot;
    }
    return -1;
}

// As FirstFreeCraftRecord, over LOC.DAT's location records.
int FirstFreeLocation(const FileImage& image) {
    for (int location = 0; location < kLocations; ++location) {
        if (image.Read8(LocationStart(location)) == kLocationFree) return location;
    }
    return -1;
}

// AfterCraftWrite uses this to refresh CraftFreeRecords from the written image.
int CountFreeCraftRecords(const FileImage& image, int gameKind) {
    int free = 0;
    for (int slot = 0; slot < kCraftRecords; ++slot)
        free += image.Read8(CraftRecordStart(slot, gameKind)) == kFreeCraftRecord ? 1 : 0;
    return free;
}

// Builds the location record from zero: byte 0 marks a craft, byte 1 names its CRAFT.DAT slot,
// four position bytes come from the home base's location record, and the craft number goes in as a
// 16-bit little-endian word.
void PlaceNewCraft(const TCraftTeil& craft, int gameKind, int slot, int location,
                   FileImage& craftFile, FileImage& locations) {
    EncodeNewCraftRecord(
        craft, gameKind,
        craftFile.Slice(CraftRecordStart(slot, gameKind), CraftDatLayoutFor(gameKind).recordSize));
    const auto record = locations.Slice(LocationStart(location), kLocRecordSize);
    // The position is copied out before the new record is zeroed.
    std::array<std::uint8_t, kPositionBytes> position{};
    // A home base outside the location range, such as -1 for a craft in transfer, leaves the
    // position all zero.
    if (craft.homeBase >= 0 && craft.homeBase < kLocations) {
        const auto base =
            locations.Slice(LocationStart(craft.homeBase) + kPositionOffset, kPositionBytes);
        std::copy(base.begin(), base.end(), position.begin());
    }
    std::fill(record.begin(), record.end(), std::uint8_t{0});
    record[0] = kLocationCraft;
    record[1] = static_cast<std::uint8_t>(slot);
    std::copy(position.begin(), position.end(), record.begin() + kPositionOffset);
    WriteLittle(record, kLocationNumberOffset, std::uint16_t{craft.craftNumber});
}

// The game numbers its next craft of a type from UIGLOB.DAT; it must not repeat a number the
// editor gave.
void KeepNextNumberAhead(FileImage& uiglob, const TCraftTeil& craft) {
    // One 2-byte counter per type from offset 12, so type 2's is at 16. With a counter of 5 and
    // craft number 7 the counter becomes 8; a counter of 9 stays. A counter that cannot be read
    // counts as 0 and is written.
    const std::int64_t offset = kNextNumberOffset + 2 * static_cast<std::int64_t>(craft.type);
    const std::uint16_t next = uiglob.Read16(offset).value_or(0);
    const auto wanted = static_cast<std::uint16_t>(craft.craftNumber + 1);
    if (next < wanted) uiglob.Write16(offset, wanted);
}

// An added craft that is removed again before a save is never written.
bool IsAddedCraft(const TSpielDaten& data, const TCraftTeil& craft) {
    return !CraftInFile(data, craft.number) && !craft.placeholder && craft.type != kCraftRemoved;
}

}  // namespace

// The tables are reset first, so a missing file leaves an empty list with no free records.
void ReadCraftFile(Session& session, const FileImage* image) {
    TSpielDaten& data = session.CurrentData;
    data.Crafts.Clear();
    data.CraftSlot.fill(kNoLocation);
    data.CraftFreeRecords = 0;
    data.CraftGame = session.GameKind;
    if (image == nullptr) return;
    const CraftDatLayout& layout = CraftDatLayoutFor(session.GameKind);
    for (int slot = 0; slot < kCraftRecords; ++slot) {
        const auto record =
            image->Slice(CraftRecordStart(slot, session.GameKind), layout.recordSize);
        const auto at = static_cast<std::size_t>(slot);
        // A record without an X-Com craft type has no craft location; only the free mark adds to
        // the free count.
        if (!IsXcomCraftType(record[0])) {
            data.CraftLoc[at] = kNoLocation;
            if (record[0] == kFreeCraftRecord) ++data.CraftFreeRecords;
            continue;
        }
        TCraftTeil* craft = data.Crafts.Append();
        // A full list stops the reading and hides the kTabFighter tab; later records stay unread.
        if (craft == nullptr) {
            session.HideTab(kTabFighter);
            return;
        }
        data.CraftSlot[static_cast<std::size_t>(craft->number)] = static_cast<std::uint8_t>(slot);
        DecodeCraftRecord(record, session.GameKind, *craft);
        // The craft number comes from CraftNumber at the record slot, not from the craft record.
        craft->craftNumber = data.CraftNumber[at];
    }
}

// False when CRAFT.DAT or LOC.DAT is absent, or when an added craft finds no free record or
// location; added craft placed before that point stay in the images.
bool WriteCraftFile(const Session& session, const TSpielDaten& data, SaveImages& images) {
    FileImage* craftFile = images.Find(kCraftDat);
    FileImage* locations = images.Find(kLocDat);
    FileImage* uiglob = images.Find(kUiglobDat);
    if (craftFile == nullptr || locations == nullptr) return false;
    const int game = session.GameKind;
    const int recordSize = CraftDatLayoutFor(game).recordSize;

    // Added craft first, into records free before this save: a record cleared by this save keeps
    // its place until the game itself reuses it.
    for (const auto& craft : data.Crafts.Records()) {
        if (!IsAddedCraft(data, *craft)) continue;
        // Each placement writes a craft type into the slot and the craft mark into the location,
        // so the next search finds the next free pair.
        const int slot = FirstFreeCraftRecord(*craftFile, game);
        const int location = FirstFreeLocation(*locations);
        if (slot < 0 || location < 0) return false;
        PlaceNewCraft(*craft, game, slot, location, *craftFile, *locations);
        // TFTD's counters are kept in an order nobody has charted; they are left alone.
        if (game == 0 && uiglob != nullptr) KeepNextNumberAhead(*uiglob, *craft);
    }

    // Only craft read from the file are encoded here; added craft were written whole by
    // PlaceNewCraft.
    for (const auto& craft : data.Crafts.Records()) {
        if (!CraftInFile(data, craft->number)) continue;
        const int slot = data.CraftSlot[static_cast<std::size_t>(craft->number)];
        const std::uint8_t location = data.CraftLoc[static_cast<std::size_t>(slot)];
        const auto record = craftFile->Slice(CraftRecordStart(slot, game), recordSize);
        // A slot without a location record gives an empty span, so the clearing and the writes
        // below do nothing.
        const auto place = location < kLocations
                               ? locations->Slice(LocationStart(location), kLocRecordSize)
                               : std::span<std::uint8_t>();
        if (craft->type == kCraftRemoved) {
            EncodeFreeCraftRecord(record);
            std::fill(place.begin(), place.end(), std::uint8_t{0});
            continue;
        }
        EncodeCraftRecord(*craft, game, record);
        if (place.empty()) continue;
        // Only the low byte of the number is set here, the one byte CraftLocationOwnedRanges
        // claims.
        place[kLocationNumberOffset] = craft->craftNumber;
        // The state follows the home base, but a word that already says "not in transfer" in
        // some other way is left as it is: both encodings of a save must agree on it, or a
        // removal could not clear it.
        const std::uint16_t state =
            ReadLittle<std::uint16_t>(place, kLocationTransferOffset).value_or(kNotInTransfer);
        // With a home base, a word of 2 stays 2; only a word of exactly 1 becomes 0.
        if (craft->homeBase == -1) {
            WriteLittle(place, kLocationTransferOffset, kInTransfer);
        } else if (state == kInTransfer) {
            WriteLittle(place, kLocationTransferOffset, kNotInTransfer);
        }
    }
    return true;
}

// Must see the images WriteCraftFile wrote. Example: craft in slots 4, 7 and 9 with the second
// removed leave the list as two craft whose CraftSlot entries are 4 and 9.
void AfterCraftWrite(TSpielDaten& data, const SaveImages& written) {
    const FileImage* craftFile = written.Find(kCraftDat);
    const FileImage* locations = written.Find(kLocDat);
    if (craftFile == nullptr || locations == nullptr) return;
    const int game = data.CraftGame;

    // The records now holding an X-Com craft that no listed craft was read from are the added
    // ones', taken in list order from the first free record on.
    std::vector<int> known;
    for (const auto& craft : data.Crafts.Records()) {
        if (CraftInFile(data, craft->number))
            known.push_back(data.CraftSlot[static_cast<std::size_t>(craft->number)]);
    }
    std::vector<int> placed;
    for (int slot = 0; slot < kCraftRecords; ++slot) {
        // An unreadable type byte counts as a free record, so it is never taken for an added
        // craft.
        const auto type = craftFile->Read8(CraftRecordStart(slot, game)).value_or(kFreeCraftRecord);
        if (IsXcomCraftType(type) && std::find(known.begin(), known.end(), slot) == known.end())
            placed.push_back(slot);
    }
    auto next = placed.begin();
    for (const auto& craft : data.Crafts.Records()) {
        // Added craft beyond the records found stay without a slot.
        if (!IsAddedCraft(data, *craft) || next == placed.end()) continue;
        const int slot = *next++;
        const auto at = static_cast<std::size_t>(slot);
        data.CraftSlot[static_cast<std::size_t>(craft->number)] = static_cast<std::uint8_t>(slot);
        data.CraftNumber[at] = craft->craftNumber;
        // The location is found by its craft mark and slot byte, as PlaceNewCraft wrote them.
        for (int location = 0; location < kLocations; ++location) {
            if (locations->Read8(LocationStart(location)) == kLocationCraft &&
                locations->Read8(LocationStart(location) + 1) == slot) {
                data.CraftLoc[at] = static_cast<std::uint8_t>(location);
                break;
            }
        }
    }

    std::vector<std::uint8_t> slots;
    // Removing from the back keeps the list positions not yet visited valid.
    for (std::int32_t k = data.Crafts.Count() - 1; k >= 0; --k) {
        if (data.Crafts.Find(k)->type != kCraftRemoved) continue;
        if (CraftInFile(data, k))
            data.CraftLoc[data.CraftSlot[static_cast<std::size_t>(k)]] = kNoLocation;
        data.Crafts.Remove(k);
    }
    // CraftSlot still holds the old positions; the survivors' slots follow their new ones.
    for (const auto& craft : data.Crafts.Records())
        slots.push_back(data.CraftSlot[static_cast<std::size_t>(craft->number)]);
    // Renumbering gives the survivors positions 0, 1, ..., and the slots gathered in list order
    // are laid onto those positions.
    data.Crafts.Renumber();
    data.CraftSlot.fill(kNoLocation);
    std::copy(slots.begin(), slots.end(), data.CraftSlot.begin());

    data.CraftFreeRecords = CountFreeCraftRecords(*craftFile, game);
    data.FreeLocations = 0;
    for (int location = 0; location < kLocations; ++location)
        data.FreeLocations += locations->Read8(LocationStart(location)) == kLocationFree ? 1 : 0;
}

// Each craft's transfer is cleared first, so a craft named by no transfer ends with kNoTransfer.
void LinkCraftTransfers(Session& session) {
    TSpielDaten& data = session.CurrentData;
    for (const auto& craft : data.Crafts.Records()) craft->transfer = kNoTransfer;
    for (const auto& transfer : data.Transfers.Records()) {
        // A craft bought and on its way names its type, not a location record.
        if (transfer->kind != kTransferCraft || transfer->origin == kFromSeller) continue;
        for (int slot = 0; slot < kLocations; ++slot) {
            const auto location =
                static_cast<std::int8_t>(data.CraftLoc[static_cast<std::size_t>(slot)]);
            // A transfer names a location record; the craft is the one whose slot has that
            // location.
            if (location != transfer->reference) continue;
            for (const auto& craft : data.Crafts.Records()) {
                if (data.CraftSlot[static_cast<std::size_t>(craft->number)] == slot)
                    craft->transfer = transfer->id;
            }
            // Only the first slot whose location matches is linked.
            break;
        }
    }
}

// The two 2-byte words of each LOC.DAT record that craft writes set: the number and the transfer
// state.
FileFields CraftLocationFields() {
    return {kLocRecordSize,
            {{kLocationNumberOffset, kLocationNumberOffset + 2},
             {kLocationTransferOffset, kLocationTransferOffset + 2}}};
}

// One 2-byte counter per craft type: type 0 at bytes 12 to 14, type 1 at 14 to 16.
FileFields CraftCounterFields() {
    FileFields fields;
    for (std::int64_t type = 0; type < kCraftTypes; ++type)
        fields.fields.push_back({kNextNumberOffset + 2 * type, kNextNumberOffset + 2 * type + 2});
    return fields;
}

// Only the number's first byte is claimed, the one WriteCraftFile sets for a listed craft, with
// the full transfer word.
std::vector<ByteRange> CraftLocationOwnedRanges() {
    return {{kLocationNumberOffset, kLocationNumberOffset + 1},
            {kLocationTransferOffset, kLocationTransferOffset + 2}};
}

}  // namespace vorlan
