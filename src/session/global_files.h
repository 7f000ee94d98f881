#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "session/spiel_daten.h"
#include "text/text_table.h"

namespace vorlan {

class Session;

// Readers of the global files, called with the file open in Session::CurrentFile (or missing).
// A missing or short file is reported and leaves the defaults.
void ReadSaveInfo(Session& session);
void ReadMoney(Session& session);
void ReadYear(Session& session);
void ReadDateTime(Session& session);
void ReadLocations(Session& session);

// Writers, called with the file open for patching. A file that is not there is reported and
// clears SaveOk.
void WriteSaveInfo(Session& session);
void WriteMoney(Session& session);
void WriteYear(Session& session);
void WriteDateTime(Session& session);

// The save's name in the 26-byte field of SAVEINFO.DAT at offset 2, also used by the slot list.
inline constexpr std::int64_t kSaveNameOffset = 2;
inline constexpr std::size_t kSaveNameField = 26;
inline constexpr std::size_t kSaveNameMaxLength = 25;

class GameFile;
// The name field of an open SAVEINFO.DAT in Windows-1252; nothing when the file is too short.
std::optional<std::string> ReadSaveNameField(GameFile& file);

// Money as a whole number with the caller's thousands separator (one Windows-1252 lacks, given
// as '?', becomes a no-break space), a blank and the currency word.
std::string CashText(std::int32_t money, std::string_view thousandsSeparator,
                     const TText& captions);
// "12:05:09 Uhr".
std::string TimeText(const TSpielDaten& data, const TText& captions);
// "Mittwoch 14. Januar 1998": weekday and month names from the data-name table.
std::string DateText(const TSpielDaten& data, const TText& dataNames);

// The accept buttons of "Verschiedenes". Each sets Modified.
void NOk(Session& session, const std::string& typedName);
void VOk(Session& session, std::string_view typedMoney);

// The time and date inputs as the tab holds them; -1 for a list with no item selected.
struct DateTimeInput {
    std::string hour, minute, second, day, year;
    int weekdayItem = -1;
    int monthItem = -1;
};
void ZOk(Session& session, const DateTimeInput& input);
// What the inputs show for the current data ("Zurücksetzen" and after every load and save).
DateTimeInput DateTimeInputOf(const TSpielDaten& data);

}  // namespace vorlan
