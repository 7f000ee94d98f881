/*
 * Moves the slot's global values (save name, money, year, date and time, craft and base locations)
 * between its game files and session.CurrentData, and turns them into display text and back. Each
 * reader and writer asks session.RequireFile for a file with enough bytes, then works on
 * session.CurrentFile. When that fails, readers fall back to defaults and writers clear SaveOk.
 * NOk, VOk and ZOk take typed text into CurrentData and set Modified, and DateTimeInputOf fills
 * that input from the data.
 */
#include "session/global_files.h"

#include <array>
#include <limits>

#include "session/session.h"
#include "text/text_format.h"
#include "text/umlauts.h"
#include "util/decimal.h"

namespace vorlan {

namespace {

// The bytes each reader needs; a shorter file is handled as missing.
constexpr std::int64_t kSaveInfoNeeds = kSaveNameOffset + kSaveNameField;
constexpr std::int64_t kLiglobNeeds = 4;
// Each need is where the last field read ends: the 16-bit year at 22 ends at 24, and the last date
// field at 20 ends at 22.
constexpr std::int64_t kUiglobNeeds = 24;
constexpr std::int64_t kIglobNeeds = 22;
constexpr std::int64_t kYearOffset = 22;
// These are six 16-bit fields, 4 bytes apart, in the same order as the pointers from
// DateTimeFields, so index i pairs a field with its offset.
constexpr std::array<std::int64_t, 6> kDateTimeOffsets = {0, 4, 8, 12, 16, 20};
constexpr std::int64_t kLocRecordSize = 20;
// The game's load screen shows the date kept in SAVEINFO.DAT, not the one in IGLOB.DAT.
constexpr std::int64_t kLoadScreenDateOffset = 28;
// Five 16-bit values starting at 28 end at 38.
constexpr std::int64_t kLoadScreenDateEnd = 38;

std::array<std::int32_t*, 6> DateTimeFields(TSpielDaten& data) {
    return {&data.Month, &data.Weekday, &data.Day, &data.Hour, &data.Minute, &data.Second};
}

// These are exactly the five values written to the load-screen date. A change to Second or Weekday
// alone does not rewrite it.
bool LoadScreenDateChanged(const TSpielDaten& current, const TSpielDaten& original) {
    return current.Year != original.Year || current.Month != original.Month ||
           current.Day != original.Day || current.Hour != original.Hour ||
           current.Minute != original.Minute;
}

// A writer whose file is not there, or whose patch failed, fails the save.
void Written(Session& session, bool ok) {
    // This only ever clears SaveOk, so one failed writer leaves the flag false whatever later
    // writers do.
    if (!ok) session.SaveOk = false;
}

}  // namespace

// Copies bytes up to the first zero; a field with no zero gives all kSaveNameField bytes. The
// result is nullopt only when the read fails.
std::optional<std::string> ReadSaveNameField(GameFile& file) {
    std::array<std::uint8_t, kSaveNameField> field{};
    if (!file.ReadBytes(kSaveNameOffset, field)) return std::nullopt;
    std::string name;
    for (std::uint8_t byte : field) {
        if (byte == 0) break;
        name.push_back(static_cast<char>(byte));
    }
    ConvertUmlautsToWindows(name);
    return name;
}

void ReadSaveInfo(Session& session) {
    if (!session.RequireFile(kSaveInfoDat, kSaveInfoNeeds)) {
        session.CurrentData.SaveName = GetTextOr(*session.ResTable, 3, "Unbekannt");
        return;
    }
    session.CurrentData.SaveName = ReadSaveNameField(*session.CurrentFile).value_or("");
}

void ReadMoney(Session& session) {
    // Money is reset first, so a missing file leaves 0 rather than a value from an earlier read.
    session.CurrentData.Money = 0;
    if (!session.RequireFile(kLiglobDat, kLiglobNeeds)) return;
    // The unsigned value becomes signed, so a stored 0xFFFFFFFF reads as -1.
    session.CurrentData.Money =
        static_cast<std::int32_t>(session.CurrentFile->Read32(0).value_or(0));
}

void ReadYear(Session& session) {
    session.CurrentData.Year = 1999;
    if (!session.RequireFile(kUiglobDat, kUiglobNeeds)) return;
    session.CurrentData.Year = session.CurrentFile->Read16(kYearOffset).value_or(1999);
}

void ReadDateTime(Session& session) {
    TSpielDaten& data = session.CurrentData;
    if (!session.RequireFile(kIglobDat, kIglobNeeds)) {
        data.Month = 1;
        data.Day = 1;
        data.Weekday = 4;
        data.Hour = 12;
        data.Minute = 0;
        data.Second = 0;
        return;
    }
    const auto fields = DateTimeFields(data);
    // Read16 zero-extends, so a stored 0xFFFF becomes 65535, not -1. DateTimeInputOf later turns
    // such a weekday or month into no selection.
    for (std::size_t i = 0; i < fields.size(); ++i)
        *fields[i] = session.CurrentFile->Read16(kDateTimeOffsets[i]).value_or(0);
}

void ReadLocations(Session& session) {
    // This reader does not call RequireFile. It works on whatever file is current and shows the
    // error text naming LOC.DAT when there is none.
    if (session.CurrentFile == nullptr) {
        session.dialogs.Message(GetTextFmt(*session.ErrorTable, 0, "LOC.DAT"));
        return;
    }
    GameFile& file = *session.CurrentFile;
    TSpielDaten& data = session.CurrentData;
    // The loop stops after kLocations records or at the first record not wholly inside the file. A
    // 50-byte file gives records 0 and 1, since record 2 would need bytes 40 to 59.
    for (int i = 0; i < kLocations && file.Covers(i * kLocRecordSize, kLocRecordSize); ++i) {
        const std::int64_t record = i * kLocRecordSize;
        // Both bytes are taken as signed, so 0xFF becomes -1 and fails the slot >= 0 test.
        const auto kind = static_cast<std::int8_t>(file.Read8(record).value_or(0));
        const auto slot = static_cast<std::int8_t>(file.Read8(record + 1).value_or(0));
        // The record's index i becomes that slot's location. Records of other kinds, or with slots
        // out of range, change nothing, and unmatched slots keep their earlier values.
        if (kind == 2 && slot >= 0 && slot < kLocations) {
            data.CraftLoc[static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(i);
            data.CraftNumber[static_cast<std::size_t>(slot)] = file.Read8(record + 10).value_or(0);
        } else if (kind == 3 && slot >= 0 && slot < kBaseSlots) {
            data.BaseLoc[static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(i);
        }
    }
}

void WriteSaveInfo(Session& session) {
    if (!session.RequireFile(kSaveInfoDat, kSaveInfoNeeds)) {
        session.SaveOk = false;
        return;
    }
    GameFile& file = *session.CurrentFile;
    const TSpielDaten& data = session.CurrentData;
    // The name is cut to kSaveNameMaxLength before conversion, and a zero byte ends it in the
    // file.
    std::string name = data.SaveName.substr(0, kSaveNameMaxLength);
    ConvertUmlautsToDos(name);
    std::vector<std::uint8_t> bytes(name.begin(), name.end());
    bytes.push_back(0);
    Written(session, file.WriteBytes(kSaveNameOffset, bytes));
    // Older saves may lack the load screen's date; those keep what they have.
    if (!LoadScreenDateChanged(data, session.OriginalData) || !file.Covers(0, kLoadScreenDateEnd))
        return;
    const std::array<std::int32_t, 5> values = {data.Year, data.Month, data.Day, data.Hour,
                                                data.Minute};
    // Year, Month, Day, Hour and Minute go to offsets 28, 30, 32, 34 and 36, and each cast keeps
    // only the low 16 bits.
    for (std::size_t i = 0; i < values.size(); ++i)
        Written(session, file.Write16(kLoadScreenDateOffset + 2 * static_cast<std::int64_t>(i),
                                      static_cast<std::uint16_t>(values[i])));
}

void WriteMoney(Session& session) {
    if (!session.RequireFile(kLiglobDat, kLiglobNeeds)) {
        session.SaveOk = false;
        return;
    }
    // This is the reverse of ReadMoney: -1 is written as 0xFFFFFFFF.
    Written(session,
            session.CurrentFile->Write32(0, static_cast<std::uint32_t>(session.CurrentData.Money)));
}

void WriteYear(Session& session) {
    if (!session.RequireFile(kUiglobDat, kUiglobNeeds)) {
        session.SaveOk = false;
        return;
    }
    Written(session, session.CurrentFile->Write16(
                         kYearOffset, static_cast<std::uint16_t>(session.CurrentData.Year)));
}

void WriteDateTime(Session& session) {
    if (!session.RequireFile(kIglobDat, kIglobNeeds)) {
        session.SaveOk = false;
        return;
    }
    const auto fields = DateTimeFields(session.CurrentData);
    for (std::size_t i = 0; i < fields.size(); ++i)
        Written(session, session.CurrentFile->Write16(kDateTimeOffsets[i],
                                                      static_cast<std::uint16_t>(*fields[i])));
}

std::string CashText(std::int32_t money, std::string_view thousandsSeparator,
                     const TText& captions) {
    // A separator Windows-1252 cannot hold (the narrow no-break space of French locales, the
    // Arabic one) arrives as '?'; the plain no-break space is the nearest it has.
    const std::string_view separator = thousandsSeparator == "?" ? "\xA0" : thousandsSeparator;
    // The value is widened before negation, so the lowest int32 does not overflow: -2147483648
    // gives the digits 2147483648.
    const std::int64_t value = money;
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string text = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before each digit that has a multiple of three digits after it. For
        // 1234567 that is before the 2 and the 5, giving 1.234.567 when the separator is a dot.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += separator;
        text += digits[i];
    }
    return text + " " + GetTextOr(captions, 38, "Dollar");
}

std::string TimeText(const TSpielDaten& data, const TText& captions) {
    const std::string clock = GetTextOr(captions, 42, "Uhr");
    // Each number is padded to two digits, so 9, 5, 3 gives 09:05:03 followed by the caption.
    return FormatText("%02i:%02i:%02i %s", {std::int64_t{data.Hour}, std::int64_t{data.Minute},
                                            std::int64_t{data.Second}, std::string_view(clock)});
}

std::string DateText(const TSpielDaten& data, const TText& dataNames) {
    // Weekday names are looked up 12 entries after month names. With Month 0 to 11 and Weekday 0
    // to 6, as ZOk accepts, they use entries 0 to 11 and 12 to 18.
    const std::string weekday = GetTextFmt(dataNames, data.Weekday + 12);
    const std::string month = GetTextFmt(dataNames, data.Month);
    return FormatText("%s %2i. %s %4i", {std::string_view(weekday), std::int64_t{data.Day},
                                         std::string_view(month), std::int64_t{data.Year}});
}

void NOk(Session& session, const std::string& typedName) {
    session.CurrentData.SaveName = typedName;
    session.Modified = true;
}

void VOk(Session& session, std::string_view typedMoney) {
    constexpr std::int32_t kLimit = 2100000000;
    // Text that does not parse keeps the current amount, and a parsed value outside the limit is
    // dropped. Modified is set either way.
    const std::int32_t value = ParseDecimal(typedMoney).value_or(session.CurrentData.Money);
    if (value >= -kLimit && value <= kLimit) session.CurrentData.Money = value;
    session.Modified = true;
}

void ZOk(Session& session, const DateTimeInput& input) {
    TSpielDaten& data = session.CurrentData;
    // A field keeps its value when the text does not parse or is out of range, so an hour of 24
    // leaves Hour unchanged.
    const auto take = [](std::int32_t& member, const std::string& text, int low, int high) {
        const std::int32_t value = ParseDecimal(text).value_or(member);
        if (value >= low && value <= high) member = value;
    };
    take(data.Hour, input.hour, 0, 23);
    take(data.Minute, input.minute, 0, 59);
    take(data.Second, input.second, 0, 59);
    take(data.Day, input.day, 1, 31);
    // Without a selected item the old value stays: IGLOB.DAT must never get 0xFFFF here.
    if (input.weekdayItem >= 0 && input.weekdayItem <= 6) data.Weekday = input.weekdayItem;
    if (input.monthItem >= 0 && input.monthItem <= 11) data.Month = input.monthItem;
    // The year is taken without a range check; when it is written, only its low 16 bits reach the
    // file.
    data.Year = ParseDecimal(input.year).value_or(data.Year);
    session.Modified = true;
}

DateTimeInput DateTimeInputOf(const TSpielDaten& data) {
    DateTimeInput input;
    input.hour = std::to_string(data.Hour);
    input.minute = std::to_string(data.Minute);
    input.second = std::to_string(data.Second);
    input.day = std::to_string(data.Day);
    input.year = std::to_string(data.Year);
    // A weekday or month outside the list's range gives -1, meaning no selection, which ZOk then
    // leaves unchanged.
    input.weekdayItem = data.Weekday >= 0 && data.Weekday <= 6 ? data.Weekday : -1;
    input.monthItem = data.Month >= 0 && data.Month <= 11 ? data.Month : -1;
    return input;
}

}  // namespace vorlan
