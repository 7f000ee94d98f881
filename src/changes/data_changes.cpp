/*
 * Compares two loaded game data sets field by field and turns each difference into a DataChange,
 * then renders changes as text in the loaded language. CompareData runs one compare step per tab,
 * and each step hands before and after values to the shared Comparer, which appends to one vector,
 * so the call order is the output order. Names are kept as ChangeName references into the Res,
 * Caption or Data tables plus plain text. They are resolved only later by NameText, so comparing
 * needs no loaded language, and TextsOf and ChangeLine build the shown texts from a finished
 * DataChange.
 */
#include "changes/data_changes.h"

#include <array>
#include <utility>

#include "bases/base_list.h"
#include "bases/base_stores.h"
#include "changes/change_scope.h"
#include "globals/funding.h"
#include "research/research_edit.h"
#include "research/research_files.h"
#include "research/ufopaedia.h"
#include "session/session.h"
#include "text/text_table.h"

namespace vorlan {

namespace {

// ResTable entries the tabs use for yes and no, and for a record without a base.
constexpr int kResYesText = 4;
constexpr int kResNoText = 5;
constexpr int kResNoBaseText = 2;

// The caption of the facility a layout code places: the empty square, codes 0..15, and the
// four quarters of a hangar under one name.
ChangeValue Facility(int code) {
    // The empty square is tested first and shows Caption(45). Codes below kHangarTopLeft map to
    // Caption(46 + code), so code 3 gives Caption(49). Every hangar quarter code shares
    // Caption(62). Any other code shows as its bare number, so odd layout values still appear.
    if (code == kEmptyCell) return Named(code, Caption(45));
    if (code >= 0 && code < kHangarTopLeft) return Named(code, Caption(46 + code));
    if (code >= kHangarTopLeft && code <= kHangarBottomRight) return Named(code, Caption(62));
    return Number(code);
}

// "C4": the column letter and the row number of a layout square.
std::string SquareName(int cell) {
    // The remainder gives the column and the quotient the row, counted from 1. With a side of 6,
    // cell 20 gives 'A' + 2 = 'C' and row 20 / 6 + 1 = 4, so "C4".
    return std::string(1, static_cast<char>('A' + cell % kBaseGridSide)) +
           std::to_string(cell / kBaseGridSide + 1);
}

// Compares the values that belong to no record: record -1 and empty paths. Each part of the date
// is its own field.
void CompareGlobals(Comparer& c) {
    const ChangeScope scope{kTabMisc, -1, {}, "", ""};
    const TSpielDaten& b = c.before;
    const TSpielDaten& a = c.after;
    c.Field(scope, Caption(17), "saveName", TextValue(b.SaveName), TextValue(a.SaveName));
    c.Field(scope, Caption(18), "money", Number(b.Money), Number(a.Money));
    const std::array<std::pair<const char*, std::int32_t TSpielWerte::*>, 7> parts = {{
        {"date.year", &TSpielWerte::Year},
        {"date.month", &TSpielWerte::Month},
        {"date.day", &TSpielWerte::Day},
        {"date.weekday", &TSpielWerte::Weekday},
        {"date.hour", &TSpielWerte::Hour},
        {"date.minute", &TSpielWerte::Minute},
        {"date.second", &TSpielWerte::Second},
    }};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Not a structured binding: clang 14, which builds the fuzzers, cannot capture one in a
        // lambda.
        const char* key = parts[i].first;
        // A pointer to the date member, so one lambda reads the same part from both data sets.
        std::int32_t TSpielWerte::*member = parts[i].second;
        const auto value = [&](const TSpielDaten& data) {
            const int number = data.*member;
            // The month and the weekday are chosen from the game's lists of names.
            if (member == &TSpielWerte::Month && number >= 0 && number < kMonths)
                return Named(number, Data(number));
            // Values outside the name lists fall through to a plain number, so a corrupt month or
            // weekday is still reported.
            if (member == &TSpielWerte::Weekday && number >= 0 && number < 7)
                return Named(number, Data(12 + number));
            return Number(number);
        };
        // The caption index is kResChangeDateFirst plus the array position, so the order of
        // `parts` must match the Res entries: year, month, day, weekday, hour, minute, second.
        c.Field(scope, Res(kResChangeDateFirst + static_cast<int>(i)), key, value(b), value(a));
    }
}

void CompareFunding(Comparer& c) {
    // Moves the pact texts per game kind: game 0 uses Data entries 441 and 442, game 1 uses 461
    // and 462.
    const int shift = 20 * c.game;
    for (int country = 0; country < kCountries; ++country) {
        const auto k = static_cast<std::size_t>(country);
        const ChangeScope scope{kTabGelder, country, Caption(152 + country), "funding", "funding"};
        // The tab offers X-Com or the aliens; the mood of a country with X-Com is the game's.
        const auto pact = [shift](std::int16_t value) {
            // Any value other than kPactWithAliens maps to number 0, so differing non-alien values
            // all show as X-Com.
            const bool aliens = value == kPactWithAliens;
            return Named(aliens ? 1 : 0, Data((aliens ? 442 : 441) + shift));
        };
        c.Field(scope, Caption(151), Key("pact", country), pact(c.before.Pact[k]),
                pact(c.after.Pact[k]));
        // The field name of each month is the month's Data entry, the same list the date's month
        // uses.
        for (int month = 0; month < kMonths; ++month) {
            const auto m = static_cast<std::size_t>(month);
            // The tab shows and takes dollars; the files keep thousands.
            c.Field(scope, Data(month), Key("funding", country, month),
                    Number(std::int64_t{c.before.Funding[k][m]} * 1000),
                    Number(std::int64_t{c.after.Funding[k][m]} * 1000));
        }
    }
}

void CompareLayout(Comparer& c, const ChangeScope& scope, const TBasisTeil& b,
                   const TBasisTeil& a) {
    for (int cell = 0; cell < kBaseCells; ++cell) {
        const auto k = static_cast<std::size_t>(cell);
        // The square's name fills the %s of the kResChangeSquare format.
        const ChangeName square = Res(kResChangeSquare, SquareName(cell));
        // Two fields per square: the facility code, and its build days under the part Caption(81).
        c.Field(scope, square, Key("layout", cell), Facility(b.layout[k]), Facility(a.layout[k]));
        c.Field(scope, square, Caption(81), Key("buildDays", cell), Number(b.buildDays[k]),
                Number(a.buildDays[k]));
    }
}

// Walks the stores rows in the game's display order. A row without a stores entry is a staff row,
// held in staff1 or staff2 rather than in the stores array.
void CompareStores(Comparer& c, const ChangeScope& scope, const TBasisTeil& b,
                   const TBasisTeil& a) {
    for (int row = 0; row < StoresRowCount(c.game); ++row) {
        const ChangeName item = Data(StoresRowNameEntry(c.game, row));
        const int entry = StoresEntryOfRow(c.game, row);
        if (entry < 0) {
            // Only the row equal to StaffRow(game, 0) reads staff1; any other entry-less row reads
            // staff2.
            const int which = row == StaffRow(c.game, 0) ? 0 : 1;
            const auto staff = [which](const TBasisTeil& base) {
                return Number(which == 0 ? base.staff1 : base.staff2);
            };
            c.Field(scope, item, Key("staff", which), staff(b), staff(a));
            continue;
        }
        const auto k = static_cast<std::size_t>(entry);
        c.Field(scope, item, Key("stores", entry), Number(b.stores[k]), Number(a.stores[k]));
    }
}

// Walks every base slot, skipping slots whose bases are equal on both sides.
void CompareBases(Comparer& c) {
    for (int slot = 0; slot < kBaseSlots; ++slot) {
        const TBasisTeil* b = c.before.Bases.Find(slot);
        const TBasisTeil* a = c.after.Bases.Find(slot);
        if (b != nullptr && a != nullptr && *b == *a) continue;
        const std::string path = "bases[" + std::to_string(slot) + "]";
        // The record is named after the new base's name, else the old one's, else empty. The path
        // is empty on the side without the base.
        const ChangeScope scope{kTabBase, slot,
                                Text(a != nullptr ? a->name
                                     : b          ? b->name
                                                  : ""),
                                b ? path : "", a ? path : ""};
        // Presence deals with a base that exists on one side only; the fields below read from both
        // b and a.
        if (!c.Presence(scope, b != nullptr, a != nullptr)) continue;
        c.Field(scope, Caption(63), "name", TextValue(b->name), TextValue(a->name));
        CompareLayout(c, scope, *b, *a);
        CompareStores(c, scope, *b, *a);
    }
}

// Rows map to topic indices through TopicOfRow, so the changes follow the research tab's listing
// order, with the topic as the record.
void CompareTopics(Comparer& c) {
    for (int row = 0; row < ListedTopicRows(c.game); ++row) {
        const int topic = TopicOfRow(row, c.game);
        const auto k = static_cast<std::size_t>(topic);
        const ChangeScope scope{kTabResearch, topic, Data(TopicNameEntry(topic, c.game)),
                                "research", "research"};
        c.Field(scope, Caption(219), Key("researched", topic), Flag(c.before.Researched[k]),
                Flag(c.after.Researched[k]));
        c.Field(scope, Caption(220), Key("researchable", topic), Flag(c.before.Researchable[k]),
                Flag(c.after.Researchable[k]));
    }
}

// A base's research projects, under the research tab at the topic's row.
void CompareProjects(Comparer& c) {
    // Only bases present on both sides whose project arrays differ are compared. Every listed
    // topic is checked, and the base name becomes the part, so one topic row can carry changes
    // from several bases.
    for (int slot = 0; slot < kBaseSlots; ++slot) {
        const TBasisTeil* b = c.before.Bases.Find(slot);
        const TBasisTeil* a = c.after.Bases.Find(slot);
        if (b == nullptr || a == nullptr ||
            (b->projectCounts == a->projectCounts && b->projectValues == a->projectValues))
            continue;
        const std::string path = "bases[" + std::to_string(slot) + "]";
        for (int row = 0; row < ListedTopicRows(c.game); ++row) {
            const int topic = TopicOfRow(row, c.game);
            const auto k = static_cast<std::size_t>(topic);
            const ChangeScope scope{kTabResearch, topic, Data(TopicNameEntry(topic, c.game)), path,
                                    path};
            c.Field(scope, Caption(223), Text(a->name), Key("projectCounts", topic),
                    Number(b->projectCounts[k]), Number(a->projectCounts[k]));
            c.Field(scope, Caption(224), Text(a->name), Key("projectValues", topic),
                    Number(b->projectValues[k]), Number(a->projectValues[k]));
        }
    }
}

// Compares one bool array of TSpielWerte through a member pointer. `count`, not Size, bounds the
// loop, so only the entries the game uses are read. nameEntry gets the index and the game kind.
template <std::size_t Size>
void CompareFlags(Comparer& c, const ChangeScope& scope,
                  const std::array<bool, Size> TSpielWerte::*flags, const char* key, int count,
                  int (*nameEntry)(int, int)) {
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        c.Field(scope, Data(nameEntry(i, c.game)), Key(key, i), Flag((c.before.*flags)[k]),
                Flag((c.after.*flags)[k]));
    }
}

