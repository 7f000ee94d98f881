#include "text/caption_table.h"

#include "text/text_format.h"
#include "text/text_table.h"

namespace vorlan {

std::string CaptionText(const TText& table, const CaptionRow& row, std::string_view present) {
    if (row.number > 0) {
        return FormatText(GetTextOr(table, row.index, row.numberedDefault),
                          {static_cast<std::int64_t>(row.number)});
    }
    return GetTextOr(table, row.index, present);
}

}  // namespace vorlan
