#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/spiel_daten.h"

namespace vorlan {

class Session;

// The edits of the craft tab and its panels on the craft at list position k of the current data.
// Each one that changes data sets Modified; the tab only reads its controls, calls one of these
// and redraws.

// The editor's own limit for craft added with "Zufügen".
inline constexpr int kMostCraft = 30;
// A craft's stores row holds one byte.
inline constexpr int kMostCraftStoresQuantity = 255;

// Fixed per game and craft type; 0 for a type outside 0..4 (a craft marked for removal).
int CraftMaxFuel(int gameKind, int type);
int CraftMaxDamage(int gameKind, int type);
// By weapon type, the same in both games; 0 for no weapon.
int WeaponMaxAmmo(int weapon);
// A value as a percentage of its maximum, truncated towards zero; 0 for no maximum.
int CraftPercent(int value, int maximum);
// Rows of the stores list: 45 (UFO) or 51 (TFTD).
int CraftStoresRows(int gameKind);

// "Typname - Nummer", or the removal mark's text.
std::string CraftCaption(const Session& session, const TCraftTeil& craft);
// The "Stützpunkt" column: the home base's name, the destination between asterisks while in
// transfer, or why neither is known.
std::string CraftBaseText(const Session& session, const TCraftTeil& craft);
// The seven columns of a craft's row.
std::array<std::string, 7> CraftRowTexts(const Session& session, const TCraftTeil& craft);

// The fuel maximum label of the change panel for the type combo's item (item 0: removal mark),
// and the "/ n" labels of damage and ammunition.
std::string CraftFuelMaxText(const Session& session, int typeItem);
std::string CraftDamageMaxText(const Session& session, int typeItem);
std::string WeaponAmmoMaxText(int weaponItem);

// ResTable: a craft edit refused because a save could not write it, naming the files missing or
// too short.
inline constexpr int kResCraftNotWritten = 204;
// Whether a save writes craft edits (CRAFT.DAT and LOC.DAT were whole at the load); false after
// the message. Every rule that changes a craft asks first, so that no edit stays in the editor
// alone; "Originalwerte" brings back what the files hold and needs no asking.
bool CraftEditsWritten(Session& session);

// Status codes of a craft record.
inline constexpr std::int8_t kCraftReady = 0;
inline constexpr std::int8_t kCraftRefuelling = 3;

// "Zufügen": a new craft at the first base, appended to both data sets (OriginalData's marked as
// not yet in the files), with empty tanks and so refuelling. nullptr after a message when the
// editor's limit is reached, no base exists, or the save has no free CRAFT.DAT or LOC.DAT record
// left for it.
TCraftTeil* AddCraft(Session& session);
// "Abbrechen" of the panel that opened for a craft just added: the craft goes from both data
// sets as if never added, and Modified is what it was before. Only the last craft, and only
// while it is not in the files; false and nothing changed otherwise.
bool DiscardAddedCraft(Session& session, int k, bool modifiedBefore);
// "Entfernen": marks the craft for removal; a transfer that carries it ends at its destination,
// and the soldiers assigned to it leave it.
void RemoveCraft(Session& session, int k);
// "Originalwerte": the craft as last loaded or saved, its transfer and soldiers included.
void RestoreCraft(Session& session, int k);
// "Alles auffüllen": full fuel and ammunition, no damage. Nothing for a craft marked for removal.
bool FillCraft(Session& session, int k);

// What the change panel shows and takes: combo items and edit texts.
struct CraftChangeInput {
    int typeItem = 0;     // 0 removal mark, 1..5 types 0..4
    int statusItem = -1;  // -1: a status without a name, kept
    int weapon1Item = 0;  // 0 no weapon, 1..6 weapons 0..5
    int weapon2Item = 0;
    std::string number, fuel, ammo1, ammo2, damage;
    // The base box holds the bases only when BASE.DAT and LOC.DAT were read.
    bool baseEnabled = false;
    int baseItem = -1;
    bool inTransfer = false;
    // Off for a craft in transfer without a known transfer, and for a craft the files do not
    // hold yet: it has no location record a transfer could name.
    bool transferEnabled = false;
};
// "Ändern": the panel's contents for the craft.
CraftChangeInput CraftChangeInputOf(const Session& session, int k);
// "OK" of the change panel. False, after the message, when a needed transfer record could not be
// made; base and transfer then stay as they were, the other fields are taken. False, taking
// nothing, when a save could not write the craft.
bool AcceptCraftChange(Session& session, int k, const CraftChangeInput& input);

// "Bestätigen" of the stores panel: the typed quantity, or the row's when it is no number or
// outside 0..255.
int ConfirmStoresQuantity(std::string_view typed, int shown);
// "Übernehmen" of the stores panel: each row's quantity (its low 8 bits) into the craft.
void TakeOverCraftStores(Session& session, int k, const std::vector<int>& rows);

// The craft a soldier of the base at that location record can board: at that base, in the
// files (so it has a location record of its own) and not marked for removal.
struct BoardableCraft {
    std::uint8_t location = kNoLocation;
    std::string caption;
};
std::vector<BoardableCraft> CraftsOfBase(const Session& session, std::uint8_t baseLocation);

}  // namespace vorlan
