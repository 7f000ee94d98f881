#pragma once

#include <span>

class QTreeWidget;

namespace vorlan {

// The list views of the research tab: the first column takes the room left, every other one is
// as wide as its header or its widest text (a caption from the language file may be longer than
// the design's), and the list is never narrower than the design's widths.
void FitColumns(QTreeWidget& list, std::span<const int> designWidths);

}  // namespace vorlan