void CompareUnlocks(Comparer& c) {
    // The lambdas capture nothing, so they convert to the function pointer CompareFlags takes and
    // ignore the game argument.
    CompareFlags(c, {kTabResearch, -1, Caption(229), "", ""}, &TSpielWerte::ProductionUnlocked,
                 "production", ProductionItems(c.game),
                 [](int item, int) { return ProductionNameEntry(item); });
    CompareFlags(c, {kTabResearch, -1, Caption(230), "", ""}, &TSpielWerte::FacilityUnlocked,
                 "facilities", kFacilityKinds,
                 [](int kind, int) { return FacilityNameEntry(kind); });
}

// Each category is its own record, captioned Caption(202 + category). Its entries are a contiguous
// run of the shared UfopaediaUnlocked array, starting at UfopaediaStart with
// UfopaediaCategoryEntries items.
void CompareUfopaedia(Comparer& c) {
    for (int category = 0; category < kUfopaediaCategories; ++category) {
        const int first = UfopaediaStart(category, c.game);
        const ChangeScope scope{kTabUfopadie, category, Caption(202 + category), "", ""};
        for (int entry = first; entry < first + UfopaediaCategoryEntries(category, c.game);
             ++entry) {
            const auto k = static_cast<std::size_t>(entry);
            c.Field(scope, Data(UfopaediaNameEntry(entry, c.game)), Key("ufopaedia", entry),
                    Flag(c.before.UfopaediaUnlocked[k]), Flag(c.after.UfopaediaUnlocked[k]));
        }
    }
}

}  // namespace

