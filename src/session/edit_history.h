#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "model/spiel_daten.h"

namespace vorlan {

// One data set as the history keeps it: the plain values and, per list, its records. A list that
// equals the same list of the state before is shared with it, so a step costs about what it
// changed, not a whole data set.
struct DataSetCopy {
    template <class Record>
    using Records = std::shared_ptr<const std::vector<Record>>;

    TSpielWerte values;
    Records<TBasisTeil> bases;
    Records<TSoldatTeil> soldiers;
    Records<TAlienTeil> aliens;
    Records<TCraftTeil> crafts;
    Records<TTransTeil> transfers;
    // Each list's capacity, in the order above: some files decide their own.
    std::array<int, 5> capacities{};

    bool operator==(const DataSetCopy& other) const;
};

// Copies `data`, all but the UFOpaedia category on show; lists equal to those of `previous` share
// its records.
DataSetCopy TakeCopy(const TSpielDaten& data, const DataSetCopy* previous = nullptr);
// data := the copy, record for record, numbers and transfer ids as they were; the UFOpaedia
// category on show stays. Nothing is shown.
void PutBack(const DataSetCopy& copy, TSpielDaten& data);

// The undo history of a session. It holds the session's data as it stood before each step and
// after it: both data sets, because an action may put a stand-in into OriginalData (a transfer
// or a craft made) to keep the two lists aligned by position, and an undo must take that away
// with the record it stands for. One step per action: an action that changed nothing records
// nothing, and the actions taken while a panel is open can be joined into one step.
class EditHistory {
  public:
    static constexpr int kDefaultLimit = 100;
    static constexpr int kNoStep = -1;

    explicit EditHistory(int limit = kDefaultLimit);

    // A fresh history whose present state is the data given: after a load, a save, a restore
    // and "&Zurück". Nothing to undo or redo.
    void Reset(const TSpielDaten& current, const TSpielDaten& original);

    // The step `name` left the data as given. Recorded only when the data differs from the
    // present state; it drops what could be redone, and the oldest step once more than the limit
    // are held. With `join` the data replaces the last step's result instead, under that step's
    // name; a join that brings the data back to the state before that step takes the step away.
    // Returns whether the history changed.
    bool Record(int name, const TSpielDaten& current, const TSpielDaten& original, bool join);

    // Whether the data differs from the present state: an edit no step was recorded for.
    bool Differs(const TSpielDaten& current, const TSpielDaten& original) const;

    bool CanUndo() const { return present_ > 0; }
    bool CanRedo() const { return present_ + 1 < states_.size(); }
    // The name of the step an undo or a redo would take back or do again; kNoStep for none.
    int UndoName() const;
    int RedoName() const;
    // Puts the data as it stood before the last step, or after the next one, back into the data
    // sets; false, changing nothing, when there is no such step.
    bool Undo(TSpielDaten& current, TSpielDaten& original);
    bool Redo(TSpielDaten& current, TSpielDaten& original);

    // The steps that can be undone.
    int UndoSteps() const { return static_cast<int>(present_); }
    int Limit() const { return limit_; }
    // The bytes the history holds, each shared list counted once.
    std::size_t MemoryBytes() const;

  private:
    struct State {
        // The step that led to this state; kNoStep for the first.
        int name = kNoStep;
        DataSetCopy current;
        DataSetCopy original;
    };
    State Take(int name, const TSpielDaten& current, const TSpielDaten& original,
               const State* previous) const;
    void PutState(const State& state, TSpielDaten& current, TSpielDaten& original) const;

    int limit_;
    std::deque<State> states_;
    // The state the data sets are in.
    std::size_t present_ = 0;
};

}  // namespace vorlan
