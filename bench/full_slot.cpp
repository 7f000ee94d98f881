/*
 * Builds one fixed description of a fully used save, for either game, and a session that opens it
 * from a temporary game folder. FullSlot lays out eight bases with two craft each, 250 soldiers
 * spread over the bases, 100 transfers, 50 aliens and the research and unlock lists. The first ten
 * transfers move the last ten soldiers, so those soldiers lose their base and craft. FullSession's
 * constructor writes that slot into slot 1 before binding the session to the game and folder. Load
 * then reopens slot 1 on every call.
 */
#include "full_slot.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vorlan::bench {

namespace {

using testing::AlienDescription;
using testing::BaseDescription;
using testing::CraftLocation;
using testing::SlotDescription;
using testing::SoldierDescription;
using testing::TransferDescription;

constexpr int kBases = 8;
constexpr int kSoldiers = 250;
constexpr int kSoldiersInTransfer = 10;
constexpr int kAliens = 50;
constexpr int kTransfers = 100;

// A built-up base: lift, quarters, laboratories, workshops, stores, containment and four hangars
// (facility codes of both games; -1 empty).
constexpr std::array<std::int8_t, 36> kLayout = {16, 17, 1, 1,  16, 17,  //
                                                 18, 19, 1, 2,  18, 19,  //
                                                 16, 17, 0, 2,  3,  5,   //
                                                 18, 19, 7, 2,  3,  6,   //
                                                 8,  7,  4, -1, 3,  -1,  //
                                                 -1, -1, 4, -1, -1, -1};

// LOC.DAT: base b at record 3b, its two craft at 3b + 1 and 3b + 2.
int BaseLocation(int b) {
    // For example, base 2 sits at record 6 and its craft at records 7 and 8.
    return 3 * b;
}

TBasisTeil Base(int b) {
    TBasisTeil base;
    base.name = "Basis " + std::to_string(b + 1);
    for (std::size_t cell = 0; cell < kLayout.size(); ++cell) {
        base.layout[cell] = kLayout[cell];
        // Empty cells (-1) get kNoBuildDays; every built cell counts as finished, with 0 days.
        base.buildDays[cell] = kLayout[cell] < 0 ? kNoBuildDays : 0;
    }
    base.staff1 = 20;
    base.staff2 = 30;
    // Each of the 40 entries gets entry % 7 * 3. For example, entry 10 gives 3 * 3 = 9.
    for (std::size_t entry = 0; entry < 40; ++entry)
        base.stores[entry] = static_cast<std::int16_t>(entry % 7 * 3);
    return base;
}

SoldierDescription Soldier(int n) {
    SoldierDescription soldier;
    soldier.name = "Soldat " + std::to_string(n + 1);
    soldier.rank = static_cast<std::int16_t>(n % 6);
    // Soldiers go round the bases in turn: soldier 9 lands in base 1, at location 3.
    const int b = n % kBases;
    soldier.base = static_cast<std::int16_t>(BaseLocation(b));
    // The first fourteen of each base sit in its transport.
    if (n / kBases < 14) soldier.craft = static_cast<std::int16_t>(BaseLocation(b) + 1);
    soldier.missions = static_cast<std::int16_t>(n % 20);
    soldier.kills = static_cast<std::int16_t>(n % 13);
    soldier.armour = static_cast<std::uint8_t>(n % 4);
    soldier.gender = static_cast<std::uint8_t>(n % 2);
    soldier.look = static_cast<std::uint8_t>(n % 4);
    soldier.initial = {50, 30, 45, 35, 25, 50, 55};
    soldier.gain = {5, 3, 4, 2, 6, 10, 1};
    soldier.psiStrength = 40;
    soldier.braveryCode = 7;
    return soldier;
}

}  // namespace

