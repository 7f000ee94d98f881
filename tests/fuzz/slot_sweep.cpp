// The deterministic sweep beside the slot fuzzer. On small seed slots of both games (demo slots of
// tools/demo and the slot of tied records the fuzzer is seeded with) it makes every edit the
// fuzzer knows, once for every record the edit can take (a stale -1 and one past the end too) and
// then with each of its other arguments in turn at every value it can take, numbers typed at
// their edges; on the tied slot alone it makes every pair of edits, with every record for each and
// the other arguments at their first values. After every edit the ties must hold and no transfer
// the file holds at 0 hours may run again unless the edit typed its hours; then a save (which
// writes nothing after research edits that the research tab's "Originalwerte" gave back), a
// reload that gives back what was saved, and a second save that writes nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "slot_builder.h"
#include "slot_operations.h"
#include "steps/file_table.h"
#include "temp_dir.h"
#include "text/text_table.h"

namespace vorlan {
namespace {

namespace fs = std::filesystem;

// Numbers typed at the edges of what the fields take, and beyond; text that is no number.
const std::vector<std::string> kTyped = {"0",     "1",          "-1",          "255", "256",
                                         "65535", "2147483647", "-2147483648", "",    "x1"};

// The choices of one run: those set by position, every other one at its first value. A branch
// taken is the first value, so that what depends on it is reached with the others at theirs.
class SetChoices : public fuzz::Choices {
  public:
    explicit SetChoices(std::map<std::size_t, int> set) : set_(std::move(set)) {}

    int Of(int count) override {
        const auto found = set_.find(counts_.size());
        counts_.push_back(count);
        return found == set_.end() ? 0 : found->second % count;
    }
    bool Chance() override { return Of(2) == 0; }
    std::string Typed() override { return kTyped[static_cast<std::size_t>(Of(10))]; }
    std::string Text(std::size_t most) override {
        const std::vector<std::string> texts = {"", "A", std::string(most, 'Z'),
                                                "\xC4\xD6\xDC\xDF\xE9"};
        return texts[static_cast<std::size_t>(Of(4))];
    }
    std::uint32_t Random() override { return 2654435761u * ++rolled_; }

    // How many values each choice the run made could take, in the order they were made.
    const std::vector<int>& Counts() const { return counts_; }

  private:
    std::map<std::size_t, int> set_;
    std::vector<int> counts_;
    std::uint32_t rolled_ = 0;
};

struct Edit {
    int operation;
    std::map<std::size_t, int> set;
};

// Research edits ending in the tab's "Originalwerte", which gives back all of them.
bool GivesBackResearch(const std::vector<Edit>& edits) {
    for (const Edit& edit : edits) {
        if (edit.operation < fuzz::kFirstResearchEdit || edit.operation > fuzz::kLastResearchEdit)
            return false;
    }
    const auto first = edits.back().set.find(0);
    return first != edits.back().set.end() && first->second % 3 == fuzz::kResearchRestoreChoice;
}

std::string Describe(const std::vector<Edit>& edits) {
    std::string text;
    for (const Edit& edit : edits) {
        text += (text.empty() ? "edit " : ", then edit ") + std::to_string(edit.operation) + " {";
        for (const auto& [at, value] : edit.set)
            text += " " + std::to_string(at) + ":" + std::to_string(value);
        text += " }";
    }
    return text;
}

// The English texts, so that a failure names the broken tie in words.
TextTables EnglishTables() {
    TextTables tables;
    const auto text = fuzz::ReadWhole(fs::path(VORLAN_DATA_DIR) / "English.txt");
    if (text) ParseLanguageText(tables, *text);
    return tables;
}

class Sweep {
  public:
    Sweep(const fs::path& seed, int gameKind, const fs::path& work)
        : seed_(seed), gameKind_(gameKind), work_(work) {}

