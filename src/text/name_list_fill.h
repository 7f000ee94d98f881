#pragma once

#include <span>

#include "text/name_list.h"

class QWidget;

namespace vorlan {

// Empties each fill's control (a selection list also loses its text and selection, a list view
// all rows) and fills it anew. A fill whose control does not exist is passed over.
void FillNameLists(QWidget& window, std::span<const NameListFill> fills, const NameTables& tables,
                   int gameKind);

}  // namespace vorlan