testing::SlotDescription FullSlot(int gameKind) {
    SlotDescription slot;
    slot.gameKind = gameKind;
    slot.saveName = "Volle Liste";
    for (int b = 0; b < kBases; ++b) {
        slot.bases.push_back(BaseDescription{b, BaseLocation(b), Base(b)});
        for (int k = 0; k < 2; ++k) {
            CraftLocation craft;
            // Craft k of base b takes location 3b + 1 + k and slot 2b + k. For example, b = 3 and
            // k = 1 give location 10 and slot 7, so the slots run 0 to 15 with no gap.
            craft.location = BaseLocation(b) + 1 + k;
            craft.slot = 2 * b + k;
            craft.number = static_cast<std::uint8_t>(b + 1);
            craft.type = static_cast<std::uint8_t>(k == 0 ? 0 : 2);
            craft.homeBase = static_cast<std::int16_t>(BaseLocation(b));
            craft.fuel = 800;
            craft.weapon1 = static_cast<std::int8_t>(k == 0 ? -1 : 0);
            craft.ammo1 = static_cast<std::int16_t>(k == 0 ? 0 : 6);
            craft.stores[7] = 6;
            craft.stores[8] = 12;
            slot.crafts.push_back(craft);
        }
    }
    for (int n = 0; n < kSoldiers; ++n) slot.soldiers.push_back(Soldier(n));
    // The full list: the last soldiers on their way to another base, then staff and goods.
    for (int t = 0; t < kTransfers; ++t) {
        TransferDescription transfer;
        transfer.to = static_cast<std::uint8_t>(BaseLocation(t % kBases));
        transfer.hours = static_cast<std::uint8_t>(1 + t % 72);
        if (t < kSoldiersInTransfer) {
            // Transfer t carries soldier 240 + t. Soldier 240 leaves base 0 (240 % 8) for base 1
            // at location 3, so each soldier moves to the next base.
            const int n = kSoldiers - kSoldiersInTransfer + t;
            SoldierDescription& soldier = slot.soldiers[static_cast<std::size_t>(n)];
            transfer.from = static_cast<std::uint8_t>(soldier.base);
            transfer.to = static_cast<std::uint8_t>(BaseLocation((n + 1) % kBases));
            transfer.kind = 2;
            transfer.object = static_cast<std::int16_t>(n);
            // The soldier now exists only through this transfer, so both its base and its craft
            // are cleared to -1.
            soldier.base = -1;
            soldier.craft = -1;
        } else {
            // Kind 0 for every third t, otherwise 3 or 4 by parity. For example, t = 12 gives kind
            // 0, object 12 and amount 4, while t = 13 gives kind 4, object 0 and amount 5.
            transfer.kind = static_cast<std::uint8_t>(t % 3 == 0 ? 0 : 3 + t % 2);
            transfer.object = static_cast<std::int16_t>(transfer.kind == 0 ? t % 40 : 0);
            transfer.amount = static_cast<std::uint16_t>(1 + t % 9);
        }
        slot.transfers.push_back(transfer);
    }
    for (int a = 0; a < kAliens; ++a) {
        // The aliens alternate between bases 0 and 1, at locations 0 and 3.
        slot.aliens.push_back(AlienDescription{static_cast<std::uint8_t>(1 + a % 8),
                                               static_cast<std::uint8_t>(a % 7),
                                               static_cast<std::uint8_t>(BaseLocation(a % 2))});
    }
    for (int topic = 0; topic < 30; ++topic) slot.researched.push_back(topic);
    for (int topic = 0; topic < 40; ++topic) slot.researchable.push_back(topic);
    for (int entry = 0; entry < 40; ++entry) slot.ufopaediaUnlocked.push_back(entry);
    for (int item = 0; item < 20; ++item) slot.productionUnlocked.push_back(item);
    for (int kind = 0; kind < 10; ++kind) slot.facilitiesUnlocked.push_back(kind);
    return slot;
}

FullSession::FullSession(int gameKind) {
    // The slot files are written first, so they are on disk before the session is bound to the
    // game and pointed at the folder.
    testing::WriteSlot(folder(), FullSlot(gameKind));
    session.BindGame(gameKind, tables);
    session.SetGameFolder(games.folder());
    session.BackupBeforeSave = false;
}

void FullSession::Load() {
    // OpenSlot is cleared before opening slot 1, so a repeated call loads the slot again instead
    // of treating it as already open.
    session.OpenSlot = 0;
    session.OpenSaveSlot(1);
}

}  // namespace vorlan::bench
