#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/spiel_daten.h"
#include "text/name_list.h"

namespace vorlan {

// A name as the editor window shows it, resolved in whichever language file is loaded: an entry
// of one of its tables (used as a format with `argument`), followed by `text`. Without an entry,
// `text` alone (a soldier's or a base's own name, Windows-1252).
struct ChangeName {
    NameTable table = NameTable::Res;
    int number = -1;
    std::string argument;
    std::string text;

    bool Empty() const { return number < 0 && text.empty(); }
    bool operator==(const ChangeName&) const = default;
};

std::string NameText(const NameTables& tables, const ChangeName& name);

enum class ChangeKind { Changed, Added, Removed };

// A value as the tab shows it: the name of a rank, a facility or a truth value where the tab
// shows a name, else the number (or, for names, the text).
struct ChangeValue {
    std::int64_t number = 0;
    ChangeName name;
    // A text field (a name): its text is the value. Otherwise the number is, and a name taken
    // from elsewhere in the data (a base's name) only shows it.
    bool isText = false;

    bool operator==(const ChangeValue&) const = default;
    bool SameValue(const ChangeValue& other) const {
        return isText ? name.text == other.name.text : number == other.number;
    }
};

std::string ValueText(const NameTables& tables, const ChangeValue& value);

// One difference between two data sets. A record that is in only one of them is one change of
// kind Added or Removed without field and values.
struct DataChange {
    int tab = 0;  // SessionTab
    // What the tab's SelectRecord takes to show the record; -1 for none.
    int record = -1;
    ChangeName recordName;
    ChangeName field;
    // What of the field: the initial value or the gain of a soldier's value, the build days of a
    // square, the base of a research project.
    ChangeName part;
    ChangeKind kind = ChangeKind::Changed;
    ChangeValue before, after;
    // Where vorlan-cli dump prints the value, in the dump of each data set
    // ("soldiers[3].stats[4]"); empty where that data set does not hold it.
    std::string path, afterPath;

    bool operator==(const DataChange&) const = default;
};

// Every field a tab edits in which `after` differs from `before`, in the tabs' order and within
// a tab by record. Equal data give none. `gameKind` picks the names and the entries in use.
std::vector<DataChange> CompareData(const TSpielDaten& before, const TSpielDaten& after,
                                    int gameKind);

// The texts of a change in the loaded language, Windows-1252: the tab's caption, the record,
// the field and both values (for an added or removed record, "hinzugefügt" or "entfernt" as the
// new value).
struct ChangeTexts {
    std::string tab, record, field, before, after;
};
ChangeTexts TextsOf(const NameTables& tables, const DataChange& change);
// The change as one line: "Soldaten, Hans: Stärke (Anfang): 30 -> 40".
std::string ChangeLine(const NameTables& tables, const DataChange& change);

// ResTable entries of the comparison's own names.
inline constexpr int kResChangeAdded = 223;
inline constexpr int kResChangeRemoved = 224;
// The parts of the date: year, month, day, weekday, hour, minute, second.
inline constexpr int kResChangeDateFirst = 225;
// A square of a base layout, its column letter and row number as %s ("C4").
inline constexpr int kResChangeSquare = 232;
inline constexpr int kResChangeGender = 233;
inline constexpr int kResChangeLook = 234;
inline constexpr int kResChangeCraftNumber = 235;

}  // namespace vorlan
