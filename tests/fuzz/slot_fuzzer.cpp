// libFuzzer target: one input is a whole slot of either game plus a few edits. The slot is
// written to a folder, loaded, edited through the same core operations the tabs call, and saved.
// Besides "no crash" under ASan and UBSan it checks what a player relies on: no file grows,
// shrinks, appears or disappears, and a save changes only bytes the edited data owns.
// An input whose first edit byte has bit 1 set is a sequence of operations across the tabs
// instead, with saves, saves that fail before or while writing, and reloads among them: no
// operation may break a tie between the files that held at the load, a reload gives back what the
// last save wrote, and a second save writes nothing.

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "bases/base_dat.h"
#include "bases/base_dat_layout.h"
#include "bases/base_edit.h"
#include "bases/base_list.h"
#include "containment/alien_file.h"
#include "craft/craft_edit.h"
#include "globals/funding.h"
#include "globals/global_files.h"
#include "links/link_table.h"
#include "research/research_edit.h"
#include "session/link_guard.h"
#include "slot_input.h"
#include "soldiers/soldier_edit.h"
#include "steps/file_table.h"
#include "text/dialogs.h"
#include "text/text_table.h"
#include "transfers/transfer_edit.h"

namespace {

namespace fs = std::filesystem;
using namespace vorlan;

class SilentDialogs : public Dialogs {
  public:
    void Message(const std::string&) override {}
    Answer Box(const std::string&, const std::string&, Buttons, Icon) override {
        return Answer::Ok;
    }
    std::string BrowseForFolder(const std::string&, const std::string&) override { return {}; }
    std::string OpenFileName(const std::string&, const std::string&) override { return {}; }
    std::string SaveFileName(const std::string&, const std::string&) override { return {}; }
    // After a save that failed on the disk the files are not what the session knows: the next
    // save goes on anyway.
    int Ask(const std::string&, const std::string&, const std::vector<std::string>&) override {
        return 1;
    }
};

void Fail(const char* what, const char* file, std::int64_t offset) {
    std::fprintf(stderr, "invariant broken: %s in %s at %lld\n", what, file,
                 static_cast<long long>(offset));
    std::abort();
}

// The edit bytes, read round and round.
class Steer {
  public:
    explicit Steer(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    int Next() { return bytes_.empty() ? 0 : bytes_[at_++ % bytes_.size()]; }
    std::string Text(std::size_t most) {
        std::string text(static_cast<std::size_t>(Next()) % (most + 1), ' ');
        for (char& c : text) c = static_cast<char>(Next());
        return text;
    }
    // A number as typed, sometimes out of range or no number at all.
    std::string Typed() {
        switch (Next() % 4) {
            case 0:
                return std::to_string(Next() - 128);
            case 1:
                return std::to_string(std::int64_t{Next()} * 16777259 - 2147483000);
            case 2:
                return Text(12);
            default:
                return std::to_string(Next() * 1000 + Next());
        }
    }

  private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_ = 0;
};

void Edit(Session& session, Steer& steer) {
    const int which = steer.Next();
    if (which & 1) VOk(session, steer.Typed());
    if (which & 2) NOk(session, steer.Text(40));
    if (which & 4) {
        ZOk(session, {steer.Typed(), steer.Typed(), steer.Typed(), steer.Typed(), steer.Typed(),
                      steer.Next() % 9 - 1, steer.Next() % 14 - 1});
    }
    if (which & 8) {
        FundingInput rows;
        for (FundingRowInput& row : rows) row = {steer.Typed(), steer.Next() % 3};
        GOk(session, steer.Next() % 13, rows);
    }
    if (which & 16) {
        const int slot = steer.Next() % 8;
        PlaceFacilityAt(session, slot, steer.Next() % 40 - 2, steer.Next() % 24 - 2, steer.Typed());
        if (steer.Next() & 1) FinishBase(session, slot);
    }
    if (which & 32) RenameBase(session, steer.Next() % 8, steer.Text(20));
    if (which & 64) {
        CopyToBaseOfItem(session, steer.Next() % 8, steer.Next() % 10 - 1,
                         steer.Next() & 1 ? BaseCopy::Stores : BaseCopy::Layout);
    }
    if (which & 128) RestoreBase(session, steer.Next() % 8);
}

std::optional<std::string> ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A number within 0..count-1 for a list of count records; -1 and count now and then, as a stale
// selection would give.
int Pick(Steer& steer, int count) {
    return steer.Next() % (count + 2) - 1;
}

// The base item the tabs' base boxes would offer.
int PickBase(Steer& steer, const Session& session) {
    return steer.Next() % std::max(1, ExistingBaseCount(session.CurrentData));
}

void EditSoldier(Session& session, Steer& steer, int what) {
    TSpielDaten& data = session.CurrentData;
    TSoldatTeil* soldier = data.Soldiers.Find(Pick(steer, data.Soldiers.Count()));
    RandomSource random = [&steer] { return static_cast<std::uint32_t>(steer.Next() * 257); };
    if (what == 2) {
        AddSoldier(session, (steer.Next() & 1) != 0, random);
        return;
    }
    if (soldier == nullptr) return;
    switch (what) {
        case 0: {
            // "Übernehmen" as the tab reads its controls.
            const SoldierBaseView view = ShowSoldierBase(session, *soldier);
            SoldierForm form = SoldierFormOf(*soldier);
            form.baseEditable = view.baseEnabled && view.transferEnabled;
            form.baseItem = view.item.value_or(0);
            form.inTransfer = view.transferChecked;
            bool picked = false;
            if ((steer.Next() & 1) != 0) {
                form.baseItem = PickBase(steer, session);
                form.inTransfer = (steer.Next() & 1) != 0;
                picked = true;
            }
            if (view.baseEnabled && (view.item || picked)) form.homeItem = form.baseItem;
            if ((steer.Next() & 3) == 0) form.rankItem = steer.Next() % kSoldierRankItems;
            const auto slot = BaseSlotOfItem(data, form.baseItem);
            const std::vector<BoardableCraft> crafts =
                slot ? CraftsOfBase(session, data.BaseLoc[static_cast<std::size_t>(*slot)])
                     : std::vector<BoardableCraft>{};
            const int craft = Pick(steer, static_cast<int>(crafts.size()));
            if (craft >= 0 && craft < static_cast<int>(crafts.size()))
                form.craft = crafts[static_cast<std::size_t>(craft)].location;
            else if (craft < 0)
                form.craft = -1;
            AcceptSoldier(session, *soldier, form);
            return;
        }
        case 1:
            MarkSoldierDead(session, *soldier);
            return;
        case 3:
            CopySoldier(session, *soldier, Pick(steer, data.Soldiers.Count()),
                        (steer.Next() & 1) != 0 ? SoldierCopy::Everything : SoldierCopy::Values);
            return;
        default:
            if (CanRestoreSoldier(session, *soldier)) RestoreSoldier(session, *soldier);
            return;
    }
}

void EditCraft(Session& session, Steer& steer, int what) {
    const int k = Pick(steer, session.CurrentData.Crafts.Count());
    if (what == 0) {
        AddCraft(session);
        return;
    }
    if (session.CurrentData.Crafts.Find(k) == nullptr) return;
    switch (what) {
        case 1:
            RemoveCraft(session, k);
            return;
        case 2:
            RestoreCraft(session, k);
            return;
        case 3: {
            CraftChangeInput input = CraftChangeInputOf(session, k);
            if (input.baseEnabled && (steer.Next() & 1) != 0)
                input.baseItem = PickBase(steer, session);
            if (input.transferEnabled) input.inTransfer = (steer.Next() & 1) != 0;
            if ((steer.Next() & 7) == 0) input.typeItem = steer.Next() % 6;
            if ((steer.Next() & 3) == 0) input.fuel = steer.Typed();
            AcceptCraftChange(session, k, input);
            return;
        }
        default:
            FillCraft(session, k);
            return;
    }
}

void EditAlien(Session& session, Steer& steer, int what) {
    const int number = Pick(steer, session.CurrentData.Aliens.Count());
    switch (what) {
        case 0:
            CreateAlien(session);
            return;
        case 1: {
            const std::optional<int> base = (steer.Next() & 1) != 0
                                                ? std::optional<int>(PickBase(steer, session))
                                                : std::nullopt;
            ChangeAlien(session, number, steer.Next() % kAlienRaces, steer.Next() % kAlienRanks,
                        base);
            return;
        }
        case 2:
            RemoveAlien(session, number);
            return;
        default:
            RestoreAlien(session, number);
            return;
    }
}

void EditTransfer(Session& session, Steer& steer, int what) {
    const int number = Pick(steer, session.CurrentData.Transfers.Count());
    switch (what) {
        case 0:
            AddTransfer(session);
            return;
        case 1: {
            const std::string quantity = steer.Typed();
            const std::string hours = steer.Typed();
            TransferChange change;
            change.type = static_cast<TransferTypeItem>(steer.Next() % 3);
            change.quantity = quantity;
            change.hours = hours;
            if ((steer.Next() & 1) != 0) change.originItem = PickBase(steer, session) + 1;
            if ((steer.Next() & 1) != 0) change.destinationItem = PickBase(steer, session);
            ChangeTransfer(session, number, change);
            return;
        }
        case 2:
            RemoveTransfer(session, number);
            return;
        case 3:
            RestoreTransfer(session, number);
            return;
        default:
            AllTransfersInOneHour(session);
            return;
    }
}

void EditResearch(Session& session, Steer& steer) {
    switch (steer.Next() % 3) {
        case 0:
            SetResearchFlags(session, steer.Next() % ListedTopicRows(session.GameKind),
                             (steer.Next() & 1) != 0, (steer.Next() & 1) != 0);
            return;
        case 1:
            ResearchAll(session);
            return;
        default:
            RestoreResearch(session);
            return;
    }
}

// A save the file system refuses: the slot's folder is away while it runs, so no file opens; or
// every write at or past an offset fails, as on a full disk, once some files are written.
void FailedSave(Session& session, const fs::path& folder, Steer& steer) {
    if ((steer.Next() & 1) != 0) {
        const fs::path away = folder.string() + "-away";
        fs::rename(folder, away);
        session.SaveAllFiles();
        fs::rename(away, folder);
        return;
    }
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limit = old;
    limit.rlim_cur = static_cast<rlim_t>(steer.Next()) * 64;
    void (*signal)(int) = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    session.SaveAllFiles();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, signal);
}

// What a reload must give back of the linked records: the data as the files hold it, without the
// records a save leaves out of them (removed craft, ended transfers, aliens no record holds).
// Soldiers count up to `soldiers`: the first record that holds none ends the list, and what lies
// after it is neither read nor written; a soldier added into that record lets a reload read on
// into records the file held all along.
std::string LinkedRecords(const Session& session, int soldiers) {
    const TSpielDaten& data = session.CurrentData;
    std::ostringstream out;
    if (session.FileOk[kSoldierDat]) {
        for (const auto& s : data.Soldiers.Records())
            if (s->number < soldiers)
                out << "S" << s->number << ' ' << int{s->base} << ' ' << s->craft << ' ' << s->rank
                    << '\n';
    }
    if (session.FileOk[kCraftDat]) {
        for (const auto& c : data.Crafts.Records())
            if (c->type != kCraftRemoved) out << "C" << c->homeBase << ' ' << int{c->type} << '\n';
    }
    if (session.FileOk[kAstoreDat]) {
        for (const auto& a : data.Aliens.Records())
            if (a->race != 0)
                out << "A" << a->record << ' ' << int{a->race} << ' ' << int{a->rank} << ' '
                    << int{a->location} << '\n';
    }
    if (session.FileOk[kTransferDat]) {
        std::multiset<std::string> live;
        for (const auto& t : data.Transfers.Records()) {
            if (t->hours == 0 && !t->zeroInFile) continue;
            std::ostringstream one;
            one << "T" << int{t->origin} << ' ' << int{t->destination} << ' ' << int{t->hours}
                << ' ' << int{t->kind} << ' ' << int{t->quantity} << ' ' << t->reference;
            live.insert(one.str());
        }
        for (const std::string& t : live) out << t << '\n';
    }
    return out.str();
}

void CheckLinksHold(const Session& session, int operation) {
    const std::vector<BrokenLink> broken = LinksBrokenByEdits(session);
    if (broken.empty()) return;
    std::fprintf(stderr, "operation %d broke a tie: %s\n", operation,
                 BrokenLinkText(*session.ResTable, session.CurrentData, broken.front()).c_str());
    std::abort();
}

std::array<std::optional<std::string>, kGameFileCount> ReadSlot(const fs::path& folder) {
    std::array<std::optional<std::string>, kGameFileCount> files;
    for (int file = 0; file < kGameFileCount; ++file)
        files[static_cast<std::size_t>(file)] =
            ReadWhole(folder / kGameFileNames[static_cast<std::size_t>(file)]);
    return files;
}

void RunSequence(Session& session, Steer& steer, const fs::path& folder, const TextTables& tables,
                 int gameKind) {
    const int operations = 1 + steer.Next() % 24;
    for (int i = 0; i < operations; ++i) {
        const int operation = steer.Next() % 26;
        if (operation < 5) {
            EditSoldier(session, steer, operation);
        } else if (operation < 10) {
            EditCraft(session, steer, operation - 5);
        } else if (operation < 14) {
            EditAlien(session, steer, operation - 10);
        } else if (operation < 19) {
            EditTransfer(session, steer, operation - 14);
        } else if (operation < 21) {
            EditResearch(session, steer);
        } else if (operation < 22) {
            Edit(session, steer);
        } else if (operation < 24) {
            session.SaveAllFiles();
        } else if (operation < 25) {
            FailedSave(session, folder, steer);
        } else {
            session.LoadAllFiles();
        }
        CheckLinksHold(session, operation);
    }
    if (!session.SaveAllFiles()) return;
    const int soldiers = session.CurrentData.Soldiers.Count();
    const std::string saved = LinkedRecords(session, soldiers);
    const auto files = ReadSlot(folder);
    session.SaveAllFiles();
    if (ReadSlot(folder) != files) Fail("a second save wrote", "the slot", -1);

    SilentDialogs dialogs;
    Session reloaded(dialogs, kFileSteps);
    reloaded.BindGame(gameKind, tables);
    reloaded.SlotFolder = session.SlotFolder;
    reloaded.SetSessionTabsVisible(true);
    reloaded.LoadAllFiles();
    if (LinkedRecords(reloaded, soldiers) != saved) {
        std::fprintf(stderr, "saved:\n%s\nreloaded:\n%s\n", saved.c_str(),
                     LinkedRecords(reloaded, soldiers).c_str());
        Fail("a reload differs from the saved data", "the slot", -1);
    }
}

// Byte ranges [begin, end) of a file the save may change, written down apart from the layout
// tables of the global files so a wrong table shows; BASE.DAT's come from its layout.
bool Owned(int file, int gameKind, std::int64_t offset) {
    switch (file) {
        case kSaveInfoDat:
            return offset >= 2 && offset < 38;
        case kLiglobDat:
            return offset < 4;
        case kUiglobDat:
            return offset >= 22 && offset < 24;
        case kIglobDat:
            return offset < 22 && offset % 4 < 2;
        case kDiplomDat: {
            const std::int64_t within = offset % kDiplomRecordSize;
            if (offset >= kCountries * kDiplomRecordSize) return false;
            return (within >= 2 && within < 28) || (within >= 30 && within < 32);
        }
        case kBaseDat: {
            const std::int64_t record = kBaseDatNeeds[gameKind == 0 ? 0 : 1] / 8;
            const std::int64_t within = offset % record;
            if (offset >= 8 * record) return false;
            for (const ByteRange& range : BaseDatOwnedRanges(gameKind)) {
                if (within >= range.begin && within < range.end) return true;
            }
            return false;
        }
        default:
            return false;
    }
}

// A folder of its own per fuzzing process, removed when the process ends.
class FuzzFolder {
  public:
    FuzzFolder() {
        char pattern[] = "/tmp/vorlan-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made == nullptr) std::abort();
        root_ = made;
    }
    ~FuzzFolder() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    fs::path Slot() const { return root_ / "GAME_1"; }

