// libFuzzer target: one input is a whole slot of either game plus a few edits. The slot is
// written to a folder, loaded, edited through the same core operations the tabs call, and saved.
// Besides "no crash" under ASan and UBSan it checks what a player relies on: no file grows,
// shrinks, appears or disappears, and a save changes only bytes the edited data owns.
// An input whose first edit byte has bit 1 set is a sequence of operations across the tabs
// instead, with saves, saves that fail before or while writing, and reloads among them: no
// operation may break a tie between the files that held at the load nor run again a transfer the
// file holds at 0 hours unless it typed its hours, a reload gives back what the last save wrote,
// and a second save writes nothing. The edits themselves are those of slot_operations.h, which the
// deterministic sweep (slot_sweep.cpp) goes through one by one.

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bases/base_dat.h"
#include "bases/base_dat_layout.h"
#include "globals/funding.h"
#include "globals/global_files.h"
#include "slot_input.h"
#include "slot_operations.h"
#include "steps/file_table.h"
#include "text/text_table.h"

namespace {

namespace fs = std::filesystem;
using namespace vorlan;

void Fail(const char* what, const char* file, std::int64_t offset) {
    std::fprintf(stderr, "invariant broken: %s in %s at %lld\n", what, file,
                 static_cast<long long>(offset));
    std::abort();
}

// The edit bytes, read round and round.
class Steer : public fuzz::Choices {
  public:
    explicit Steer(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    int Next() { return bytes_.empty() ? 0 : bytes_[at_++ % bytes_.size()]; }
    int Of(int count) override { return Next() % count; }
    bool Chance() override { return (Next() & 1) != 0; }
    std::string Text(std::size_t most) override {
        std::string text(static_cast<std::size_t>(Next()) % (most + 1), ' ');
        for (char& c : text) c = static_cast<char>(Next());
        return text;
    }
    std::string Typed() override {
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
    std::uint32_t Random() override { return static_cast<std::uint32_t>(Next() * 257); }

  private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_ = 0;
};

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

void CheckHolds(const std::string& broken, int operation) {
    if (broken.empty()) return;
    std::fprintf(stderr, "operation %d: %s\n", operation, broken.c_str());
    std::abort();
}

void RunSequence(Session& session, Steer& steer, const fs::path& folder, const TextTables& tables,
                 int gameKind) {
    const int operations = 1 + steer.Next() % 24;
    for (int i = 0; i < operations; ++i) {
        const int operation = steer.Of(26);
        fuzz::EditMade edit;
        if (operation < fuzz::kEditOperations) {
            edit = fuzz::MakeEdit(session, steer, operation);
        } else if (operation < 24) {
            session.SaveAllFiles();
        } else if (operation < 25) {
            FailedSave(session, folder, steer);
        } else {
            session.LoadAllFiles();
        }
        CheckHolds(fuzz::BrokenTie(session), operation);
        CheckHolds(fuzz::ArrivedTransferRunAgain(session, edit), operation);
    }
    if (!session.SaveAllFiles()) return;
    const int soldiers = session.CurrentData.Soldiers.Count();
    const std::string saved = fuzz::LinkedRecords(session, soldiers);
    const auto files = fuzz::ReadSlot(folder);
    session.SaveAllFiles();
    if (fuzz::ReadSlot(folder) != files) Fail("a second save wrote", "the slot", -1);

    fuzz::SilentDialogs dialogs;
    Session reloaded(dialogs, kFileSteps);
    reloaded.BindGame(gameKind, tables);
    reloaded.SlotFolder = session.SlotFolder;
    reloaded.SetSessionTabsVisible(true);
    reloaded.LoadAllFiles();
    if (fuzz::LinkedRecords(reloaded, soldiers) != saved) {
        std::fprintf(stderr, "saved:\n%s\nreloaded:\n%s\n", saved.c_str(),
                     fuzz::LinkedRecords(reloaded, soldiers).c_str());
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
    fuzz::SilentDialogs dialogs;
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
    if (edited) fuzz::EditGlobalsAndBases(session, steer);
    session.SaveAllFiles();

    for (int file = 0; file < kGameFileCount; ++file) {
        const char* name = kGameFileNames[static_cast<std::size_t>(file)];
        const auto& before = input.files[static_cast<std::size_t>(file)];
        const auto after = fuzz::ReadWhole(folder / name);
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