    // Makes the edits on a fresh copy of the seed and checks what follows; the choices each made,
    // in `counts`. Returns what broke, empty when nothing did.
    std::string Run(const std::vector<Edit>& edits, std::vector<std::vector<int>>* counts) {
        fs::remove_all(work_);
        fs::copy(seed_, work_);
        fuzz::SilentDialogs dialogs;
        Session session(dialogs, kFileSteps);
        session.BackupBeforeSave = false;
        session.BindGame(gameKind_, tables_);
        session.SlotFolder = work_.string() + "/";
        session.SetSessionTabsVisible(true);
        session.LoadAllFiles();
        for (const Edit& edit : edits) {
            SetChoices choices(edit.set);
            const fuzz::EditMade made = fuzz::MakeEdit(session, choices, edit.operation);
            if (counts != nullptr) counts->push_back(choices.Counts());
            const std::string broken = fuzz::BrokenTie(session);
            if (!broken.empty()) return "broke a tie: " + broken;
            const std::string again = fuzz::ArrivedTransferRunAgain(session, made);
            if (!again.empty()) return again;
        }
        // A slot with a file missing or too short saves what it can and reports failure.
        const bool whole =
            std::all_of(session.FileOk.begin(), session.FileOk.end(), [](bool ok) { return ok; });
        if (!session.SaveAllFiles() && whole) return "the save was refused";
        if (GivesBackResearch(edits) && fuzz::ReadSlot(work_) != fuzz::ReadSlot(seed_))
            return "\"Originalwerte\" of the research tab left a change";
        const int soldiers = session.CurrentData.Soldiers.Count();
        const std::string saved = fuzz::LinkedRecords(session, soldiers);
        const auto files = fuzz::ReadSlot(work_);
        session.SaveAllFiles();
        if (fuzz::ReadSlot(work_) != files) return "a second save wrote";
        Session reloaded(dialogs, kFileSteps);
        reloaded.BindGame(gameKind_, tables_);
        reloaded.SlotFolder = session.SlotFolder;
        reloaded.SetSessionTabsVisible(true);
        reloaded.LoadAllFiles();
        const std::string again = fuzz::LinkedRecords(reloaded, soldiers);
        if (again != saved) return "a reload differs:\nsaved:\n" + saved + "reloaded:\n" + again;
        return {};
    }

    // Every edit alone: every record (the first choice), and with each record every other choice
    // at every value it can take while the rest stay at their first.
    void EveryEdit() {
        for (int operation = 0; operation < fuzz::kEditOperations; ++operation) {
            int records = 1;
            for (int record = 0; record < records; ++record) {
                const Edit plain{operation, {{0, record}}};
                std::vector<std::vector<int>> counts;
                Check({plain}, &counts);
                const std::vector<int>& made = counts.front();
                if (!made.empty()) records = made.front();
                for (std::size_t at = 1; at < made.size(); ++at) {
                    for (int value = 1; value < made[at]; ++value)
                        Check({{operation, {{0, record}, {at, value}}}}, nullptr);
                }
            }
        }
    }

    // Every pair of edits with every record for each.
    void EveryPair() {
        for (int first = 0; first < fuzz::kEditOperations; ++first) {
            for (int second = 0; second < fuzz::kEditOperations; ++second) {
                int firstRecords = 1;
                for (int a = 0; a < firstRecords; ++a) {
                    int secondRecords = 1;
                    for (int b = 0; b < secondRecords; ++b) {
                        std::vector<std::vector<int>> counts;
                        Check({{first, {{0, a}}}, {second, {{0, b}}}}, &counts);
                        if (counts.size() > 0 && !counts[0].empty()) firstRecords = counts[0][0];
                        if (counts.size() > 1 && !counts[1].empty()) secondRecords = counts[1][0];
                    }
                }
            }
        }
    }

    int Runs() const { return runs_; }

