/*
 * Holds the session-level rules for crafts: per-game limits for fuel, damage and ammunition; the
 * texts of the craft list and change panel; and the operations that add, take back, remove,
 * restore, fill, change and restock a craft in session.CurrentData. Most of these operations first
 * check CraftEditsWritten, then set session.Modified. A craft is tied to a location record
 * (CraftLocationOf) that soldiers' craft field matches. A craft at a base has that base's location
 * as homeBase; one in transfer has homeBase -1 and a transfer id. Changing a craft's home
 * therefore also adjusts transfers and crew.
 */
#include "craft/craft_edit.h"

#include <algorithm>

#include "bases/base_list.h"
#include "craft/craft_file.h"
#include "links/transfer_links.h"
#include "session/session.h"
#include "text/dialogs.h"
#include "text/text_format.h"
#include "util/decimal.h"

namespace vorlan {

namespace {

// ErrorTable: "Zufügen" finds no free record in the named file, and finds no base.
constexpr int kNoFreeRecordMessage = 37;
constexpr int kNoBaseMessage = 38;
// ResTable: the removal mark.
constexpr int kRemovalText = 13;

// Rows are chosen by Game(gameKind), columns by craft type; e.g. gameKind 0 with type 3 gives
// 1000.
constexpr std::array<std::array<int, kCraftTypes>, 2> kMaxFuel{
    {{1500, 30, 60, 1000, 20}, {1400, 60, 50, 800, 30}}};
constexpr std::array<std::array<int, kCraftTypes>, 2> kMaxDamage{
    {{150, 800, 1200, 100, 500}, {160, 960, 1250, 120, 400}}};
constexpr std::array<int, kCraftWeapons> kMaxAmmo{6, 3, 200, 2, 100, 100};

std::size_t Game(int gameKind) {
    return gameKind == 0 ? 0 : 1;
}

bool KnownType(int type) {
    return type >= 0 && type < kCraftTypes;
}

std::string ErrorText(const Session& session) {
    return GetTextOr(*session.ResTable, 0, "-- Fehler --");
}

std::string BaseName(const Session& session, int slot) {
    const TBasisTeil* base = session.CurrentData.Bases.Find(slot);
    return base != nullptr ? base->name : ErrorText(session);
}

// The number the game would give the next craft of the type: one more than the highest of that
// type in the save.
std::uint8_t NextCraftNumber(const TSpielDaten& data, int type, int except) {
    int highest = 0;
    for (const auto& craft : data.Crafts.Records()) {
        if (craft->number != except && craft->type == type)
            highest = std::max<int>(highest, craft->craftNumber);
    }
    return static_cast<std::uint8_t>(highest + 1);
}

// Soldiers must not stay aboard a craft the save removes: its location record goes, and the game
// would find them pointing at whatever takes that record next.
void UnassignSoldiers(Session& session, std::uint8_t location) {
    // A soldier's craft value of -1 means aboard none.
    if (location == kNoLocation) return;
    for (const auto& soldier : session.CurrentData.Soldiers.Records()) {
        if (soldier->craft == location) soldier->craft = -1;
    }
}

// The soldiers of a craft whose removal is undone: those aboard it as loaded who are aboard none
// now.
// Only a soldier alive at the craft's base can board it: one who went into transfer, died or moved
// since stays off.
void ReassignSoldiers(Session& session, std::uint8_t location, std::int16_t homeBase) {
    // The soldier's base slot is range-checked before BaseLoc is read, and that slot's location is
    // then compared with homeBase. A soldier boards again only if aboard nothing now, alive at
    // home, and aboard this location in OriginalData.
    if (location == kNoLocation || homeBase < 0) return;
    const TSpielDaten& data = session.CurrentData;
    const TSoldat& original = session.OriginalData.Soldiers;
    for (const auto& soldier : data.Soldiers.Records()) {
        const TSoldatTeil* loaded = original.Find(soldier->number);
        const bool atHome = soldier->rank != kSoldierDead && soldier->base >= 0 &&
                            soldier->base < kBaseSlots &&
                            data.BaseLoc[static_cast<std::size_t>(soldier->base)] == homeBase;
        if (soldier->craft == -1 && atHome && loaded != nullptr && loaded->craft == location)
            soldier->craft = location;
    }
}

// Takes off the craft's soldiers who are not alive at its home: a craft moved back to another
// base or into transfer must not fly off with soldiers of the base it left.
void KeepCrewAtHome(Session& session, std::uint8_t location, std::int16_t homeBase) {
    // A homeBase of -1, meaning a craft in transfer, fails atHome for every soldier, so the whole
    // crew leaves.
    if (location == kNoLocation) return;
    const TSpielDaten& data = session.CurrentData;
    for (const auto& soldier : data.Soldiers.Records()) {
        if (soldier->craft != location) continue;
        const bool atHome = homeBase >= 0 && soldier->rank != kSoldierDead && soldier->base >= 0 &&
                            soldier->base < kBaseSlots &&
                            data.BaseLoc[static_cast<std::size_t>(soldier->base)] == homeBase;
        if (!atHome) soldier->craft = -1;
    }
}

// A craft in transfer first takes the transfer's destination as home, and the transfer is ended,
// so the removed record names a base. If the transfer is not found, homeBase stays -1.
void MarkRemoved(Session& session, int k, TCraftTeil& craft) {
    if (craft.homeBase == -1) {
        if (TTransTeil* transfer = FindTransfer(session.CurrentData.Transfers, craft.transfer)) {
            craft.homeBase = static_cast<std::int8_t>(transfer->destination);
            EndTransfer(*transfer);
        }
    }
    UnassignSoldiers(session, CraftLocationOf(session.CurrentData, k));
    craft.type = kCraftRemoved;
}

// A craft added and removed again needs no record, so it is not counted.
int AddedCraftCount(const TSpielDaten& data) {
    int added = 0;
    for (const auto& craft : data.Crafts.Records())
        added += !CraftInFile(data, craft->number) && craft->type != kCraftRemoved ? 1 : 0;
    return added;
}

// The item of the base box showing the base at a location record, -1 for none.
int BaseItemOf(const TSpielDaten& data, int location) {
    for (int slot = 0; slot < kBaseSlots; ++slot) {
        if (data.BaseLoc[slot] != location) continue;
        for (int item = 0; item < ExistingBaseCount(data); ++item) {
            if (data.BaseOrder[item] == slot) return item;
        }
        return -1;
    }
    return -1;
}

// Keeps the low 16 bits as a signed value: 70000 becomes 4464, and 40000 becomes -25536.
std::int16_t Low16(std::int32_t value) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

}  // namespace

int CraftMaxFuel(int gameKind, int type) {
    return KnownType(type) ? kMaxFuel[Game(gameKind)][static_cast<std::size_t>(type)] : 0;
}

int CraftMaxDamage(int gameKind, int type) {
    return KnownType(type) ? kMaxDamage[Game(gameKind)][static_cast<std::size_t>(type)] : 0;
}

int WeaponMaxAmmo(int weapon) {
    return weapon >= 0 && weapon < kCraftWeapons ? kMaxAmmo[static_cast<std::size_t>(weapon)] : 0;
}

// Integer division truncates, so 749 of 1500 gives 49. A maximum of 0 gives 0.
int CraftPercent(int value, int maximum) {
    return maximum == 0 ? 0 : value * 100 / maximum;
}

int CraftStoresRows(int gameKind) {
    return 45 + 6 * static_cast<int>(Game(gameKind));
}

// The name entry is 197 + 6 * Game + type, e.g. 205 for type 2 with a nonzero gameKind, followed
// by " - " and the craft number.
std::string CraftCaption(const Session& session, const TCraftTeil& craft) {
    if (!KnownType(craft.type)) return GetTextFmt(*session.ResTable, kRemovalText);
    const int name = 197 + 6 * static_cast<int>(Game(session.GameKind)) + craft.type;
    return GetTextFmt(*session.DataTable, name) + " - " + std::to_string(craft.craftNumber);
}

// A craft at home shows the base whose location equals homeBase. A craft in transfer shows its
// destination base between asterisks. A missing transfer or base gives the error text.
std::string CraftBaseText(const Session& session, const TCraftTeil& craft) {
    if (!session.FileOk[kLocDat] || !session.FileOk[kBaseDat])
        return GetTextOr(*session.ResTable, 3, "Unbekannt");
    const TSpielDaten& data = session.CurrentData;
    if (craft.homeBase != -1) {
        int slot = 0;
        while (slot < kBaseSlots && static_cast<std::int8_t>(data.BaseLoc[slot]) != craft.homeBase)
            ++slot;
        return BaseName(session, slot);
    }
    const TTransTeil* transfer = FindTransfer(data.Transfers, craft.transfer);
    if (transfer == nullptr) return ErrorText(session);
    const int slot = BaseSlotOfLocation(data, transfer->destination);
    if (data.Bases.Find(slot) == nullptr) return ErrorText(session);
    return "*" + BaseName(session, slot) + "*";
}

std::array<std::string, 7> CraftRowTexts(const Session& session, const TCraftTeil& craft) {
    const std::string caption = CraftCaption(session, craft);
    const std::string base = CraftBaseText(session, craft);
    if (!KnownType(craft.type)) return {caption, base, "0%", "100%", "0", "0", caption};
    const int game = session.GameKind;
    const int status = 203 + 6 * static_cast<int>(Game(game));
    return {
        caption,
        base,
        std::to_string(CraftPercent(craft.fuel, CraftMaxFuel(game, craft.type))) + "%",
        std::to_string(CraftPercent(craft.damage, CraftMaxDamage(game, craft.type))) + "%",
        std::to_string(craft.ammo1),
        std::to_string(craft.ammo2),
        GetTextFmt(*session.DataTable,
                   craft.status >= 0 && craft.status <= 4 ? status + craft.status : status + 5)};
}

// typeItem is a type box item, one ahead of the type. Types 0 and 3 use the kerosene format, the
// rest the other format. E.g. item 1 with gameKind 0 gives type 0 and a maximum of 1500.
std::string CraftFuelMaxText(const Session& session, int typeItem) {
    const int type = typeItem - 1;
    if (!KnownType(type)) return "/ 0";
    const bool kerosene = type == 0 || type == 3;
    const std::string format = kerosene
                                   ? GetTextOr(*session.CaptionTable, 279, "/ %d Liter Kerosin")
                                   : GetTextOr(*session.CaptionTable, 280, "/ %d Elerium 115");
    return FormatText(format, {std::int64_t{CraftMaxFuel(session.GameKind, type)}});
}

std::string CraftDamageMaxText(const Session& session, int typeItem) {
    return "/ " + std::to_string(CraftMaxDamage(session.GameKind, typeItem - 1));
}

std::string WeaponAmmoMaxText(int weaponItem) {
    return "/ " + std::to_string(WeaponMaxAmmo(weaponItem - 1));
}

// If the step does not run, the names of CRAFT.DAT and LOC.DAT among the files marked unusable are
// joined with ", " into one message. false tells the caller to change nothing.
bool CraftEditsWritten(Session& session) {
    if (session.StepRuns(kCraftDat)) return true;
    std::string files;
    for (const int file : {kCraftDat, kLocDat}) {
        if (!session.FileUnusable[static_cast<std::size_t>(file)]) continue;
        files += (files.empty() ? "" : ", ") + std::string(kGameFileNames[file]);
    }
    session.dialogs.Message(GetTextFmt(*session.ResTable, kResCraftNotWritten, files));
    return false;
}

// The checks run in order, and each failure shows one message and returns null: edits not written,
// kMostCraft records reached, no slot with a base location, no free record. The craft is appended
// to CurrentData and OriginalData together. If the second append fails, the first is removed
// again, so both lists keep the same count. The craft starts as type 0 at the first slot in
// BaseLoc with a location.
TCraftTeil* AddCraft(Session& session) {
    if (!CraftEditsWritten(session)) return nullptr;
    TSpielDaten& data = session.CurrentData;
    const TText& errors = *session.ErrorTable;
    if (data.Crafts.Count() >= kMostCraft) {
        const int noun = 23 + 2 * static_cast<int>(Game(session.GameKind));
        const std::string most = std::to_string(kMostCraft) + " ";
        session.dialogs.Box(GetTextFmt(errors, 21, most + GetTextFmt(errors, noun)),
                            GetTextFmt(errors, 22, most + GetTextFmt(errors, noun + 1)),
                            Dialogs::Buttons::Ok, Dialogs::Icon::None);
        return nullptr;
    }
    const auto base = std::find_if(data.BaseLoc.begin(), data.BaseLoc.end(),
                                   [](std::uint8_t location) { return location != kNoLocation; });
    if (base == data.BaseLoc.end()) {
        session.dialogs.Message(GetTextFmt(errors, kNoBaseMessage));
        return nullptr;
    }
    // Each craft added but not yet saved takes one free record of both files at the save.
    const int added = AddedCraftCount(data);
    // CRAFT.DAT is checked first. With 3 free craft records, 1 free location and 1 craft already
    // added, the message names LOC.DAT.
    const char* full = added >= data.CraftFreeRecords ? "CRAFT.DAT"
                       : added >= data.FreeLocations  ? "LOC.DAT"
                                                      : nullptr;
    if (full != nullptr) {
        session.dialogs.Message(GetTextFmt(errors, kNoFreeRecordMessage, full));
        return nullptr;
    }
    TCraftTeil* craft = data.Crafts.Append();
    TCraftTeil* original = craft != nullptr ? session.OriginalData.Crafts.Append() : nullptr;
    if (original == nullptr) {
        if (craft != nullptr) data.Crafts.Remove(craft->number);
        session.dialogs.Message(GetTextFmt(errors, 4, GetTextFmt(errors, 7)));
        return nullptr;
    }
    craft->type = 0;
    craft->craftNumber = NextCraftNumber(data, 0, craft->number);
    craft->homeBase = *base;
    // The game shows a craft with empty tanks as refuelling, never as ready to fly.
    craft->status = craft->fuel == 0 ? kCraftRefuelling : kCraftReady;
    const auto k = static_cast<std::size_t>(craft->number);
    data.CraftSlot[k] = kNoLocation;
    session.OriginalData.CraftSlot[k] = kNoLocation;
    // DiscardAddedCraft requires the placeholder mark. The copied fields give RestoreCraft the
    // values the craft was created with.
    original->placeholder = true;
    CopyRecordFields(*original, *craft);
    session.Modified = true;
    return craft;
}

// Only a placeholder that is the last record of both lists is taken back; anything else returns
// false and changes nothing.
bool DiscardAddedCraft(Session& session, int k, bool modifiedBefore) {
    const TCraftTeil* original = session.OriginalData.Crafts.Find(k);
    if (original == nullptr || !original->placeholder ||
        k != session.CurrentData.Crafts.Count() - 1 ||
        k != session.OriginalData.Crafts.Count() - 1) {
        return false;
    }
    session.CurrentData.Crafts.Remove(k);
    session.OriginalData.Crafts.Remove(k);
    session.Modified = modifiedBefore;
    return true;
}

void RemoveCraft(Session& session, int k) {
    TCraftTeil* craft = session.CurrentData.Crafts.Find(k);
    if (craft == nullptr || !CraftEditsWritten(session)) return;
    MarkRemoved(session, k, *craft);
    session.Modified = true;
}

// The craft before the copy is kept so the code can see what restoring changed. A failed copy
// stops everything else.
void RestoreCraft(Session& session, int k) {
    TCraftTeil* craft = session.CurrentData.Crafts.Find(k);
    if (craft == nullptr) return;
    const TCraftTeil before = *craft;
    if (!TCraft::CopyRecord(session.OriginalData.Crafts, k, session.CurrentData.Crafts)) return;
    TTrans& transfers = session.CurrentData.Transfers;
    // A transfer the editor set up for this craft must not carry it once it is back at its base.
    if (before.transfer != craft->transfer) {
        if (TTransTeil* made = FindTransfer(transfers, before.transfer)) EndTransfer(*made);
    }
    if (TTransTeil* transfer = FindTransfer(transfers, craft->transfer))
        ReviveTransfer(*transfer, session.OriginalData.Transfers);
    const std::uint8_t location = CraftLocationOf(session.CurrentData, k);
    // Crew that do not match the restored home leave first. Only after that does a craft coming
    // back from removal take back soldiers aboard it when loaded.
    if (craft->homeBase != before.homeBase) KeepCrewAtHome(session, location, craft->homeBase);
    if (before.type == kCraftRemoved && craft->type != kCraftRemoved)
        ReassignSoldiers(session, location, craft->homeBase);
}

// Missing crafts, unknown types and unwritten edits return false. A weapon outside 0..5 gets 0
// ammunition.
bool FillCraft(Session& session, int k) {
    TCraftTeil* craft = session.CurrentData.Crafts.Find(k);
    if (craft == nullptr || !KnownType(craft->type) || !CraftEditsWritten(session)) return false;
    craft->fuel = static_cast<std::int16_t>(CraftMaxFuel(session.GameKind, craft->type));
    craft->damage = 0;
    craft->ammo1 = static_cast<std::int16_t>(WeaponMaxAmmo(craft->weapon1));
    craft->ammo2 = static_cast<std::int16_t>(WeaponMaxAmmo(craft->weapon2));
    session.Modified = true;
    return true;
}

// Without usable base files, the base and transfer fields keep their defaults. For a craft in
// transfer, the base item is the transfer's destination; if that transfer is missing, the checkbox
// is disabled while inTransfer stays set.
CraftChangeInput CraftChangeInputOf(const Session& session, int k) {
    CraftChangeInput input;
    const TSpielDaten& data = session.CurrentData;
    const TCraftTeil* craft = data.Crafts.Find(k);
    if (craft == nullptr) return input;
    input.typeItem = craft->type + 1;
    input.statusItem = craft->status >= 0 && craft->status <= 4 ? craft->status : -1;
    input.weapon1Item = craft->weapon1 + 1;
    input.weapon2Item = craft->weapon2 + 1;
    input.number = std::to_string(craft->craftNumber);
    input.fuel = std::to_string(craft->fuel);
    input.ammo1 = std::to_string(craft->ammo1);
    input.ammo2 = std::to_string(craft->ammo2);
    input.damage = std::to_string(craft->damage);
    input.baseEnabled = session.FileOk[kBaseDat] && session.FileOk[kLocDat];
    if (!input.baseEnabled) return input;
    // Without a usable TRANSFER.DAT no transfer could be written to deliver the craft.
    input.transferEnabled = CraftInFile(data, k) && session.TabVisible(kTabTransfer);
    if (craft->homeBase != -1) {
        input.baseItem = BaseItemOf(data, craft->homeBase);
        return input;
    }
    input.inTransfer = true;
    if (const TTransTeil* transfer = FindTransfer(data.Transfers, craft->transfer)) {
        input.baseItem = BaseItemOf(data, transfer->destination);
    } else {
        input.transferEnabled = false;
    }
    return input;
}

// Each item out of range, and each text ParseDecimal rejects, keeps the record's value. The number
// keeps its low byte, so 300 becomes 44; the other values keep 16 bits through Low16.
bool AcceptCraftChange(Session& session, int k, const CraftChangeInput& input) {
    TSpielDaten& data = session.CurrentData;
    TCraftTeil* craft = data.Crafts.Find(k);
    if (craft == nullptr || !CraftEditsWritten(session)) return false;
    const std::int8_t oldType = craft->type;
    const std::int16_t oldHome = craft->homeBase;
    const std::uint8_t oldNumber = craft->craftNumber;
    const auto newType = input.typeItem >= 0 && input.typeItem <= kCraftTypes
                             ? static_cast<std::int8_t>(input.typeItem - 1)
                             : oldType;
    if (input.statusItem >= 0 && input.statusItem <= 4)
        craft->status = static_cast<std::int8_t>(input.statusItem);
    if (input.weapon1Item >= 0 && input.weapon1Item <= kCraftWeapons)
        craft->weapon1 = static_cast<std::int8_t>(input.weapon1Item - 1);
    if (input.weapon2Item >= 0 && input.weapon2Item <= kCraftWeapons)
        craft->weapon2 = static_cast<std::int8_t>(input.weapon2Item - 1);
    craft->craftNumber =
        static_cast<std::uint8_t>(ParseDecimal(input.number).value_or(craft->craftNumber));
    craft->fuel = Low16(ParseDecimal(input.fuel).value_or(craft->fuel));
    craft->ammo1 = Low16(ParseDecimal(input.ammo1).value_or(craft->ammo1));
    craft->ammo2 = Low16(ParseDecimal(input.ammo2).value_or(craft->ammo2));
    craft->damage = Low16(ParseDecimal(input.damage).value_or(craft->damage));
    // A craft not saved yet follows the game's numbering of its new type unless a number was
    // typed.
    if (!CraftInFile(data, k) && KnownType(newType) && newType != oldType &&
        craft->craftNumber == oldNumber)
        craft->craftNumber = NextCraftNumber(data, newType, k);
    // Item 0 gives newType -1, which KnownType rejects, so the type is left here for the removal
    // check below.
    if (KnownType(newType)) craft->type = newType;

    bool made = true;
    // With the base box disabled or no slot for the item, home and transfer stay as they are.
    const std::optional<int> slot =
        input.baseEnabled ? BaseSlotOfItem(data, input.baseItem) : std::nullopt;
    if (slot) {
        const std::uint8_t chosen = data.BaseLoc[static_cast<std::size_t>(*slot)];
        const bool send =
            input.inTransfer && KnownType(newType) && session.TabVisible(kTabTransfer);
        TTransTeil* transfer = FindTransfer(data.Transfers, craft->transfer);
        // When sending, a craft already in transfer is redirected to the chosen base. When not
        // sending, it lands there at once and its transfer ends. Without a transfer record,
        // nothing changes.
        if (craft->homeBase == -1) {
            if (transfer != nullptr && send) {
                transfer->destination = chosen;
            } else if (transfer != nullptr) {
                craft->homeBase = chosen;
                EndTransfer(*transfer);
            }
        } else if (!send || !CraftInFile(data, k) || craft->homeBase == chosen) {
            // A transfer to the craft's own base would have to come from the seller, and the
            // games read a craft transfer from the seller as a craft bought: the craft stays.
            craft->homeBase = chosen;
        } else {
            // One craft goes from its current home to the chosen base in 1 hour, referring to its
            // location record. An existing transfer of the craft is overwritten in place with its
            // id kept, so craft->transfer stays valid.
            TTransTeil fields;
            fields.quantity = 1;
            fields.destination = chosen;
            fields.origin = static_cast<std::uint8_t>(craft->homeBase);
            fields.hours = 1;
            fields.kind = kTransferCraft;
            fields.reference = CraftLocationOf(data, k);
            if (transfer == nullptr) {
                transfer = MakeTransfer(data, session.OriginalData, fields);
            } else {
                const TransferId id = transfer->id;
                CopyRecordFields(*transfer, fields);
                transfer->id = id;
            }
            // The craft stays at home and false is returned; the other fields already taken over
            // remain.
            if (transfer == nullptr) {
                session.dialogs.Message(
                    GetTextFmt(*session.ErrorTable, 4, GetTextFmt(*session.ErrorTable, 8)));
                made = false;
            } else {
                craft->transfer = transfer->id;
                craft->homeBase = -1;
            }
        }
    }
    // Removal runs after the base change, so a transfer set up above is ended again and its
    // destination becomes the home.
    if (newType == kCraftRemoved && oldType != kCraftRemoved) MarkRemoved(session, k, *craft);
    // The crew stays at its base: a craft that left it, directly or by transfer, flies without.
    if (craft->homeBase != oldHome) UnassignSoldiers(session, CraftLocationOf(data, k));
    if (oldType == kCraftRemoved && KnownType(newType))
        ReassignSoldiers(session, CraftLocationOf(data, k), craft->homeBase);
    session.Modified = true;
    return made;
}

// Text that fails to parse, or lies outside 0..kMostCraftStoresQuantity, gives back the shown
// value; e.g. "-3" keeps it.
int ConfirmStoresQuantity(std::string_view typed, int shown) {
    const std::int32_t value = ParseDecimal(typed).value_or(shown);
    return value >= 0 && value <= kMostCraftStoresQuantity ? value : shown;
}

// Rows beyond the stores array are ignored, and stores beyond the rows keep their values.
void TakeOverCraftStores(Session& session, int k, const std::vector<int>& rows) {
    TCraftTeil* craft = session.CurrentData.Crafts.Find(k);
    if (craft == nullptr || !CraftEditsWritten(session)) return;
    const std::size_t count = std::min(rows.size(), craft->stores.size());
    for (std::size_t i = 0; i < count; ++i) craft->stores[i] = static_cast<std::uint8_t>(rows[i]);
    session.Modified = true;
}

// Crafts in transfer have homeBase -1 and never match a location byte, so they are left out.
std::vector<BoardableCraft> CraftsOfBase(const Session& session, std::uint8_t baseLocation) {
    std::vector<BoardableCraft> crafts;
    const TSpielDaten& data = session.CurrentData;
    for (const auto& craft : data.Crafts.Records()) {
        const std::uint8_t location = CraftLocationOf(data, craft->number);
        if (KnownType(craft->type) && location != kNoLocation && craft->homeBase == baseLocation)
            crafts.push_back({location, CraftCaption(session, *craft)});
    }
    return crafts;
}

}  // namespace vorlan
