/*
 * Keeps undo and redo as a deque of states, each holding copies of both data sets. Take builds a
 * state whose unchanged lists share storage with the state before it, so comparisons and memory
 * stay cheap. Record pushes or joins states, Undo and Redo move present_ and write the state at it
 * back through PutBack. Reset must run after each load or save so that the first state matches the
 * data.
 */
#include "session/edit_history.h"

#include <set>
#include <string>
#include <utility>

namespace vorlan {

namespace {

template <class Record, class Traits>
DataSetCopy::Records<Record> CopyList(const RecordList<Record, Traits>& list,
                                      const DataSetCopy::Records<Record>* previous) {
    // Records() yields pointers, so each record is copied by value here.
    std::vector<Record> records;
    records.reserve(list.Records().size());
    for (const auto& record : list.Records()) records.push_back(*record);
    // Reuses the previous list when its contents are equal, which keeps equal lists as one shared
    // vector and lets SameRecords match them by pointer.
    if (previous != nullptr && *previous != nullptr && **previous == records) return *previous;
    return std::make_shared<const std::vector<Record>>(std::move(records));
}

template <class Record, class Traits>
void PutList(const DataSetCopy::Records<Record>& records, int capacity,
             RecordList<Record, Traits>& list) {
    // The capacity is set back once the records are in.
    list.Clear();
    // The copy came from this list within its capacity; none is needed while putting it back.
    list.SetCapacity(0);
    for (const Record& saved : *records) {
        Record* record = nullptr;
        if constexpr (Traits::kNamed) {
            // Named lists are appended by name, then the whole saved record overwrites the new
            // one, so numbers and ids come back as they were.
            record = list.Append(saved.name);
        } else {
            record = list.Append();
        }
        if (record != nullptr) *record = saved;
    }
    list.SetCapacity(capacity);
}

template <class Record>
bool SameRecords(const DataSetCopy::Records<Record>& a, const DataSetCopy::Records<Record>& b) {
    // Equal pointers, including two empty ones, count as the same. Otherwise both must exist and
    // hold equal records.
    return a == b || (a != nullptr && b != nullptr && *a == *b);
}

// What a record holds beyond its own size: a name longer than fits into the string itself.
template <class Record>
std::size_t HeapBytes(const Record& record) {
    if constexpr (requires { record.name; }) {
        // Holds the capacity of an empty string, the most it can hold without the heap. It is
        // computed once.
        static const std::size_t inPlace = std::string().capacity();
        return record.name.capacity() > inPlace ? record.name.capacity() + 1 : 0;
    } else {
        return 0;
    }
}

template <class Record>
std::size_t ListBytes(const DataSetCopy::Records<Record>& records, std::set<const void*>& counted) {
    // A list already counted through another state, or a missing one, adds nothing.
    if (records == nullptr || !counted.insert(records.get()).second) return 0;
    std::size_t bytes = sizeof(std::vector<Record>) + records->capacity() * sizeof(Record);
    for (const Record& record : *records) bytes += HeapBytes(record);
    return bytes;
}

std::size_t CopyBytes(const DataSetCopy& copy, std::set<const void*>& counted) {
    return copy.values.SaveName.capacity() + ListBytes(copy.bases, counted) +
           ListBytes(copy.soldiers, counted) + ListBytes(copy.aliens, counted) +
           ListBytes(copy.crafts, counted) + ListBytes(copy.transfers, counted);
}

}  // namespace

bool DataSetCopy::operator==(const DataSetCopy& other) const {
    return values == other.values && capacities == other.capacities &&
           SameRecords(bases, other.bases) && SameRecords(soldiers, other.soldiers) &&
           SameRecords(aliens, other.aliens) && SameRecords(crafts, other.crafts) &&
           SameRecords(transfers, other.transfers);
}

DataSetCopy TakeCopy(const TSpielDaten& data, const DataSetCopy* previous) {
    DataSetCopy copy;
    // The whole TSpielWerte part is copied by slicing. The lists are copied below.
    copy.values = data;
    // The UFOpaedia category on show is where the user looks, not game data: opening one is no
    // step, and an undo leaves it as it is (PutBack).
    copy.values.UfopaediaSection = 0;
    copy.bases = CopyList(data.Bases, previous != nullptr ? &previous->bases : nullptr);
    copy.soldiers = CopyList(data.Soldiers, previous != nullptr ? &previous->soldiers : nullptr);
    copy.aliens = CopyList(data.Aliens, previous != nullptr ? &previous->aliens : nullptr);
    copy.crafts = CopyList(data.Crafts, previous != nullptr ? &previous->crafts : nullptr);
    copy.transfers = CopyList(data.Transfers, previous != nullptr ? &previous->transfers : nullptr);
    copy.capacities = {data.Bases.Capacity(), data.Soldiers.Capacity(), data.Aliens.Capacity(),
                       data.Crafts.Capacity(), data.Transfers.Capacity()};
    return copy;
}

void PutBack(const DataSetCopy& copy, TSpielDaten& data) {
    // Keeps the section on show across the assignment, since the copy always holds 0 there.
    const std::uint8_t section = data.UfopaediaSection;
    static_cast<TSpielWerte&>(data) = copy.values;
    data.UfopaediaSection = section;
    PutList(copy.bases, copy.capacities[0], data.Bases);
    PutList(copy.soldiers, copy.capacities[1], data.Soldiers);
    PutList(copy.aliens, copy.capacities[2], data.Aliens);
    PutList(copy.crafts, copy.capacities[3], data.Crafts);
    PutList(copy.transfers, copy.capacities[4], data.Transfers);
}

// A limit below 1 becomes 1. The default state makes states_[present_] valid before the first
// Reset.
EditHistory::EditHistory(int limit) : limit_(limit < 1 ? 1 : limit) {
    states_.emplace_back();
}

EditHistory::State EditHistory::Take(int name, const TSpielDaten& current,
                                     const TSpielDaten& original, const State* previous) const {
    State state;
    state.name = name;
    state.current = TakeCopy(current, previous != nullptr ? &previous->current : nullptr);
    // OriginalData changes seldom: most steps share all of it with the step before.
    state.original = TakeCopy(original, previous != nullptr ? &previous->original : nullptr);
    return state;
}

void EditHistory::PutState(const State& state, TSpielDaten& current, TSpielDaten& original) const {
    PutBack(state.current, current);
    PutBack(state.original, original);
}

void EditHistory::Reset(const TSpielDaten& current, const TSpielDaten& original) {
    states_.clear();
    states_.push_back(Take(kNoStep, current, original, nullptr));
    present_ = 0;
}

bool EditHistory::Differs(const TSpielDaten& current, const TSpielDaten& original) const {
    const State& present = states_[present_];
    // Copying with the present state as previous makes unchanged lists share its pointers, so most
    // lists compare without reading records.
    return !(TakeCopy(current, &present.current) == present.current &&
             TakeCopy(original, &present.original) == present.original);
}

bool EditHistory::Record(int name, const TSpielDaten& current, const TSpielDaten& original,
                         bool join) {
    // A join needs a step to replace and nothing to redo, so the present state is the last one in
    // the deque.
    if (join && CanUndo() && !CanRedo()) {
        const State& before = states_[present_ - 1];
        // The copy shares with the state before the step, so a join that undoes the edits compares
        // equal to it. The present step's name is kept and `name` is ignored.
        State joined = Take(states_[present_].name, current, original, &before);
        if (joined.current == before.current && joined.original == before.original) {
            states_.pop_back();
            --present_;
        } else {
            states_[present_] = std::move(joined);
        }
        // A join always reports a change.
        return true;
    }
    if (!Differs(current, original)) return false;
    // A new step drops every state after the present one: what could be redone.
    states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(present_) + 1, states_.end());
    states_.push_back(Take(name, current, original, &states_[present_]));
    ++present_;
    // With limit 100, the 101st step makes present_ 101, so one state is dropped from the front.
    // At most limit steps plus the state before them stay.
    while (present_ > static_cast<std::size_t>(limit_)) {
        states_.pop_front();
        --present_;
    }
    return true;
}

int EditHistory::UndoName() const {
    return CanUndo() ? states_[present_].name : kNoStep;
}

int EditHistory::RedoName() const {
    return CanRedo() ? states_[present_ + 1].name : kNoStep;
}

bool EditHistory::Undo(TSpielDaten& current, TSpielDaten& original) {
    if (!CanUndo()) return false;
    // States hold the data after each step, so the state one back is the data before the undone
    // step.
    --present_;
    PutState(states_[present_], current, original);
    return true;
}

bool EditHistory::Redo(TSpielDaten& current, TSpielDaten& original) {
    if (!CanRedo()) return false;
    ++present_;
    PutState(states_[present_], current, original);
    return true;
}

std::size_t EditHistory::MemoryBytes() const {
    // One set for all states, so a list shared by several states is counted once.
    std::set<const void*> counted;
    std::size_t bytes = 0;
    for (const State& state : states_) {
        bytes +=
            sizeof(State) + CopyBytes(state.current, counted) + CopyBytes(state.original, counted);
    }
    return bytes;
}

}  // namespace vorlan
