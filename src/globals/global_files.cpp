/*
 * Converts the save's global values between file images and session.CurrentData: the name and
 * load-screen date in SAVEINFO.DAT, money in LIGLOB.DAT, the year in UIGLOB.DAT, date and time in
 * IGLOB.DAT, and craft and base positions from LOC.DAT. A reader given no image uses fixed
 * fallbacks, a writer returns false when its image is absent, and GlobalFileFields names the byte
 * ranges the writers touch. The rest formats money, time and date for display and applies the
 * Verschiedenes accept buttons, which ask EditReachesFile before changing data.
 */
#include "globals/global_files.h"

#include <array>
#include <limits>

#include "format/record_codec.h"
#include "session/file_steps.h"
#include "session/session.h"
#include "text/text_format.h"
#include "text/umlauts.h"
#include "util/decimal.h"

namespace vorlan {

namespace {

constexpr std::int64_t kYearOffset = 22;
// Words at every fourth byte, matched in order to DateTimeFields: Month at 0, Weekday 4, Day 8,
// Hour 12, Minute 16, Second 20.
constexpr std::array<std::int64_t, 6> kDateTimeOffsets = {0, 4, 8, 12, 16, 20};
// The game's load screen shows the date kept in SAVEINFO.DAT, not the one in IGLOB.DAT.
constexpr std::int64_t kLoadScreenDateOffset = 28;
// Five words, at 28, 30, 32, 34 and 36, which both GlobalFileFields and WriteSaveInfo walk.
constexpr std::int64_t kLoadScreenDateEnd = 38;

template <class Data>
auto DateTimeFields(Data& data) {
    return std::array{&data.Month, &data.Weekday, &data.Day,
                      &data.Hour,  &data.Minute,  &data.Second};
}

FileImage* Image(const SaveImages& images, int file) {
    return images.Find(file);
}

}  // namespace

FileFields GlobalFileFields(int file) {
    FileFields fields;
    const auto words = [&fields](std::int64_t offset) {
        fields.fields.push_back({offset, offset + 2});
    };
    switch (file) {
        case kSaveInfoDat:
            fields.fields.push_back(
                {kSaveNameOffset, kSaveNameOffset + static_cast<std::int64_t>(kSaveNameField)});
            for (std::int64_t offset = kLoadScreenDateOffset; offset < kLoadScreenDateEnd;
                 offset += 2)
                words(offset);
            break;
        case kLiglobDat:
            fields.fields.push_back({0, 4});
            break;
        case kUiglobDat:
            words(kYearOffset);
            break;
        case kIglobDat:
            for (const std::int64_t offset : kDateTimeOffsets) words(offset);
            break;
        default:
            break;
    }
    return fields;
}

void ReadSaveInfo(Session& session, const FileImage* image) {
    const auto name = image != nullptr ? ReadSaveNameField(*image) : std::nullopt;
    // Without an image or a readable name, ResTable entry 3 is shown, or "Unbekannt" when that is
    // absent.
    session.CurrentData.SaveName = name.value_or(GetTextOr(*session.ResTable, 3, "Unbekannt"));
}

void ReadMoney(Session& session, const FileImage* image) {
    // The 32-bit word is taken as signed, so a word above 2147483647 reads as negative money.
    session.CurrentData.Money =
        static_cast<std::int32_t>(image != nullptr ? image->Read32(0).value_or(0) : 0);
}

void ReadYear(Session& session, const FileImage* image) {
    session.CurrentData.Year = image != nullptr ? image->Read16(kYearOffset).value_or(1999) : 1999;
}

void ReadDateTime(Session& session, const FileImage* image) {
    TSpielDaten& data = session.CurrentData;
    // Without IGLOB.DAT fixed values stand in; with it, a word the image cannot supply reads as 0.
    if (image == nullptr) {
        data.Month = 1;
        data.Day = 1;
        data.Weekday = 4;
        data.Hour = 12;
        data.Minute = 0;
        data.Second = 0;
        return;
    }
    const auto fields = DateTimeFields(data);
    for (std::size_t i = 0; i < fields.size(); ++i)
        *fields[i] = image->Read16(kDateTimeOffsets[i]).value_or(0);
}

void ReadLocations(Session& session, const FileImage* image) {
    TSpielDaten& data = session.CurrentData;
    data.FreeLocations = 0;
    if (image == nullptr) return;
    // Stops at the first record the image does not hold whole, so a short file yields fewer
    // locations.
    for (int i = 0; i < kLocations && image->Covers(i * kLocRecordSize, kLocRecordSize); ++i) {
        const std::int64_t record = i * kLocRecordSize;
        // Kind and slot are signed bytes; a slot byte of 128 or more turns negative and fails the
        // range checks.
        const auto kind = static_cast<std::int8_t>(image->Read8(record).value_or(0));
        if (kind == 0) ++data.FreeLocations;
        const auto slot = static_cast<std::int8_t>(image->Read8(record + 1).value_or(0));
        // Kind 2 is a craft: CraftLoc[slot] gets the record's index and CraftNumber[slot] its byte
        // 10; kind 3 is a base, so record 7 with slot 1 sets BaseLoc[1] to 7.
        if (kind == 2 && slot >= 0 && slot < kLocations) {
            data.CraftLoc[static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(i);
            data.CraftNumber[static_cast<std::size_t>(slot)] =
                image->Read8(record + 10).value_or(0);
        } else if (kind == 3 && slot >= 0 && slot < kBaseSlots) {
            data.BaseLoc[static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(i);
        }
    }
}

bool WriteSaveInfo(const Session& /*session*/, const TSpielDaten& data, SaveImages& images) {
    FileImage* image = Image(images, kSaveInfoDat);
    if (image == nullptr) return false;
    // The name is cut before the DOS umlaut conversion and then encoded into the fixed field.
    std::string name = data.SaveName.substr(0, kSaveNameMaxLength);
    ConvertUmlautsToDos(name);
    EncodeName(name, image->Slice(kSaveNameOffset, kSaveNameField), kSaveNameMaxLength);
    // Older saves may lack the load screen's date; those keep what they have.
    if (!image->Covers(0, kLoadScreenDateEnd)) return true;
    // Year, month, day, hour and minute go to bytes 28 to 36; the results of these writes are not
    // checked.
    const std::array<std::int32_t, 5> values = {data.Year, data.Month, data.Day, data.Hour,
                                                data.Minute};
    for (std::size_t i = 0; i < values.size(); ++i)
        image->Write16(kLoadScreenDateOffset + 2 * static_cast<std::int64_t>(i),
                       static_cast<std::uint16_t>(values[i]));
    return true;
}

bool WriteMoney(const Session& /*session*/, const TSpielDaten& data, SaveImages& images) {
    FileImage* image = Image(images, kLiglobDat);
    // The cast keeps the bit pattern, so negative money is stored as its two's complement.
    return image != nullptr && image->Write32(0, static_cast<std::uint32_t>(data.Money));
}

bool WriteYear(const Session& /*session*/, const TSpielDaten& data, SaveImages& images) {
    FileImage* image = Image(images, kUiglobDat);
    return image != nullptr && image->Write16(kYearOffset, static_cast<std::uint16_t>(data.Year));
}

bool WriteDateTime(const Session& /*session*/, const TSpielDaten& data, SaveImages& images) {
    FileImage* image = Image(images, kIglobDat);
    if (image == nullptr) return false;
    const auto fields = DateTimeFields(data);
    bool ok = true;
    // Every field is written even after a failure, and any failure makes the result false.
    for (std::size_t i = 0; i < fields.size(); ++i)
        ok = image->Write16(kDateTimeOffsets[i], static_cast<std::uint16_t>(*fields[i])) && ok;
    return ok;
}

std::string ThousandsSeparator(const TText& res) {
    return GetTextOr(res, kResThousandsSeparator, ".");
}

std::string CashText(std::int32_t money, std::string_view thousandsSeparator,
                     const TText& captions) {
    // A separator Windows-1252 cannot hold (the narrow no-break space of French locales, the
    // Arabic one) arrives as '?'; the plain no-break space is the nearest it has.
    const std::string_view separator = thousandsSeparator == "?" ? "\xA0" : thousandsSeparator;
    // Widened before negation so that -2147483648 has a positive counterpart.
    const std::int64_t value = money;
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string text = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before each digit followed by a multiple of three digits: for 1234567
        // at i = 1 and i = 4, giving 1.234.567 with ".".
        if (i > 0 && (digits.size() - i) % 3 == 0) text += separator;
        text += digits[i];
    }
    return text + " " + GetTextOr(captions, 38, "Dollar");
}

std::string TimeText(const TSpielDaten& data, const TText& captions) {
    const std::string clock = GetTextOr(captions, 42, "Uhr");
    // Two digits each, so hour 9, minute 5, second 3 print "09:05:03 Uhr".
    return FormatText("%02i:%02i:%02i %s", {std::int64_t{data.Hour}, std::int64_t{data.Minute},
                                            std::int64_t{data.Second}, std::string_view(clock)});
}

std::string DateText(const TSpielDaten& data, const TText& dataNames) {
    // Weekday names come from data-name entry 12 + Weekday, month names from entry Month.
    const std::string weekday = GetTextFmt(dataNames, data.Weekday + 12);
    const std::string month = GetTextFmt(dataNames, data.Month);
    return FormatText("%s %2i. %s %4i", {std::string_view(weekday), std::int64_t{data.Day},
                                         std::string_view(month), std::int64_t{data.Year}});
}

void NOk(Session& session, const std::string& typedName) {
    // When EditReachesFile refuses SAVEINFO.DAT, the name and Modified stay as they were.
    if (!session.EditReachesFile(kSaveInfoDat)) return;
    session.CurrentData.SaveName = typedName.substr(0, kSaveNameMaxLength);
    session.Modified = true;
}

void VOk(Session& session, std::string_view typedMoney) {
    if (!session.EditReachesFile(kLiglobDat)) return;
    const std::int32_t value = ParseDecimal(typedMoney).value_or(session.CurrentData.Money);
    // Unparsable text keeps the current money; a value beyond plus or minus 2,100,000,000 is
    // dropped, though Modified is still set.
    if (value >= -kMostMoney && value <= kMostMoney) session.CurrentData.Money = value;
    session.Modified = true;
}

void ZOk(Session& session, const DateTimeInput& input) {
    TSpielDaten& data = session.CurrentData;
    // Unparsable or out-of-range text leaves the member as it was.
    const auto take = [](std::int32_t& member, const std::string& text, int low, int high) {
        const std::int32_t value = ParseDecimal(text).value_or(member);
        if (value >= low && value <= high) member = value;
    };
    // Time and date live in IGLOB.DAT, the year in UIGLOB.DAT: each is taken where its file
    // can be written.
    if (session.EditReachesFile(kIglobDat)) {
        take(data.Hour, input.hour, 0, kLastHour);
        take(data.Minute, input.minute, 0, kLastMinute);
        // Seconds share the minute limit, 59.
        take(data.Second, input.second, 0, kLastMinute);
        // The day is checked against 31 only, not against the month's length.
        take(data.Day, input.day, 1, kLastDay);
        // Without a selected item the old value stays: IGLOB.DAT must never get 0xFFFF here.
        if (input.weekdayItem >= 0 && input.weekdayItem <= 6) data.Weekday = input.weekdayItem;
        if (input.monthItem >= 0 && input.monthItem <= 11) data.Month = input.monthItem;
    }
    const std::int32_t year = ParseDecimal(input.year).value_or(data.Year);
    // Only a changed year asks whether UIGLOB.DAT can be written, so an untouched year causes no
    // check of that file; the year has no range check.
    if (year != data.Year && session.EditReachesFile(kUiglobDat)) data.Year = year;
    session.Modified = true;
}

DateTimeInput DateTimeInputOf(const TSpielDaten& data) {
    DateTimeInput input;
    input.hour = std::to_string(data.Hour);
    input.minute = FormatText("%02i", {std::int64_t{data.Minute}});
    input.second = FormatText("%02i", {std::int64_t{data.Second}});
    input.day = std::to_string(data.Day);
    input.year = std::to_string(data.Year);
    // A weekday or month outside its list gives -1, so the list shows no item.
    input.weekdayItem = data.Weekday >= 0 && data.Weekday <= 6 ? data.Weekday : -1;
    input.monthItem = data.Month >= 0 && data.Month <= 11 ? data.Month : -1;
    return input;
}

int WeekdayOf(std::int32_t year, int month, std::int32_t day) {
    // Rejects months outside 0..11 and days below 1; the leap test is Gregorian, so 2000 has a 29
    // February and 1900 does not.
    if (month < 0 || month > 11 || day < 1) return -1;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    constexpr std::array<int, 12> kMonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (day > kMonthDays[static_cast<std::size_t>(month)] + (month == 1 && leap ? 1 : 0)) {
        return -1;
    }
    // Days since 1 March of year 0 of a calendar whose years begin in March, so that the leap day
    // comes last; the 400-year cycle repeats the weekdays.
    const std::int64_t y = std::int64_t{year} - (month < 2 ? 1 : 0);
    // Floor division, so negative years fall into the era before: y = -1 gives era -1 and
    // yearOfEra 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    // March becomes 0, January 10, February 11; the next line then gives the days before each
    // month, such as 31 for April and 306 for January.
    const std::int64_t shifted = (month + 10) % 12;
    const std::int64_t dayOfYear = (153 * shifted + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years holds 146097 days. For 1 March 2000: y = 2000, era 5, dayOfEra 0, days
    // 730485, a multiple of 7, so the result is 3, Wednesday.
    const std::int64_t days = era * 146097 + dayOfEra;
    // 1 March of year 0 was a Wednesday.
    return static_cast<int>(((days + 3) % 7 + 7) % 7);
}

}  // namespace vorlan
