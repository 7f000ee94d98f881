#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "format/game_file.h"
#include "model/spiel_daten.h"
#include "session/slots.h"
#include "text/text_table.h"

namespace vorlan {

class FileImage;
class SaveImages;
class Session;

// Readers of the global files; without an image (a missing or short file) they set the defaults.
void ReadSaveInfo(Session& session, const FileImage* image);
void ReadMoney(Session& session, const FileImage* image);
void ReadYear(Session& session, const FileImage* image);
void ReadDateTime(Session& session, const FileImage* image);
void ReadLocations(Session& session, const FileImage* image);

// Writers of the global files into their present images.
bool WriteSaveInfo(const Session& session, const TSpielDaten& data, SaveImages& images);
bool WriteMoney(const Session& session, const TSpielDaten& data, SaveImages& images);
bool WriteYear(const Session& session, const TSpielDaten& data, SaveImages& images);
bool WriteDateTime(const Session& session, const TSpielDaten& data, SaveImages& images);

// Where the values the writers above write lie in SAVEINFO.DAT, LIGLOB.DAT, UIGLOB.DAT and
// IGLOB.DAT (the save's whole name field among them); nothing for any other file.
FileFields GlobalFileFields(int file);

// The bytes each global file must hold; a shorter file is handled as missing. LOC.DAT holds 50
// records of 20 bytes.
inline constexpr std::int64_t kSaveInfoNeeds = kSaveNameOffset + kSaveNameField;
inline constexpr std::int64_t kLiglobNeeds = 4;
inline constexpr std::int64_t kUiglobNeeds = 24;
inline constexpr std::int64_t kIglobNeeds = 22;
inline constexpr std::int64_t kLocRecordSize = 20;
inline constexpr std::int64_t kLocNeeds = kLocations * kLocRecordSize;

// ResTable: the thousands separator of the language file's language.
inline constexpr int kResThousandsSeparator = 84;
// The separator money shows in the language file's language ("." when the file lacks it).
std::string ThousandsSeparator(const TText& res);

// Money as a whole number with the caller's thousands separator (one Windows-1252 lacks, given
// as '?', becomes a no-break space), a blank and the currency word.
std::string CashText(std::int32_t money, std::string_view thousandsSeparator,
                     const TText& captions);
// "12:05:09 Uhr".
std::string TimeText(const TSpielDaten& data, const TText& captions);
// "Mittwoch 14. Januar 1998": weekday and month names from the data-name table.
std::string DateText(const TSpielDaten& data, const TText& dataNames);

// The ranges "Verschiedenes" takes; a value outside keeps the old one.
inline constexpr std::int32_t kMostMoney = 2100000000;
inline constexpr int kLastHour = 23;
inline constexpr int kLastMinute = 59;
inline constexpr int kLastDay = 31;

// The accept buttons of "Verschiedenes". Each sets Modified. The name is cut to the field's
// length, as the tab's edit holds it. A value whose file is missing or too short is refused with
// a message.
void NOk(Session& session, const std::string& typedName);
void VOk(Session& session, std::string_view typedMoney);

// The time and date inputs as the tab holds them; -1 for a list with no item selected.
struct DateTimeInput {
    std::string hour, minute, second, day, year;
    int weekdayItem = -1;
    int monthItem = -1;
};
void ZOk(Session& session, const DateTimeInput& input);
// What the inputs show for the current data ("Verwerfen" and after every load and save); the
// minutes and seconds with two digits, as the clock shows them.
DateTimeInput DateTimeInputOf(const TSpielDaten& data);
// The weekday a date of the Gregorian calendar falls on, counted as the game counts it (0 Sunday
// .. 6 Saturday); -1 when the month (0..11) has no such day.
int WeekdayOf(std::int32_t year, int month, std::int32_t day);

}  // namespace vorlan
