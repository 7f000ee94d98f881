/*
 * Checks that NameListItems turns a fill's runs of table entries into item strings: a run is
 * shifted and lengthened for game kind 1, runs of several tables follow one another in order, and
 * an entry past a table's end shows that table's marker or the run's own fallback.
 */
#include "text/name_list.h"

#include <gtest/gtest.h>

#include "text/text_table.h"

namespace vorlan {
namespace {

// Entries "D0", "D1", ...; a missing entry shows "!D" and its number.
TText Numbered(const std::string& letter, int count) {
    // The marker is what a missing entry shows, so with "D" and 30 entries the index 30 comes back
    // as "!D30".
    TText table("!" + letter);
    for (int n = 0; n < count; ++n) table.entries.push_back({letter + std::to_string(n), n});
    return table;
}

struct Case {
    const char* what;
    NameListFill fill;
    int gameKind;
    std::vector<std::string> items;
};

TEST(NameListItems, FollowTheGameKindAndFallBackPerRange) {
    const TText res = Numbered("R", 10);
    const TText captions = Numbered("C", 3);
    const TText data = Numbered("D", 30);
    // Each fill names its table through NameTable, so one NameTables holding all three lets every
    // case pick its source.
    const NameTables tables{res, captions, data};
    // Worked from the expected items: with game kind 1 the first run's start 3 lands on D9, the
    // second run of 2 grows to 5 items from D26, and the last run's start 21 lands past D29 and
    // shows its fallback text.
    const Case cases[] = {
        {"a run moves with the game kind",
         {"L", NameListKind::Items, {{NameTable::Data, 3, 2, 6}}},
         1,
         {"D9", "D10"}},
        {"and grows with it",
         {"L", NameListKind::Rows, {{NameTable::Data, 26, 2, 0, 3}}},
         1,
         {"D26", "D27", "D28", "D29", "!D30"}},
        {"runs of several tables in order",
         {"L",
          NameListKind::Items,
          {{NameTable::Res, 6}, {NameTable::Res, 9}, {NameTable::Caption, 2}}},
         0,
         {"R6", "R9", "C2"}},
        {"a missing entry shows the table's marker",
         {"L", NameListKind::Items, {{NameTable::Caption, 2, 2}}},
         0,
         {"C2", "!C3"}},
        {"or the range's fallback",
         {"L", NameListKind::Items, {{NameTable::Data, 21, 1, 20, 0, "der X-Com"}}},
         1,
         {"der X-Com"}},
    };
    for (const Case& c : cases) {
        // The case's text is printed on failure, so a failing case can be told apart from the
        // others.
        EXPECT_EQ(NameListItems(c.fill, tables, c.gameKind), c.items) << c.what;
    }
}

}  // namespace
}  // namespace vorlan
