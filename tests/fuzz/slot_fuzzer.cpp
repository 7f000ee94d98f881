// libFuzzer target: one input is a whole slot of either game plus a few edits. The slot is
// written to a folder, loaded, edited through the same core operations the tabs call, and saved.
// Besides "no crash" under ASan and UBSan it checks what a player relies on: no file grows,
// shrinks, appears or disappears, and a save changes only bytes the edited data owns.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "bases/base_dat.h"
#include "bases/base_dat_layout.h"
#include "bases/base_edit.h"
#include "globals/funding.h"
#include "globals/global_files.h"
#include "slot_input.h"
#include "steps/file_table.h"
#include "text/dialogs.h"
#include "text/text_table.h"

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

std::optional<std::string> ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
