#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/record_list.h"

namespace vorlan {

inline constexpr int kCountries = 16;
inline constexpr int kMonths = 12;
inline constexpr int kBaseSlots = 8;
inline constexpr int kLocations = 50;
inline constexpr std::uint8_t kNoLocation = 0xFF;

// The plain values of a data set: everything but the record lists. One struct, so that copying
// and comparing can never forget a member.
struct TSpielWerte {
    std::string SaveName;  // Windows-1252
    std::array<std::int16_t, kCountries> Pact{};
    std::array<std::array<std::int16_t, kMonths>, kCountries> Funding{};
    // Per country, the DIPLOM.DAT word that makes it sign an alien pact at the month's end; kept
    // so that turning a country back to X-Com can cancel it.
    std::array<std::int16_t, kCountries> PactPending{};
    std::int32_t Money = 0;
    std::int32_t Year = 0;
    std::int32_t Month = 0;  // 0 = January
    std::int32_t Day = 0;    // 1-based
    std::int32_t Weekday = 0;
    std::int32_t Hour = 0;
    std::int32_t Minute = 0;
    std::int32_t Second = 0;
    std::array<std::uint8_t, kBaseSlots> BaseLoc{};
    std::array<std::uint8_t, kBaseSlots> BaseOrder{};
    std::array<std::uint8_t, kLocations> CraftLoc{};
    std::array<std::uint8_t, kLocations> CraftNumber{};
    std::array<std::uint8_t, kLocations> CraftSlot{};
    // What is left for craft added in the editor: CRAFT.DAT records marked free and LOC.DAT
    // records of kind 0, as the files held them at the last load or save.
    std::int32_t CraftFreeRecords = 0;
    std::int32_t FreeLocations = 0;
    // The game whose CRAFT.DAT layout the craft were read with.
    std::int32_t CraftGame = 0;
    std::uint8_t UfopaediaSection = 0;
    std::array<bool, 122> UfopaediaUnlocked{};
    std::array<bool, 43> ProductionUnlocked{};
    std::array<bool, 17> FacilityUnlocked{};
    std::array<bool, 96> Researched{};
    std::array<bool, 96> Researchable{};

    bool operator==(const TSpielWerte&) const = default;
};

// One complete set of game data: the session keeps the one being edited and the one as last
// loaded or saved.
struct TSpielDaten : TSpielWerte {
    TBasis Bases;
    TSoldat Soldiers;
    TAlien Aliens;
    TCraft Crafts;
    TTrans Transfers;

    // Every list reports through the same port.
    void BindMessages(const ListMessages* messages);
};

// target := source: the values by assignment, the lists with new records. A list copy that fails
// shows its own box and the copy goes on with the next list.
void CopyDataSet(TSpielDaten& target, const TSpielDaten& source);

}  // namespace vorlan