// 1 or 0 as the compared number, shown as the Res yes or no text.
ChangeValue Flag(bool value) {
    return Named(value ? 1 : 0, Res(value ? kResYesText : kResNoText));
}

// The location stays the compared number; only the shown name is the base's name, or the no-base
// text when the slot holds no base.
ChangeValue BaseAt(const TSpielDaten& data, int location) {
    const int slot = BaseSlotOfLocation(data, static_cast<std::uint8_t>(location));
    if (const TBasisTeil* base = data.Bases.Find(slot)) return Named(location, Text(base->name));
    return Named(location, Res(kResNoBaseText));
}

std::vector<DataChange> CompareData(const TSpielDaten& before, const TSpielDaten& after,
                                    int gameKind) {
    std::vector<DataChange> changes;
    Comparer c{before, after, gameKind, changes};
    // In the order of the tabs.
    CompareGlobals(c);
    CompareBases(c);
    CompareSoldiers(c);
    CompareCrafts(c);
    CompareTopics(c);
    CompareProjects(c);
    CompareUnlocks(c);
    CompareFunding(c);
    CompareAliens(c);
    CompareTransfers(c);
    CompareUfopaedia(c);
    return changes;
}

std::string NameText(const NameTables& tables, const ChangeName& name) {
    // A negative number means no table entry: the text alone is the name.
    if (name.number < 0) return name.text;
    const TText& table = name.table == NameTable::Res       ? tables.Res
                         : name.table == NameTable::Caption ? tables.Caption
                                                            : tables.Data;
    // The entry is a format filled with `argument`; the plain text is appended after it.
    std::string text = GetTextFmt(table, name.number, name.argument);
    // A caption such as " &Name: " becomes "Name" after its marks and the surrounding spaces and
    // colons are removed.
    if (name.table == NameTable::Caption) {
        // Captions carry access-key marks ("&&" for one ampersand) and the colon of a label.
        text = ShownCaption(text);
        while (!text.empty() && (text.back() == ' ' || text.back() == ':')) text.pop_back();
        while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    }
    return text + name.text;
}