  private:
    void Check(const std::vector<Edit>& edits, std::vector<std::vector<int>>* counts) {
        ++runs_;
        const std::string failure = Run(edits, counts);
        // A fault tends to show on many records alike: the first few tell it.
        if (!failure.empty() && ++failures_ <= 5)
            ADD_FAILURE() << seed_.string() << ": " << Describe(edits) << ": " << failure;
    }

    const fs::path seed_;
    const int gameKind_;
    const fs::path work_;
    const TextTables tables_ = EnglishTables();
    int runs_ = 0;
    int failures_ = 0;
};

// What a sweep took, for its log: the lead keeps `make test` within its time.
double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The seeds: demo slots of each game, campaigns with soldiers, craft, transfers and aliens (one
// without DIPLOM.DAT, one with its file names in lower case); and the fuzzer's slot of tied
// records, a soldier, craft and alien each in transfer, with goods that have arrived besides.
class SlotSweep : public ::testing::TestWithParam<int> {
  protected:
    static void SetUpTestSuite() {
        dir_ = new testing::TempDir;
        // Every run saves twice, and a save waits for the disk: in memory where the system has a
        // file system there.
        const fs::path memory = "/dev/shm";
        std::error_code error;
        root_ = fs::is_directory(memory, error) ? memory / dir_->path().filename() : dir_->path();
        fs::create_directories(root_);
        const std::string command =
            std::string(VORLAN_MAKE_DEMO) + " \"" + (root_ / "demo").string() + "\"";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        for (int game = 0; game < 2; ++game) {
            testing::SlotDescription tied = testing::LinkedSlot(game);
            // Goods bought that have arrived: the file holds their transfer at 0 hours.
            tied.transfers.push_back({255, 3, 0, kTransferItem, 1, 5});
            testing::WriteSlot(Tied(game), tied);
        }
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
        delete dir_;
        dir_ = nullptr;
    }

    // The demo slots that hold a save, but for the two long campaigns (3 and 9), which take as
    // long as all others together and reach no edit the others do not.
    static std::vector<fs::path> Demos(int game) {
        std::vector<fs::path> slots;
        const fs::path folder = root_ / "demo" / (game == 0 ? "ufo" : "tftd");
        for (const fs::directory_entry& slot : fs::directory_iterator(folder)) {
            const std::string name = slot.path().filename().string();
            const int number = std::stoi(name.substr(name.find('_') + 1));
            if (number != 3 && number != 9 && !fs::is_empty(slot.path()))
                slots.push_back(slot.path());
        }
        std::sort(slots.begin(), slots.end());
        return slots;
    }
    static fs::path Tied(int game) { return root_ / "tied" / std::to_string(game); }
    static fs::path Work() { return root_ / "work"; }

    static testing::TempDir* dir_;
    static fs::path root_;
};

testing::TempDir* SlotSweep::dir_ = nullptr;
fs::path SlotSweep::root_;

// One test per game, so that ctest runs them side by side.
TEST_P(SlotSweep, EveryEditOnEachSeed) {
    const int game = GetParam();
    std::vector<fs::path> seeds = Demos(game);
    seeds.push_back(Tied(game));
    for (const fs::path& seed : seeds) {
        const auto start = std::chrono::steady_clock::now();
        Sweep sweep(seed, game, Work());
        sweep.EveryEdit();
        std::cout << seed.string() << ": " << sweep.Runs() << " runs, " << Seconds(start) << " s\n";
    }
}

TEST_P(SlotSweep, EveryPairOfEditsOnTheTiedSlot) {
    const int game = GetParam();
    const auto start = std::chrono::steady_clock::now();
    Sweep sweep(Tied(game), game, Work());
    sweep.EveryPair();
    std::cout << Tied(game).string() << ": " << sweep.Runs() << " runs, " << Seconds(start)
              << " s\n";
}

INSTANTIATE_TEST_SUITE_P(Games, SlotSweep, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& game) {
                             return std::string(game.param == 0 ? "Ufo" : "Tftd");
                         });

}  // namespace
}  // namespace vorlan
