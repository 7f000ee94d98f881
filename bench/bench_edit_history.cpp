#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "full_slot.h"
#include "session/edit_history.h"
#include "session/session.h"
#include "session/step_names.h"

namespace {

// The full slot of TFTD, opened.
struct FullSlot : vorlan::bench::FullSession {
    FullSlot() : FullSession(1) { Load(); }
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
    data.Crafts.Find(step % 16)->fuel += 1;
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
        "50 aliens, 16 craft), %d steps:\n",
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
