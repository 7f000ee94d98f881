#pragma once

#include <string>
#include <string_view>

namespace vorlan {

class TText;

// One fixed text of the editor window that the caption table can replace. The control is found by
// its designer name: a label, button, check box, group box, menu item, tab sheet or the window
// itself; with a column, the header of that column of a list view.
struct CaptionRow {
    CaptionRow(int index, std::string_view control, int column = -1)
        : index(index), control(control), column(column) {}
    static CaptionRow Numbered(int index, std::string_view control, int number,
                               std::string_view numberedDefault) {
        CaptionRow row(index, control);
        row.number = number;
        row.numberedDefault = numberedDefault;
        return row;
    }

    int index = 0;
    std::string_view control;
    int column = -1;
    // A numbered row takes its entry as a format filled with this number, and falls back to
    // numberedDefault rather than to the control's present text.
    int number = 0;
    std::string_view numberedDefault;
};

// The text a control gets: the table's entry, or the control's present text when the table has
// no entry or an empty one, so a text set by an earlier showing stays.
std::string CaptionText(const TText& table, const CaptionRow& row, std::string_view present);

}  // namespace vorlan
