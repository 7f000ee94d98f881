#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlan {

class TText;

// The four tables the editor window reads names from, as bound for the chosen game.
struct NameTables {
    const TText& Res;
    const TText& Caption;
    const TText& Data;
};

enum class NameTable { Res, Caption, Data };

// A run of consecutive entries. Both games keep most names in the same order but at different
// numbers: each game kind moves the run by gameShift and lengthens it by gameExtra. Without a
// fallback an item is looked up as a format (a missing entry shows the table's marker); with one,
// a missing entry shows the fallback.
struct NameRange {
    NameRange(NameTable table, int first, int count = 1, int gameShift = 0, int gameExtra = 0,
              std::optional<std::string_view> fallback = std::nullopt)
        : table(table),
          first(first),
          count(count),
          gameShift(gameShift),
          gameExtra(gameExtra),
          fallback(fallback) {}

    NameTable table = NameTable::Data;
    int first = 0;
    int count = 1;
    int gameShift = 0;
    int gameExtra = 0;
    std::optional<std::string_view> fallback;
};

// What a fill puts into its control: items of a selection list, rows of a list view (the name as
// caption and one empty column), or the control's hint.
enum class NameListKind { Items, Rows, Hint };

// One control's names, emptied and filled each time the editor window is shown.
struct NameListFill {
    std::string control;
    NameListKind kind = NameListKind::Items;
    std::vector<NameRange> ranges;
};

// The texts of a fill for the game kind (0 UFO: Enemy Unknown, 1 X-COM: Terror from the Deep).
std::vector<std::string> NameListItems(const NameListFill& fill, const NameTables& tables,
                                       int gameKind);

}  // namespace vorlan
