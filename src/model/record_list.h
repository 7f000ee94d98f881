#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/alien_record.h"
#include "model/base_record.h"
#include "model/craft_record.h"
#include "model/soldier_record.h"
#include "model/transfer_record.h"
#include "text/dialogs.h"
#include "text/text_format.h"
#include "text/text_table.h"

namespace vorlan {

// Where a list reports full lists, failed allocations and incomplete copies. A list without a
// bound port stays silent, which only tests of plain bookkeeping rely on.
struct ListMessages {
    Dialogs* dialogs = nullptr;
    const TText* errors = nullptr;
};

// Copies what a record holds, never its number (that is its place in its own list). A record
// kind that copies in parts (bases) brings an overload of its own.
template <class Record>
void CopyRecordFields(Record& target, const Record& source) {
    const auto number = target.number;
    target = source;
    target.number = number;
}

// One list of game records. Records are owned one by one, so a pointer to a record stays valid
// while other records come and go; it dies with Remove, Clear or Assign of its own list. Records
// of other lists never hold such a pointer: they name a record by a stable id of its own.
// Traits give the default capacity (0 = none), whether records carry a name, which operations the
// list has, and the ErrorTable numbers of the nouns its boxes use. Record carries `number` (and
// `name` for named lists); CopyRecordFields(target, source) copies its fields for Assign and
// CopyRecord.
template <class Record, class Traits>
class RecordList {
  public:
    RecordList() = default;
    RecordList(const RecordList&) = delete;
    RecordList& operator=(const RecordList&) = delete;

    void BindMessages(const ListMessages* messages) { messages_ = messages; }

    // Some files decide their own capacity (ASTORE.DAT holds 50 or 300 records).
    int Capacity() const { return capacity_; }
    void SetCapacity(int capacity) { capacity_ = capacity; }

    std::int32_t Count() const { return static_cast<std::int32_t>(records_.size()); }
    Record* First() const { return records_.empty() ? nullptr : records_.front().get(); }
    Record* Last() const { return records_.empty() ? nullptr : records_.back().get(); }
    std::span<const std::unique_ptr<Record>> Records() const { return records_; }

    // A new record with empty fields and number = count, or nullptr after the full-list or the
    // allocation box.
    Record* Append() requires(!Traits::kNamed) { return AppendRecord(); }
    Record* Append(std::string_view name) requires(Traits::kNamed) {
        Record* record = AppendRecord();
        if (record != nullptr) record->name = std::string(name);
        return record;
    }

    // The record at that position, counted from the first; nullptr outside 0 .. count-1.
    Record* Find(std::int32_t number) const {
        if (number < 0 || number >= Count()) return nullptr;
        return records_[static_cast<std::size_t>(number)].get();
    }

    // Drops the record at that position and gives the new count, or -1 for a position outside
    // the list. The other records keep their numbers until Renumber.
    std::int32_t Remove(std::int32_t number) requires(Traits::kRemovable) {
        if (number < 0 || number >= Count()) return -1;
        records_.erase(records_.begin() + number);
        return Count();
    }

    void Renumber() requires(Traits::kRenumber) {
        std::int32_t position = 0;
        for (auto& record : records_) record->number = position++;
    }

    void Clear() { records_.clear(); }

    // Copies the fields of source's record `number` into target's record of the same number;
    // false after the copy box with the record noun when either is missing.
    static bool CopyRecord(const RecordList& source, std::int32_t number, RecordList& target) {
        const Record* from = source.Find(number);
        Record* to = target.Find(number);
        if (from == nullptr || to == nullptr) {
            target.ShowCopyBox(Traits::kRecordCopyNoun);
            return false;
        }
        CopyRecordFields(*to, *from);
        return true;
    }

    // Makes this list a copy of source with new records. The base list always gets its fixed
    // number of records, a copy of each that the source has.
    bool Assign(const RecordList& source) {
        if (&source == this) return true;
        Clear();
        capacity_ = source.capacity_;
        const std::int32_t wanted =
            Traits::kAssignCount > 0 ? Traits::kAssignCount : source.Count();
        for (std::int32_t i = 0; i < wanted; ++i) {
            Record* record = nullptr;
            if constexpr (Traits::kNamed) {
                record = Append("0");
            } else {
                record = Append();
            }
            if (record == nullptr) break;
            CopyRecord(source, i, *this);
        }
        if (Count() == wanted) return true;
        ShowCopyBox(Traits::kListCopyNoun);
        return false;
    }

