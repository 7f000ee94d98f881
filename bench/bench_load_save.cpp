#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "craft/craft_edit.h"
#include "full_slot.h"
#include "globals/global_files.h"
#include "research/research_edit.h"
#include "soldiers/soldier_edit.h"

namespace {

namespace fs = std::filesystem;

using vorlan::bench::FullSession;

// Every soldier, one craft, one research flag and the cash, each through what its tab calls on
// "Übernehmen" or a change of its box. Each value flips between two, so every round changes the
// files.
void EditLikeAPlayer(vorlan::Session& session) {
    vorlan::TSpielDaten& data = session.CurrentData;
    for (const auto& soldier : data.Soldiers.Records()) {
        vorlan::SoldierForm form = vorlan::SoldierFormOf(*soldier);
        form.kills = std::to_string(soldier->kills == 40 ? 41 : 40);
        form.missions = std::to_string(soldier->missions == 30 ? 31 : 30);
        vorlan::AcceptSoldier(session, *soldier, form);
    }
    const vorlan::TCraftTeil& craft = *data.Crafts.Find(0);
    vorlan::CraftChangeInput input = vorlan::CraftChangeInputOf(session, 0);
    input.fuel = std::to_string(craft.fuel == 500 ? 400 : 500);
    input.damage = std::to_string(craft.damage == 10 ? 20 : 10);
    vorlan::AcceptCraftChange(session, 0, input);
    const auto topic = static_cast<std::size_t>(vorlan::TopicOfRow(0, session.GameKind));
    vorlan::SetResearchFlags(session, 0, !data.Researched[topic], data.Researchable[topic]);
    vorlan::VOk(session, data.Money == 2000000 ? "3000000" : "2000000");
}

void CheckedLoad(FullSession& slot) {
    slot.Load();
    if (slot.session.CurrentData.Soldiers.Count() != 250 ||
        slot.session.CurrentData.Transfers.Count() != 100)
        throw std::runtime_error("the full slot did not load whole");
}

// Opening a full slot: what a player waits for on every slot button.
void BM_LoadFullSlot(benchmark::State& state) {
    FullSession slot(static_cast<int>(state.range(0)));
    CheckedLoad(slot);
    for (auto _ : state) {
        slot.Load();
        benchmark::DoNotOptimize(slot.session.CurrentData.Soldiers.Count());
    }
}
BENCHMARK(BM_LoadFullSlot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Opening a full slot, editing it and saving.
void BM_LoadEditSaveFullSlot(benchmark::State& state) {
    FullSession slot(static_cast<int>(state.range(0)));
    CheckedLoad(slot);
    for (auto _ : state) {
        slot.Load();
        EditLikeAPlayer(slot.session);
        slot.session.SaveClick();
        if (!slot.session.SaveOk) state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_LoadEditSaveFullSlot)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A file held by a plain descriptor, the cheapest way to reach it.
class Descriptor {
  public:
    Descriptor(const std::string& path, int flags) : fd_(::open(path.c_str(), flags)) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// Reads the whole file through the descriptor into the buffer.
void ReadWhole(int fd, std::vector<char>& buffer) {
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0) return;
    buffer.resize(static_cast<std::size_t>(status.st_size));
    std::size_t got = 0;
    while (got < buffer.size()) {
        const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
}

std::vector<std::string> SlotFiles(const fs::path& folder) {
    std::vector<std::string> paths;
    for (const auto& entry : fs::directory_iterator(folder)) paths.push_back(entry.path().string());
    return paths;
}

// The floor of a load: each of the sixteen files read whole.
void BM_ReadFullSlotFiles(benchmark::State& state) {
    FullSession slot(static_cast<int>(state.range(0)));
    const std::vector<std::string> paths = SlotFiles(slot.folder());
    std::vector<char> buffer;
    for (auto _ : state) {
        for (const std::string& path : paths) {
            const Descriptor file(path, O_RDONLY);
            ReadWhole(file.get(), buffer);
        }
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_ReadFullSlotFiles)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The floor of a load, edit and save: each file read whole, and into the files the edits change
// just the bytes they change, which one edited save beforehand shows.
void BM_ReadFilesAndWriteChanges(benchmark::State& state) {
    FullSession slot(static_cast<int>(state.range(0)));
    const auto before = vorlan::testing::Snapshot(slot.folder());
    CheckedLoad(slot);
    EditLikeAPlayer(slot.session);
    slot.session.SaveClick();
    const auto after = vorlan::testing::Snapshot(slot.folder());
    struct Changes {
        vorlan::testing::ByteRanges ranges;
        std::array<const std::string*, 2> contents;
    };
    std::map<std::string, Changes> changes;
    for (const auto& [name, bytes] : before) {
        auto ranges = vorlan::testing::ChangedRanges(bytes, after.at(name));
        if (!ranges.empty()) changes[name] = {std::move(ranges), {&bytes, &after.at(name)}};
    }
    const std::vector<std::string> paths = SlotFiles(slot.folder());
    std::vector<char> buffer;
    std::size_t round = 0;
    for (auto _ : state) {
        for (const std::string& path : paths) {
            const auto changed = changes.find(fs::path(path).filename().string());
            const bool writes = changed != changes.end();
            const Descriptor file(path, writes ? O_RDWR : O_RDONLY);
            ReadWhole(file.get(), buffer);
            if (!writes) continue;
            const std::string& contents = *changed->second.contents[round % 2];
            for (const auto& [begin, end] : changed->second.ranges) {
                const auto length = static_cast<std::size_t>(end - begin);
                if (::pwrite(file.get(), contents.data() + begin, length, begin) !=
                    static_cast<ssize_t>(length))
                    state.SkipWithError("a write failed");
            }
        }
        ++round;
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_ReadFilesAndWriteChanges)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Shows every run as usual and keeps its processor time, for the ratios printed at the end. On a
// machine shared with other work the wall clock also counts the time others hold the processor;
// with the files in the page cache, a player on an idle machine waits for the processor time.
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
    struct Ratio {
        const char* work;
        const char* floor;
        const char* text;
        double wanted;
    };
    constexpr std::array<Ratio, 2> kRatios = {{
        {"BM_LoadFullSlot/", "BM_ReadFullSlotFiles/", "load / read the files", 2.5},
        {"BM_LoadEditSaveFullSlot/", "BM_ReadFilesAndWriteChanges/",
         "load, edit and save / read the files and write the changes", 2.0},
    }};
    for (const auto& [game, name] : {std::pair{"0", "UFO"}, std::pair{"1", "TFTD"}}) {
        for (const Ratio& ratio : kRatios) {
            const auto work = reporter.times.find(std::string(ratio.work) + game);
            const auto floor = reporter.times.find(std::string(ratio.floor) + game);
            if (work == reporter.times.end() || floor == reporter.times.end() || floor->second <= 0)
                continue;
            std::cout << ratio.text << ", full slot, " << name << ": "
                      << work->second / floor->second << " (at most " << ratio.wanted
                      << " wanted)\n";
        }
    }
    return 0;
}