std::string ValueText(const NameTables& tables, const ChangeValue& value) {
    // An empty name shows the number in decimal.
    return value.name.Empty() ? std::to_string(value.number) : NameText(tables, value.name);
}

ChangeTexts TextsOf(const NameTables& tables, const DataChange& change) {
    ChangeTexts texts;
    texts.tab = NameText(tables, Caption(4 + change.tab));
    texts.record = NameText(tables, change.recordName);
    // An added or removed record gets only the tab, the record and the added or removed text as
    // the new value; field and before stay empty.
    if (change.kind != ChangeKind::Changed) {
        texts.after = GetTextFmt(
            tables.Res, change.kind == ChangeKind::Added ? kResChangeAdded : kResChangeRemoved);
        return texts;
    }
    texts.field = NameText(tables, change.field);
    // The part follows in parentheses, as in "Stärke (Anfang)".
    if (!change.part.Empty()) texts.field += " (" + NameText(tables, change.part) + ")";
    texts.before = ValueText(tables, change.before);
    texts.after = ValueText(tables, change.after);
    return texts;
}

std::string ChangeLine(const NameTables& tables, const DataChange& change) {
    const ChangeTexts t = TextsOf(tables, change);
    // A change without a record, such as those of the globals, drops the record and its comma:
    // "Tab: field: old -> new".
    std::string line = t.tab + (t.record.empty() ? "" : ", " + t.record) + ": ";
    return line + (change.kind == ChangeKind::Changed ? t.field + ": " + t.before + " -> " + t.after
                                                      : t.after);
}

}  // namespace vorlan
