#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bases/base_file.h"
#include "bases/base_grid.h"

namespace vorlan {

class Session;

// The edits of the bases tab and its panels on base `slot` of the current data. Each one that
// changes data sets Modified; the tab only reads its controls, calls one of these and redraws.

// Whether all eight base records are there, which every display of base names needs; else
// reports the inner fault (ErrorTable 5 with the text of ErrorTable 20).
bool CheckBaseRecords(Session& session);

// A left click on the grid: list entry `entry` placed at `cell` with the days typed in the
// build-days field (0 when no number). Nothing happens on a slot without a base or where the
// 2 x 2 facility does not fit. Returns whether the layout changed.
bool PlaceFacilityAt(Session& session, int slot, int cell, int entry, std::string_view daysText);

// Whether the grid of base `slot` takes clicks: only where the slot holds a base.
bool LayoutEditable(const Session& session, int slot);

// A whole wanted layout with its build days clicked onto base `slot` (see PlaceLayout); the caller
// has made sure that LayoutEditable holds and RefusedSquares names nothing. Returns whether the
// layout changed.
bool PlaceLayoutAt(Session& session, int slot, const WantedLayout& wanted);

// "Alles Fertig".
void FinishBase(Session& session, int slot);

// The game keeps 15 characters and a terminator; the name panel leaves one character spare as the
// games' own rename screens do.
inline constexpr std::size_t kBaseNameEditLength = 14;

// "Übernehmen" of the name panel: the name as typed, an empty one included, cut to the length
// the panel's edit holds.
void RenameBase(Session& session, int slot, const std::string& name);

// "Übernehmen" of the stores panel: the panel's rows go into the base.
void TakeOverStores(Session& session, int slot, const std::vector<int>& rows);

// "Originalwerte": name, layout with build days, stores and staff of the slot as last loaded or
// saved. The project data stays, and Modified too.
void RestoreBase(Session& session, int slot);

// The texts the base files report with, from the session's tables.
BaseFileTexts BaseFileTextsOf(const Session& session);

// "Laden" into base `slot`. Loading counts as a change even with no box checked. Returns whether
// the file was loaded; the caller then shows the base anew and reports with ReportBaseLoaded.
bool LoadBaseFileInto(Session& session, int slot, const std::string& path,
                      const BaseFileChoice& choice);

// The two copies to another base: the base behind item `item` of a base box gets the stores and
// staff (Stores) or the whole layout with its build days (Layout) of base `slot`, as they are
// stored. The target may be the base itself. Reports the copy, or that there is no target.
enum class BaseCopy { Stores, Layout };
void CopyToBaseOfItem(Session& session, int slot, int item, BaseCopy what);

}  // namespace vorlan
