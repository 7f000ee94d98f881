/*
 * Turns one fill's ranges into the texts for a single control. Each range picks one of the bound
 * tables and is moved and lengthened by the game kind. Each of its entries is then read either as
 * a format or with the range's fallback. Items come out range by range, and in entry order within
 * a range.
 */
#include "text/name_list.h"

#include "text/text_table.h"

namespace vorlan {
namespace {

// Data is the answer for any value that is neither Res nor Caption, because the switch falls
// through to the return after it.
const TText& TableOf(const NameTables& tables, NameTable which) {
    switch (which) {
        case NameTable::Res:
            return tables.Res;
        case NameTable::Caption:
            return tables.Caption;
        case NameTable::Data:
            break;
    }
    return tables.Data;
}

}  // namespace

std::vector<std::string> NameListItems(const NameListFill& fill, const NameTables& tables,
                                       int gameKind) {
    std::vector<std::string> items;
    for (const NameRange& range : fill.ranges) {
        const TText& table = TableOf(tables, range.table);
        // For example, first 10 with gameShift 3 at gameKind 1 starts at 13, and count 2 with
        // gameExtra 1 gives 3 entries: 13, 14 and 15. A count of zero or less adds nothing.
        const int first = range.first + range.gameShift * gameKind;
        const int count = range.count + range.gameExtra * gameKind;
        for (int i = 0; i < count; ++i) {
            items.push_back(range.fallback ? GetTextOr(table, first + i, *range.fallback)
                                           : GetTextFmt(table, first + i));
        }
    }
    return items;
}

}  // namespace vorlan
