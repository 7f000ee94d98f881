#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "session/edit_history.h"
#include "session/session.h"
#include "session/step_names.h"
#include "slot_builder.h"
#include "steps/file_table.h"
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
    std::string BrowseForFolder(const std::string&, const std::string&) override { return {}; }
    std::string OpenFileName(const std::string&, const std::string&) override { return {}; }
    std::string SaveFileName(const std::string&, const std::string&) override { return {}; }
};

// A slot of TFTD with every list as long as the games let it grow: eight bases, 250 soldiers,
// 100 transfers, 50 live aliens and 20 craft.
struct FullSlot {
    FullSlot() {
        vorlan::testing::SlotDescription slot;
        slot.gameKind = 1;
        for (int b = 0; b < vorlan::kBaseSlots; ++b) {
            slot.bases.push_back({b, b, {}});
            slot.bases.back().base.name = "Basis " + std::to_string(b);
        }
        for (int s = 0; s < 250; ++s) {
            vorlan::testing::SoldierDescription soldier;
            soldier.name = "Aquanaut Nummer " + std::to_string(s);
            slot.soldiers.push_back(soldier);
        }
        for (int t = 0; t < 100; ++t) slot.transfers.push_back({255, 0, 24, 0, 10, 5});
        for (int a = 0; a < 50; ++a) slot.aliens.push_back({1, 6, 0});
        for (int c = 0; c < 20; ++c) {
            vorlan::testing::CraftLocation craft;
            craft.location = 10 + c;
            craft.slot = c;
            slot.crafts.push_back(craft);
        }
        vorlan::testing::WriteSlot(vorlan::testing::SlotPath(games.path(), 1), slot);
        session.BindGame(1, tables);
        session.SetGameFolder(games.path().string());
        session.OpenSaveSlot(1);
    }
    vorlan::testing::TempDir games;
    SilentDialogs dialogs;
    vorlan::TextTables tables;
    vorlan::Session session{dialogs, vorlan::kFileSteps};
};

// One step as a player makes it most often: one soldier taken over.
void EditOneSoldier(vorlan::Session& session, int step) {
    vorlan::TSoldatTeil& soldier = *session.CurrentData.Soldiers.Find(step % 250);
    soldier.kills = static_cast<std::int16_t>(soldier.kills + 1);
    session.RecordStep(vorlan::kResStepSoldierTaken);
}

// The most a step can cost: every list and the values changed at once.
void EditEveryList(vorlan::Session& session, int step) {
    vorlan::TSpielDaten& data = session.CurrentData;
    data.Money += 1000;
    data.Bases.Find(step % vorlan::kBaseSlots)->stores[0] += 1;
    data.Soldiers.Find(step % 250)->kills += 1;
    data.Transfers.Find(step % 100)->hours ^= 1;
    data.Aliens.Find(step % 50)->rank ^= 1;
    data.Crafts.Find(step % 20)->fuel += 1;
    session.RecordStep(vorlan::kResStepOther);
}

// What a step costs the player in time: the copy of the data and the check whether anything
// would be written. The baseline is the same session's load, which a player waits for anyway.
void BM_RecordStep(benchmark::State& state) {
    FullSlot slot;
    int step = 0;
    for (auto _ : state) EditOneSoldier(slot.session, step++);
}
BENCHMARK(BM_RecordStep)->Unit(benchmark::kMicrosecond);

void BM_LoadFullSlot(benchmark::State& state) {
    FullSlot slot;
    for (auto _ : state) {
        slot.session.OpenSlot = 0;
        slot.session.OpenSaveSlot(1);
    }
}
BENCHMARK(BM_LoadFullSlot)->Unit(benchmark::kMicrosecond);

// The memory a full history holds on a full slot, beside the size of one data set.
void PrintHistoryMemory() {
    const auto kib = [](std::size_t bytes) { return static_cast<double>(bytes) / 1024.0; };
    FullSlot slot;
    vorlan::EditHistory one(1);
    one.Reset(slot.session.CurrentData, slot.session.OriginalData);
    const std::size_t dataSets = one.MemoryBytes();
    const int steps = vorlan::EditHistory::kDefaultLimit;
    for (int step = 0; step < steps; ++step) EditOneSoldier(slot.session, step);
    const std::size_t soldierSteps = slot.session.History().MemoryBytes();
    FullSlot worst;
    for (int step = 0; step < steps; ++step) EditEveryList(worst.session, step);
    const std::size_t everyListSteps = worst.session.History().MemoryBytes();
    std::printf(
        "Undo history on a full slot (TFTD: 8 bases, 250 soldiers, 100 transfers, "
        "50 aliens, 20 craft), %d steps:\n",
        steps);
    std::printf("  both data sets once:             %9.1f KiB\n", kib(dataSets));
    std::printf("  %d steps of one soldier each:   %9.1f KiB (%.1f x the data sets)\n", steps,
                kib(soldierSteps), static_cast<double>(soldierSteps) / dataSets);
    std::printf("  %d steps changing every list:   %9.1f KiB (%.1f x the data sets)\n", steps,
                kib(everyListSteps), static_cast<double>(everyListSteps) / dataSets);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintHistoryMemory();
    return 0;
}
