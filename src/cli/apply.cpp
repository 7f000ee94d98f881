/*
 * Applies a JSON patch to a session by merging it into a copy of the session's dump and handing
 * the before and after dumps to each patch section. Merger refuses keys the dump lacks, removals,
 * arrays of another length, anything that moves things between bases, places not in kPatchable,
 * changes of JSON type and integers outside the record field's range. It also records the JSON
 * pointer and path of each value it takes. A single refusal, including one from RefuseBaseEdits,
 * leaves the session untouched. After the sections run, a fresh dump shows which taken values the
 * tabs' rules stored differently.
 */
#include "cli/apply.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include "cli/apply_sections.h"
#include "cli/dump.h"
#include "model/alien_record.h"
#include "model/base_record.h"
#include "model/craft_record.h"
#include "model/soldier_record.h"
#include "model/spiel_daten.h"
#include "session/session.h"

namespace vorlan {

namespace {

// The values a tab edits, by their place in the dump; "[]" stands for any position.
constexpr std::array<std::string_view, 43> kPatchable = {
    "saveName",
    "money",
    "date.year",
    "date.month",
    "date.day",
    "date.weekday",
    "date.hour",
    "date.minute",
    "date.second",
    "funding.pact[]",
    "funding.funding[][]",
    "bases[].name",
    "bases[].layout[]",
    "bases[].buildDays[]",
    "bases[].staff[]",
    "bases[].stores[]",
    "bases[].projectCounts[]",
    "bases[].projectValues[]",
    "soldiers[].name",
    "soldiers[].rank",
    "soldiers[].armour",
    "soldiers[].gender",
    "soldiers[].look",
    "soldiers[].psiTraining",
    "soldiers[].missions",
    "soldiers[].kills",
    "soldiers[].recovery",
    "soldiers[].stats[]",
    "crafts[].type",
    "crafts[].weapons[]",
    "crafts[].ammo[]",
    "crafts[].damage",
    "crafts[].fuel",
    "crafts[].status",
    "crafts[].stores[]",
    "crafts[].number",
    "aliens[].race",
    "aliens[].rank",
    "research.researched[]",
    "research.researchable[]",
    "production[]",
    "facilities[]",
    "ufopaedia[]",
};

// The numbers a field of the records can hold at all. A number outside is refused rather than
// cut or wrapped into something else; within, the tab's own rules (and clamps) apply.
struct FieldRange {
    // A pattern as kPatchable writes it, with the lowest and highest value its field's type can
    // hold.
    std::string_view pattern;
    std::int64_t low;
    std::int64_t high;
};

// The bounds come from the field's own type, so a std::uint8_t field gives 0..255 and a
// std::int16_t field gives -32768..32767. remove_cvref strips the reference that ElementOf yields.
template <class T>
constexpr FieldRange Holds(std::string_view pattern) {
    using Value = std::remove_cvref_t<T>;
    return {pattern, std::numeric_limits<Value>::min(), std::numeric_limits<Value>::max()};
}
// Indexing an array field yields a reference to one element, which is how nested arrays reach
// their innermost element type.
template <class Array>
using ElementOf = decltype(std::declval<Array&>()[0]);

// A patchable pattern missing from this list, such as saveName or the research flags, gets only
// the type check and no range check.
constexpr std::array<FieldRange, 35> kFieldRanges = {
    Holds<decltype(TSpielDaten::Money)>("money"),
    // UIGLOB.DAT holds the year in two bytes: 70000 would be written as 4464.
    Holds<std::uint16_t>("date.year"),
    Holds<decltype(TSpielDaten::Month)>("date.month"),
    Holds<decltype(TSpielDaten::Day)>("date.day"),
    Holds<decltype(TSpielDaten::Weekday)>("date.weekday"),
    Holds<decltype(TSpielDaten::Hour)>("date.hour"),
    Holds<decltype(TSpielDaten::Minute)>("date.minute"),
    Holds<decltype(TSpielDaten::Second)>("date.second"),
    Holds<ElementOf<decltype(TSpielDaten::Pact)>>("funding.pact[]"),
    Holds<ElementOf<ElementOf<decltype(TSpielDaten::Funding)>>>("funding.funding[][]"),
    Holds<ElementOf<decltype(TBasisTeil::layout)>>("bases[].layout[]"),
    Holds<ElementOf<decltype(TBasisTeil::buildDays)>>("bases[].buildDays[]"),
    Holds<decltype(TBasisTeil::staff1)>("bases[].staff[]"),
    Holds<ElementOf<decltype(TBasisTeil::stores)>>("bases[].stores[]"),
    Holds<ElementOf<decltype(TBasisTeil::projectCounts)>>("bases[].projectCounts[]"),
    Holds<ElementOf<decltype(TBasisTeil::projectValues)>>("bases[].projectValues[]"),
    Holds<decltype(TSoldatTeil::rank)>("soldiers[].rank"),
    Holds<decltype(TSoldatTeil::armour)>("soldiers[].armour"),
    Holds<decltype(TSoldatTeil::gender)>("soldiers[].gender"),
    Holds<decltype(TSoldatTeil::look)>("soldiers[].look"),
    Holds<decltype(TSoldatTeil::psiTraining)>("soldiers[].psiTraining"),
    Holds<decltype(TSoldatTeil::missions)>("soldiers[].missions"),
    Holds<decltype(TSoldatTeil::kills)>("soldiers[].kills"),
    Holds<decltype(TSoldatTeil::recovery)>("soldiers[].recovery"),
    Holds<ElementOf<decltype(TSoldatTeil::stats)>>("soldiers[].stats[]"),
    Holds<decltype(TCraftTeil::type)>("crafts[].type"),
    Holds<decltype(TCraftTeil::weapon1)>("crafts[].weapons[]"),
    Holds<decltype(TCraftTeil::ammo1)>("crafts[].ammo[]"),
    Holds<decltype(TCraftTeil::damage)>("crafts[].damage"),
    Holds<decltype(TCraftTeil::fuel)>("crafts[].fuel"),
    Holds<decltype(TCraftTeil::status)>("crafts[].status"),
    Holds<ElementOf<decltype(TCraftTeil::stores)>>("crafts[].stores[]"),
    Holds<decltype(TCraftTeil::craftNumber)>("crafts[].number"),
    Holds<decltype(TAlienTeil::race)>("aliens[].race"),
    Holds<decltype(TAlienTeil::rank)>("aliens[].rank"),
};

// The field's range when the number lies outside it.
std::optional<FieldRange> OutsideField(const Json& value, const std::string& pattern) {
    // Values that are not integers are not range-checked here. For an unsigned JSON value only the
    // high bound can be crossed, while signed values are checked on both sides. For example, 300
    // for a uint8 field returns 0..255, and so does -1 for the same field.
    if (!value.is_number_integer()) return std::nullopt;
    for (const FieldRange& range : kFieldRanges) {
        if (range.pattern != pattern) continue;
        const bool inside =
            value.is_number_unsigned()
                ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(range.high)
                : value.get<std::int64_t>() >= range.low && value.get<std::int64_t>() <= range.high;
        if (!inside) return range;
    }
    return std::nullopt;
}

// What moves a soldier, craft, alien or goods between bases; only the editor's tabs do that,
// where the transfer it needs is made alongside.
constexpr std::array<std::string_view, 4> kMoving = {"soldiers[].base", "crafts[].homeBase",
                                                     "aliens[].location", "transfers"};

// Compares whole patterns only, so "bases[].name" does not match "bases[]".
bool Listed(std::span<const std::string_view> list, const std::string& pattern) {
    return std::find(list.begin(), list.end(), pattern) != list.end();
}

// Any place inside a transfer counts as moving, in addition to the four patterns listed.
bool IsMoving(const std::string& pattern) {
    return Listed(kMoving, pattern) || pattern.starts_with("transfers[]");
}

// Whether a changed value keeps the dump's JSON type: texts, truth values and whole numbers.
bool SameType(const Json& value, const Json& held) {
    // Any integer may replace any integer, signed or not, but a fraction in place of an integer is
    // refused. Other values must keep the exact JSON type.
    if (held.is_number_integer()) return value.is_number_integer();
    return value.type() == held.type();
}

std::string Joined(const std::string& path, const std::string& key) {
    // Top-level keys get no leading dot, so "money" stays "money" and a key under "bases" becomes
    // "bases.name".
    return path.empty() ? key : path + "." + key;
}

// A position given as an object key: decimal digits only.
std::optional<std::size_t> Position(const std::string& key, std::size_t size) {
    // Accepts at most 9 digits, so stoul never overflows, and a position must lie below the
    // array's size. Leading zeros are allowed: "02" reaches position 2.
    if (key.empty() || key.size() > 9 ||
        !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const auto position = static_cast<std::size_t>(std::stoul(key));
    if (position >= size) return std::nullopt;
    return position;
}

// Merges the patch into `target` (a copy of the dump), refusing what may not change. `path` names
// the place for messages, `pattern` the same with "[]" for positions.
class Merger {
  public:
    // Refusals are written straight into the caller's outcome.
    PatchOutcome& outcome;
    // The pointer and the message path of each value taken, which ApplyPatch compares with the
    // dump after the sections have run.
    std::vector<std::pair<Json::json_pointer, std::string>> changed;

    void Merge(const Json& patch, Json& target, const std::string& path, const std::string& pattern,
               const Json::json_pointer& at) {
        // An object patched into an object requires each key to exist already. Null removes
        // nothing: it is refused unless the value is already null.
        if (patch.is_object() && target.is_object()) {
            for (const auto& [key, value] : patch.items()) {
                const std::string place = Joined(path, key);
                if (!target.contains(key)) {
                    Refuse(place, "no such key");
                } else if (value.is_null() && !target[key].is_null()) {
                    Refuse(place, "cannot be removed");
                } else {
                    Merge(value, target[key], place, Joined(pattern, key), at / key);
                }
            }
        } else if (patch.is_object() && target.is_array()) {
            // An object patched into an array edits only the positions named by its keys. For
            // example, {"2": 5} changes just element 2.
            for (const auto& [key, value] : patch.items()) {
                const auto position = Position(key, target.size());
                if (!position) {
                    Refuse(path + "[" + key + "]", "no such position");
                    continue;
                }
                MergeAt(value, target, *position, path, pattern, at);
            }
        } else if (patch.is_array() && target.is_array()) {
            // An array patched into an array must match its length and is merged element by
            // element.
            if (patch.size() != target.size()) {
                Refuse(path, "has " + std::to_string(target.size()) + " entries, not " +
                                 std::to_string(patch.size()));
                return;
            }
            for (std::size_t i = 0; i < patch.size(); ++i)
                MergeAt(patch[i], target, i, path, pattern, at);
        } else if (patch != target) {
            MergeValue(patch, target, path, pattern, at);
        }
    }

  private:
    void MergeAt(const Json& patch, Json& target, std::size_t i, const std::string& path,
                 const std::string& pattern, const Json::json_pointer& at) {
        // Keeps the message path, the pattern and the pointer in step: "bases[1]", "bases[]" and
        // "/bases/1".
        Merge(patch, target[i], path + "[" + std::to_string(i) + "]", pattern + "[]",
              at / std::to_string(i));
    }

    void MergeValue(const Json& patch, Json& target, const std::string& path,
                    const std::string& pattern, const Json::json_pointer& at) {
        // The checks run in this order, so moving things is reported before "cannot be changed",
        // and a wrong type before a range.
        if (IsMoving(pattern)) {
            Refuse(path, "moves things between bases; only the editor does that");
        } else if (!Listed(kPatchable, pattern)) {
            Refuse(path, "cannot be changed");
        } else if (!SameType(patch, target)) {
            Refuse(path, std::string("must be ") +
                             (target.is_number_integer() ? "a whole number" : target.type_name()));
        } else if (const auto range = OutsideField(patch, pattern)) {
            Refuse(path, "must be between " + std::to_string(range->low) + " and " +
                             std::to_string(range->high) + " (" + patch.dump() +
                             " does not fit the field)");
        } else {
            // The value is written into the copy of the dump; the session itself is only touched
            // later, by the sections.
            target = patch;
            changed.emplace_back(at, path);
        }
    }

    void Refuse(const std::string& path, const std::string& why) {
        // A refusal at the root, with an empty path, is reported as "the patch".
        outcome.refused.push_back((path.empty() ? "the patch" : path) + ": " + why);
    }
};

}  // namespace

bool Patchable(const std::string& path) {
    // The place's pattern: each position becomes "[]".
    std::string pattern;
    // Each '[' is kept and everything up to the next ']' is skipped, so "bases[3].stores[12]"
    // becomes "bases[].stores[]".
    for (std::size_t i = 0; i < path.size(); ++i) {
        pattern += path[i];
        if (path[i] != '[') continue;
        while (i + 1 < path.size() && path[i + 1] != ']') ++i;
    }
    return Listed(kPatchable, pattern);
}

PatchOutcome ApplyPatch(Session& session, const Json& patch) {
    PatchOutcome outcome;
    // The dump is taken before the shape check, and it serves both as the merge target's source
    // and as the sections' "before".
    const Json before = DumpSession(session);
    if (!patch.is_object()) {
        outcome.refused.emplace_back("the patch: must be a JSON object");
        return outcome;
    }
    Json after = before;
    Merger merger{outcome, {}};
    merger.Merge(patch, after, "", "", Json::json_pointer());
    // Base edits are judged only when the merge itself refused nothing.
    if (outcome.refused.empty()) RefuseBaseEdits(session, before, after, outcome.refused);
    // Either every change is applied or none is. A patch that changes nothing leaves the session
    // as it was and outcome.changed false.
    if (!outcome.refused.empty() || merger.changed.empty()) return outcome;
    // Each section reads the before and after dumps and writes its part into the session.
    for (const PatchSection section : kPatchSections) section(session, before, after);
    outcome.changed = true;
    // The tabs' rules may take a value otherwise than given (a clamp, a value a box cannot
    // show); say which, so that a script learns what the save now holds.
    const Json result = DumpSession(session);
    // Only the places the patch changed are compared, by the JSON pointers the merge recorded.
    for (const auto& [at, path] : merger.changed) {
        if (result.at(at) != after.at(at)) {
            outcome.adjusted.push_back(path + ": " + after.at(at).dump() + " taken as " +
                                       result.at(at).dump());
        }
    }
    return outcome;
}

}  // namespace vorlan
