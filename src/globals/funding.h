#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "format/game_file.h"
#include "model/spiel_daten.h"

namespace vorlan {

class FileImage;
class SaveImages;
class Session;

// DIPLOM.DAT: sixteen country records of 36 bytes.
inline constexpr std::int64_t kDiplomRecordSize = 36;
// The game counts funding in thousands of dollars, at most this many.
inline constexpr std::int32_t kMostFunding = 32767;
// Byte 2 of a record is the country's mood: 3 happy down to 1 unhappy; 0 means it has signed a
// pact with the aliens and no longer pays.
inline constexpr std::int16_t kPactWithXCom = 3;
inline constexpr std::int16_t kPactWithAliens = 0;

// The bytes DIPLOM.DAT must hold: up to the pending-pact word of the last record.
inline constexpr std::int64_t kDiplomNeeds = (kCountries - 1) * kDiplomRecordSize + 32;

void ReadDiplomacy(Session& session, const FileImage* image);
// Where each word of a country's record lies.
FileFields DiplomacyFields();
bool WriteDiplomacy(const Session& session, const TSpielDaten& data, SaveImages& images);

// Item of a country's pact list: 0 "der X-Com" for every mood, 1 "den Aliens" only for a signed
// alien pact. Showing unhappy countries as allied with the aliens would make one "Übernehmen"
// hand them over.
int PactItem(std::int16_t pact);

// What a funding edit shows: the stored thousands taken as unsigned, in dollars; empty for a month
// outside 0..11.
std::string FundingText(const TSpielDaten& data, int country, int month);

// One row of the tab as the user left it.
struct FundingRowInput {
    std::string text;
    int pactItem = 0;
};
using FundingInput = std::array<FundingRowInput, kCountries>;

// "Übernehmen" for the chosen month. A row whose pact item still shows the stored value keeps the
// value; a row changed to X-Com gets a happy mood and loses its pending alien pact, a row changed
// to the aliens gets the signed pact. Funding is taken for months 0..11 only. Sets Modified.
void GOk(Session& session, int month, const FundingInput& rows);
// "Originalwerte": every pact and the funding of the chosen month from the original data.
void GRestore(Session& session, int month);

}  // namespace vorlan
