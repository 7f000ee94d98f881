#include <benchmark/benchmark.h>

#include <filesystem>

#include "session/session.h"
#include "slot_builder.h"
#include "temp_dir.h"
#include "text/dialogs.h"
#include "text/text_table.h"

namespace {

// Answers nothing and shows nothing; a benchmark has no user.
class SilentDialogs : public vorlan::Dialogs {
  public:
    void Message(const std::string&) override {}
    Answer Box(const std::string&, const std::string&, Buttons, Icon) override {
        return Answer::No;
    }
    std::string BrowseForFolder(const std::string&) override { return {}; }
    std::string OpenFileName(const std::string&, const std::string&) override { return {}; }
    std::string SaveFileName(const std::string&, const std::string&) override { return {}; }
};

// Opening a slot and saving it again: what a player waits for on every slot button and save.
void BM_LoadAndSaveSlot(benchmark::State& state) {
    const int gameKind = static_cast<int>(state.range(0));
    vorlan::testing::TempDir games;
    vorlan::testing::SlotDescription slot;
    slot.gameKind = gameKind;
    vorlan::testing::WriteSlot(vorlan::testing::SlotPath(games.path(), 1), slot);
    SilentDialogs dialogs;
    vorlan::TextTables tables;
    vorlan::Session session(dialogs);
    session.BindGame(gameKind, tables);
    session.SetGameFolder(games.folder());
    for (auto _ : state) {
        session.OpenSlot = 0;
        session.OpenSaveSlot(1);
        benchmark::DoNotOptimize(session.SaveAllFiles());
    }
}
BENCHMARK(BM_LoadAndSaveSlot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
