#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "session/session.h"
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

// Slot 1 of a fresh game folder of either game.
struct BenchSlot {
    explicit BenchSlot(int gameKind) {
        vorlan::testing::SlotDescription slot;
        slot.gameKind = gameKind;
        vorlan::testing::WriteSlot(folder(), slot);
    }
    std::filesystem::path folder() const { return vorlan::testing::SlotPath(games.path(), 1); }
    vorlan::testing::TempDir games;
};

// Opening a slot and saving it again: what a player waits for on every slot button and save.
void BM_LoadAndSaveSlot(benchmark::State& state) {
    const int gameKind = static_cast<int>(state.range(0));
    BenchSlot slot(gameKind);
    SilentDialogs dialogs;
    vorlan::TextTables tables;
    vorlan::Session session(dialogs, vorlan::kFileSteps);
    session.BindGame(gameKind, tables);
    session.SetGameFolder(slot.games.folder());
    for (auto _ : state) {
        session.OpenSlot = 0;
        session.OpenSaveSlot(1);
        benchmark::DoNotOptimize(session.SaveAllFiles());
    }
}
BENCHMARK(BM_LoadAndSaveSlot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The least a load and save can cost: each file of the same slot read whole and written back in
// place.
void BM_ReadAndWriteBackSlot(benchmark::State& state) {
    BenchSlot slot(static_cast<int>(state.range(0)));
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(slot.folder()))
        paths.push_back(entry.path().string());
    std::vector<char> buffer;
    for (auto _ : state) {
        for (const std::string& path : paths) {
            std::FILE* file = std::fopen(path.c_str(), "rb+");
            if (file == nullptr) continue;
            std::fseek(file, 0, SEEK_END);
            buffer.resize(static_cast<std::size_t>(std::ftell(file)));
            std::fseek(file, 0, SEEK_SET);
            const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file);
            std::fseek(file, 0, SEEK_SET);
            std::fwrite(buffer.data(), 1, got, file);
            std::fclose(file);
        }
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_ReadAndWriteBackSlot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Shows every run as usual and keeps its time, for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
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
        const auto work = reporter.times.find(std::string("BM_LoadAndSaveSlot/") + game);
        const auto base = reporter.times.find(std::string("BM_ReadAndWriteBackSlot/") + game);
        if (work == reporter.times.end() || base == reporter.times.end() || base->second <= 0)
            continue;
        std::cout << "load and save / read and write back, " << name << ": "
                  << work->second / base->second << " (at most 1.5 wanted)\n";
    }
    return 0;
}
