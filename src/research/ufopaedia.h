#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/spiel_daten.h"

namespace vorlan {

class Session;

inline constexpr int kUfopaediaCategories = 9;

// The first entry of category k (0..8); k = 9 gives the number of entries.
int UfopaediaStart(int category, int gameKind);
int UfopaediaCategoryEntries(int category, int gameKind);
// The DataTable entry naming UFOpaedia entry `entry`: the names follow one another in entry order.
constexpr int UfopaediaNameEntry(int entry, int gameKind) {
    return 214 + 6 * gameKind + entry;
}

// The text a button shows for its caption: "&&" is one ampersand, a single one only marks the
// access key. The panel's heading shows the category button's caption that way.
std::string ShownCaption(std::string_view caption);

// The checks of the category's entries as the data set holds them.
std::vector<bool> UfopaediaChecks(const TSpielDaten& data, int category, int gameKind);
// A category button: the category becomes the open one.
void OpenUfopaediaCategory(Session& session, int category);
// "OK": the checks go into the entries of the open category. Sets Modified.
void AcceptUfopaediaChecks(Session& session, const std::vector<bool>& checks);
// "Gesamte UFOpädie freischalten": every entry unlocked at once, whatever the panel does next.
// Sets Modified when that changes anything, so the change is never lost unasked.
void UnlockWholeUfopaedia(Session& session);

}  // namespace vorlan
