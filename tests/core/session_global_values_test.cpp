#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "fake_dialogs.h"
#include "globals/global_files.h"
#include "session/session.h"
#include "steps/file_table.h"
#include "text/text_table.h"

namespace vorlan {
namespace {

struct Values {
    Values() {
        session.CurrentData.Money = 500;
        session.CurrentData.Hour = 12;
        session.CurrentData.Day = 14;
        session.CurrentData.Weekday = 3;
        session.CurrentData.Month = 5;
        session.CurrentData.Year = 1999;
    }
    testing::FakeDialogs dialogs;
    Session session{dialogs, kFileSteps};
    TSpielDaten& data = session.CurrentData;
};

TEST(GlobalValues, CashInputKeepsTheOldValueOutsideTheRange) {
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {"2100000000", 2100000000}, {"2100000001", 500}, {"-2100000000", -2100000000},
        {"-2100000001", 500},       {"viel", 500},       {"0", 0}};
    for (const auto& [typed, money] : cases) {
        Values v;
        VOk(v.session, typed);
        EXPECT_EQ(v.data.Money, money) << typed;
        EXPECT_TRUE(v.session.Modified);
    }
}

// A value whose file was missing or too short at the load would never be written, and the next
// save would take it for saved: it is refused with a message. The year has a file of its own.
TEST(GlobalValues, AValueWhoseFileIsShortIsRefused) {
    Values v;
    const TextTables tables;
    v.session.BindGame(0, tables);
    v.session.FileUnusable[kIglobDat] = true;
    v.session.FileUnusable[kLiglobDat] = true;
    ZOk(v.session, {"7", "30", "00", "20", "2001", 1, 2});
    VOk(v.session, "900");
    EXPECT_EQ(std::vector<int>({v.data.Hour, v.data.Minute, v.data.Day, v.data.Weekday,
                                v.data.Month, v.data.Year, v.data.Money}),
              std::vector<int>({12, 0, 14, 3, 5, 2001, 500}));
    EXPECT_EQ(v.dialogs.shown.size(), 2u);
}

TEST(GlobalValues, CashTextGroupsThousandsWithTheGivenSeparator) {
    const TText noCaptions;
    const std::vector<std::tuple<std::int32_t, std::string, std::string>> cases = {
        {0, ".", "0 Dollar"},
        {999, ".", "999 Dollar"},
        {1000, ".", "1.000 Dollar"},
        {-2100000000, ".", "-2.100.000.000 Dollar"},
        {INT_MIN, "\xA0",
         "-2\xA0"
         "147\xA0"
         "483\xA0"
         "648 Dollar"},
        {-123456, ",", "-123,456 Dollar"},
        // French locales group with a narrow no-break space, which Windows-1252 lacks.
        {1234567, "?",
         "1\xA0"
         "234\xA0"
         "567 Dollar"}};
    for (const auto& [money, separator, text] : cases)
        EXPECT_EQ(CashText(money, separator, noCaptions), text);
    TText captions;
    captions.entries.resize(39);
    captions.entries[38].text = "US$";
    EXPECT_EQ(CashText(5, ".", captions), "5 US$");
}

// Money groups its digits as the language file's language does.
TEST(GlobalValues, CashTextGroupsAsTheLanguageFileSays) {
    for (const auto& [file, text] : {std::pair{"Language.txt", "4.150.000 Dollar"},
                                     std::pair{"English.txt", "4,150,000 dollars"}}) {
        std::ifstream in(std::string(VORLAN_DATA_DIR "/") + file, std::ios::binary);
        TextTables tables;
        const std::string content{std::istreambuf_iterator<char>(in), {}};
        ParseLanguageText(tables, content);
        EXPECT_EQ(CashText(4150000, ThousandsSeparator(tables.Res), tables.UCaption), text);
    }
    EXPECT_EQ(ThousandsSeparator(TText()), ".");
}

TEST(GlobalValues, TimeAndDateInputOutOfRangeKeepsOnlyThatValue) {
    struct Case {
        DateTimeInput input;
        std::vector<int> expected;  // hour, minute, second, day, weekday, month, year
    };
    const std::vector<Case> cases = {
        {{"24", "00", "00", "14", "1999", 3, 5}, {12, 0, 0, 14, 3, 5, 1999}},
        {{"7", "60", "-1", "0", "x", 6, 11}, {7, 0, 0, 14, 6, 11, 1999}},
        {{"x", "5", "9", "32", "70000", 0, 0}, {12, 5, 9, 14, 0, 0, 70000}},
        {{"12", "5", "9", "31", "-3", -1, -1}, {12, 5, 9, 31, 3, 5, -3}},
    };
    for (const Case& c : cases) {
        Values v;
        ZOk(v.session, c.input);
        EXPECT_EQ(std::vector<int>({v.data.Hour, v.data.Minute, v.data.Second, v.data.Day,
                                    v.data.Weekday, v.data.Month, v.data.Year}),
                  c.expected)
            << c.input.hour << ":" << c.input.minute << " " << c.input.day;
        EXPECT_TRUE(v.session.Modified);
    }
}

TEST(GlobalValues, TextsUseColonsAndNamesFromTheTables) {
    Values v;
    ZOk(v.session, {"12", "5", "9", "14", "1999", 3, 5});
    TText captions;
    EXPECT_EQ(TimeText(v.data, captions), "12:05:09 Uhr");
    TText names("!UDataNr. ");
    EXPECT_EQ(DateText(v.data, names), "!UDataNr. 15 14. !UDataNr. 5 1999");
    for (int n = 0; n < 19; ++n) names.entries.push_back({"N" + std::to_string(n), n});
    v.data.Day = 3;
    EXPECT_EQ(DateText(v.data, names), "N15  3. N5 1999");
}

TEST(GlobalValues, InputsShowTheCurrentValuesAndNoItemForOddOnes) {
    Values v;
    const DateTimeInput shown = DateTimeInputOf(v.data);
    EXPECT_EQ(
        std::vector<std::string>({shown.hour, shown.minute, shown.second, shown.day, shown.year}),
        std::vector<std::string>({"12", "00", "00", "14", "1999"}));
    v.data.Minute = 5;
    v.data.Second = 59;
    EXPECT_EQ(std::make_pair(DateTimeInputOf(v.data).minute, DateTimeInputOf(v.data).second),
              std::make_pair(std::string("05"), std::string("59")));
    EXPECT_EQ(std::make_pair(shown.weekdayItem, shown.monthItem), std::make_pair(3, 5));
    v.data.Weekday = 9;
    v.data.Month = 65535;
    EXPECT_EQ(
        std::make_pair(DateTimeInputOf(v.data).weekdayItem, DateTimeInputOf(v.data).monthItem),
        std::make_pair(-1, -1));
}

// Months count from 0 and weekdays from Sunday, as the save holds them.
TEST(GlobalValues, WeekdayOfADateFollowsTheGregorianCalendar) {
    const std::vector<std::tuple<std::int32_t, int, std::int32_t, int>> cases = {
        {1999, 0, 1, 5},    // Friday: the first day of a UFO campaign
        {2040, 2, 1, 4},    // Thursday: TFTD's start year
        {2000, 1, 29, 2},   // a leap day of a year divisible by 400
        {2000, 2, 1, 3},    // the day after it
        {1900, 1, 28, 3},   // no leap day in a year divisible by 100 only
        {1900, 2, 1, 4},    // ...
        {2024, 11, 31, 2},  // the last day of a year
        {1, 0, 1, 1},       // the first day of the era
        {-1, 11, 31, 5},    // before it: the year before 1 is 0, a leap year
        {70000, 5, 14, 3},  // the year field takes any number
        {1999, 1, 29, -1},  // no such day
        {2000, 3, 31, -1}, {1999, 0, 0, -1}, {1999, 12, 1, -1},  // no such month
        {1999, -1, 1, -1},
    };
    for (const auto& [year, month, day, weekday] : cases)
        EXPECT_EQ(WeekdayOf(year, month, day), weekday) << day << "." << month << "." << year;
}

}  // namespace
}  // namespace vorlan
