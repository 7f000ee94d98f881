#include <benchmark/benchmark.h>

#include <array>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "changes/data_changes.h"
#include "full_slot.h"

namespace {

using vorlan::bench::FullSession;

void CheckedLoad(FullSession& slot) {
    slot.Load();
    if (slot.session.CurrentData.Soldiers.Count() != 250 ||
        slot.session.CurrentData.Aliens.Count() != 50 ||
        slot.session.CurrentData.Transfers.Count() != 100)
        throw std::runtime_error("the full slot did not load whole");
}

// Opening the full slot, the measure the comparison is held against.
void BM_LoadFullSlot(benchmark::State& state) {
    FullSession slot(static_cast<int>(state.range(0)));
    CheckedLoad(slot);
    for (auto _ : state) {
        slot.Load();
        benchmark::DoNotOptimize(slot.session.CurrentData.Soldiers.Count());
    }
}
BENCHMARK(BM_LoadFullSlot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Comparing two full data sets that differ in a value of every soldier: the most a comparison
// lists in a real campaign, where an edit or a game's save touches far fewer records.
void BM_CompareFullSlots(benchmark::State& state) {
    const int game = static_cast<int>(state.range(0));
    FullSession slot(game);
    CheckedLoad(slot);
    vorlan::TSpielDaten edited;
    vorlan::CopyDataSet(edited, slot.session.CurrentData);
    for (const auto& soldier : edited.Soldiers.Records()) soldier->kills += 1;
    std::size_t found = 0;
    for (auto _ : state) {
        found = vorlan::CompareData(slot.session.CurrentData, edited, game).size();
        benchmark::DoNotOptimize(found);
    }
    if (found != 250) state.SkipWithError("the comparison missed a change");
}
BENCHMARK(BM_CompareFullSlots)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Keeps each run's processor time for the ratio printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& [game, name] : {std::pair{"0", "UFO"}, std::pair{"1", "TFTD"}}) {
        const auto compare = reporter.times.find(std::string("BM_CompareFullSlots/") + game);
        const auto load = reporter.times.find(std::string("BM_LoadFullSlot/") + game);
        if (compare == reporter.times.end() || load == reporter.times.end() || load->second <= 0)
            continue;
        // The changes window compares after every edit, the changed-on-disk question and the
        // restore choice once: about as much as a load, far below the 16 ms of a frame at 60 Hz,
        // is what a player never notices.
        std::cout << "compare two full slots / load, " << name << ": "
                  << compare->second / load->second << " (at most 2 wanted)\n";
    }
    return 0;
}