  private:
    Record* AppendRecord() {
        if (capacity_ > 0 && Count() >= capacity_) {
            const std::string argument = std::to_string(capacity_) + " " + Noun(Traits::kFullNoun);
            Show(21, argument, 22, argument);
            return nullptr;
        }
        try {
            auto record = std::make_unique<Record>();
            record->number = Count();
            records_.push_back(std::move(record));
        } catch (const std::bad_alloc&) {
            Show(35, Noun(Traits::kFullNoun), 33, {});
            return nullptr;
        }
        return records_.back().get();
    }

    void ShowCopyBox(int noun) const { Show(36, Noun(noun), 33, {}); }

    std::string Noun(int number) const {
        return messages_ != nullptr && messages_->errors != nullptr
                   ? GetTextFmt(*messages_->errors, number)
                   : std::string();
    }

    void Show(int text, const std::string& textArgument, int title,
              const std::string& titleArgument) const {
        if (messages_ == nullptr || messages_->dialogs == nullptr || messages_->errors == nullptr)
            return;
        const TText& errors = *messages_->errors;
        messages_->dialogs->Box(GetTextFmt(errors, text, textArgument),
                                titleArgument.empty() ? GetTextFmt(errors, title)
                                                      : GetTextFmt(errors, title, titleArgument),
                                Dialogs::Buttons::Ok, Dialogs::Icon::None);
    }

    std::vector<std::unique_ptr<Record>> records_;
    int capacity_ = Traits::kCapacity;
    const ListMessages* messages_ = nullptr;
};

struct SoldatTraits {
    static constexpr int kCapacity = 250;
    static constexpr bool kNamed = true, kRemovable = true, kRenumber = false;
    static constexpr int kAssignCount = 0;
    static constexpr int kFullNoun = 9, kListCopyNoun = 9, kRecordCopyNoun = 27;
};
struct AlienTraits {
    static constexpr int kCapacity = 50;
    static constexpr bool kNamed = false, kRemovable = true, kRenumber = true;
    static constexpr int kAssignCount = 0;
    static constexpr int kFullNoun = 6, kListCopyNoun = 6, kRecordCopyNoun = 28;
};
struct CraftTraits {
    static constexpr int kCapacity = 0;
    static constexpr bool kNamed = false, kRemovable = true, kRenumber = true;
    static constexpr int kAssignCount = 0;
    static constexpr int kFullNoun = 6, kListCopyNoun = 23, kRecordCopyNoun = 24;
};
struct TransTraits {
    static constexpr int kCapacity = 100;
    static constexpr bool kNamed = false, kRemovable = true, kRenumber = true;
    static constexpr int kAssignCount = 0;
    static constexpr int kFullNoun = 8, kListCopyNoun = 29, kRecordCopyNoun = 29;
};
struct BasisTraits {
    static constexpr int kCapacity = 0;
    static constexpr bool kNamed = true, kRemovable = false, kRenumber = false;
    static constexpr int kAssignCount = 8;
    static constexpr int kFullNoun = 31, kListCopyNoun = 31, kRecordCopyNoun = 30;
};

using TSoldat = RecordList<TSoldatTeil, SoldatTraits>;
using TAlien = RecordList<TAlienTeil, AlienTraits>;
using TCraft = RecordList<TCraftTeil, CraftTraits>;
using TTrans = RecordList<TTransTeil, TransTraits>;
using TBasis = RecordList<TBasisTeil, BasisTraits>;

// The transfer a soldier or craft names, or nullptr when the list holds none with that id (none
// was linked, or the transfer has been removed since).
inline TTransTeil* FindTransfer(const TTrans& transfers, TransferId id) {
    if (id == kNoTransfer) return nullptr;
    for (const auto& transfer : transfers.Records()) {
        if (transfer->id == id) return transfer.get();
    }
    return nullptr;
}

}  // namespace vorlan
