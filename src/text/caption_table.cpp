#include "text/caption_table.h"

#include "text/text_format.h"
#include "text/text_table.h"

namespace vorlan {

std::string CaptionText(const TText& table, const CaptionRow& row, std::string_view present) {
    const std::string_view fallback = row.number > 0 ? row.numberedDefault : present;
    std::string text = GetTextOr(table, row.index, fallback);
    // The language file keeps a blank line for each unused index, and a blank line translated by
    // mistake must not leave a button without its text.
    if (text.empty()) text = fallback;
    if (row.number > 0) return FormatText(text, {static_cast<std::int64_t>(row.number)});
    return text;
}

}  // namespace vorlan
