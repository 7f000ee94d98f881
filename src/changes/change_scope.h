#pragma once

#include <string>
#include <vector>

#include "changes/data_changes.h"

namespace vorlan {

// The pieces the comparison of each tab is built from.

inline ChangeName Res(int number, std::string argument = {}) {
    return {NameTable::Res, number, std::move(argument), {}};
}
inline ChangeName Caption(int number) {
    return {NameTable::Caption, number, {}, {}};
}
inline ChangeName Data(int number, std::string text = {}) {
    return {NameTable::Data, number, {}, std::move(text)};
}
inline ChangeName Text(std::string text) {
    return {NameTable::Res, -1, {}, std::move(text)};
}
inline ChangeValue Number(std::int64_t number) {
    return {number, {}};
}
inline ChangeValue Named(std::int64_t number, ChangeName name) {
    return {number, std::move(name)};
}
inline ChangeValue TextValue(std::string text) {
    return {0, Text(std::move(text)), true};
}

// Yes or no, as the tabs' ResTable names them.
ChangeValue Flag(bool value);
// A base by its LOC.DAT record, named as the data set names it.
ChangeValue BaseAt(const TSpielDaten& data, int location);

// A value's place within its record as the dump names it ("fuel", "stats[4]", "funding[3][11]"),
// spelled out only for a value that differs.
struct Key {
    Key(const char* name) : name(name) {}  // NOLINT(google-explicit-constructor)
    Key(const char* name, int index) : name(name), index(index) {}
    Key(const char* name, int index, int second) : name(name), index(index), second(second) {}

    std::string Spelled() const {
        std::string key = name;
        if (index >= 0) key += "[" + std::to_string(index) + "]";
        if (second >= 0) key += "[" + std::to_string(second) + "]";
        return key;
    }

    const char* name;
    int index = -1;
    int second = -1;
};

// The record the next fields belong to: its tab, what the tab selects for it, its name and where
// the dump of each data set prints it.
struct ChangeScope {
    int tab = 0;
    int record = -1;
    ChangeName name;
    std::string path, afterPath;
};

// Collects the changes of two data sets.
struct Comparer {
    const TSpielDaten& before;
    const TSpielDaten& after;
    int game = 0;
    std::vector<DataChange>& changes;

    void Field(const ChangeScope& scope, const ChangeName& field, const Key& key,
               const ChangeValue& was, const ChangeValue& is) {
        Field(scope, field, {}, key, was, is);
    }
    void Field(const ChangeScope& scope, const ChangeName& field, const ChangeName& part,
               const Key& key, const ChangeValue& was, const ChangeValue& is) {
        if (was.SameValue(is)) return;
        const std::string spelled = key.Spelled();
        changes.push_back({scope.tab, scope.record, scope.name, field, part, ChangeKind::Changed,
                           was, is, Joined(scope.path, spelled), Joined(scope.afterPath, spelled)});
    }
    // A record in only one of the data sets is one change; true when both hold it.
    bool Presence(const ChangeScope& scope, bool inBefore, bool inAfter) {
        if (inBefore == inAfter) return inBefore;
        changes.push_back({scope.tab,
                           scope.record,
                           scope.name,
                           {},
                           {},
                           inAfter ? ChangeKind::Added : ChangeKind::Removed,
                           {},
                           {},
                           scope.path,
                           scope.afterPath});
        return false;
    }

  private:
    static std::string Joined(const std::string& path, const std::string& key) {
        if (path.empty()) return key;
        return key.starts_with('[') ? path + key : path + "." + key;
    }
};

// The comparisons of the record lists, in changes_lists.cpp.
void CompareSoldiers(Comparer& c);
void CompareCrafts(Comparer& c);
void CompareAliens(Comparer& c);
void CompareTransfers(Comparer& c);

}  // namespace vorlan
