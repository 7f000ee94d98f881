/*
 * Configures a research list's header so column 0 takes the spare width and every later column
 * fits its contents, then keeps the whole list at least as wide as the summed design widths plus
 * the vertical scroll bar.
 */
#include "research/research_columns.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTreeWidget>
#include <numeric>

namespace vorlan {

void FitColumns(QTreeWidget& list, std::span<const int> designWidths) {
    QHeaderView& header = *list.header();
    // Stretching the last section is turned off so that column 0 alone absorbs the spare width.
    header.setStretchLastSection(false);
    header.setMinimumSectionSize(40);
    header.setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < static_cast<int>(designWidths.size()); ++column) {
        header.setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    const int design = std::accumulate(designWidths.begin(), designWidths.end(), 0);
    list.setMinimumWidth(design + list.verticalScrollBar()->sizeHint().width() + 4);
}

}  // namespace vorlan