  private:
    fs::path root_;
};

fs::path SlotFolder() {
    static const FuzzFolder folder;
    return folder.Slot();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::SlotInput input = fuzz::Unpack({data, size});
    const fs::path folder = SlotFolder();
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (int file = 0; file < kGameFileCount; ++file) {
        const auto& bytes = input.files[static_cast<std::size_t>(file)];
        if (!bytes) continue;
        std::ofstream(folder / kGameFileNames[static_cast<std::size_t>(file)], std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes->data()),
                   static_cast<std::streamsize>(bytes->size()));
    }

    static const TextTables tables;
    SilentDialogs dialogs;
    Session session(dialogs, kFileSteps);
    session.BackupBeforeSave = false;
    session.BindGame(input.gameKind, tables);
    session.SlotFolder = folder.string() + "/";
    session.SetSessionTabsVisible(true);
    session.LoadAllFiles();
    Steer steer(input.edits);
    if (!input.edits.empty() && (input.edits[0] & 2) != 0) {
        steer.Next();
        RunSequence(session, steer, folder, tables, input.gameKind);
        return 0;
    }
    const bool edited = !input.edits.empty() && (input.edits[0] & 1) != 0;
    if (edited) Edit(session, steer);
    session.SaveAllFiles();

    for (int file = 0; file < kGameFileCount; ++file) {
        const char* name = kGameFileNames[static_cast<std::size_t>(file)];
        const auto& before = input.files[static_cast<std::size_t>(file)];
        const auto after = ReadWhole(folder / name);
        if (before.has_value() != after.has_value()) Fail("file made or removed", name, -1);
        if (!before) continue;
        if (after->size() != before->size()) Fail("length changed", name, -1);
        for (std::size_t i = 0; i < before->size(); ++i) {
            if (static_cast<std::uint8_t>((*after)[i]) == (*before)[i]) continue;
            const auto offset = static_cast<std::int64_t>(i);
            if (!edited) Fail("byte written by a save without edits", name, offset);
            if (!Owned(file, input.gameKind, offset)) Fail("byte not owned written", name, offset);
        }
    }
    return 0;
}
