// What a player waits for in the desktop program, offscreen: the launcher appearing after the
// start (against a bare Qt window), a full slot opening in the editor window, and each change of
// tab. A frame is 16 ms; no click in the editor should take longer.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <QApplication>
#include <QTabWidget>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/program_windows.h"
#include "app/qt_dialogs.h"
#include "config/configuration.h"
#include "editor/ufo_save_window.h"
#include "full_slot.h"
#include "slot_builder.h"
#include "temp_dir.h"
#include "text/dialogs.h"
#include "text/text_table.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kStartRuns = 15;
constexpr int kWindowRounds = 20;
constexpr double kFrameMs = 16.0;
constexpr const char* kStartBare = "--start-bare";
constexpr const char* kStartLauncher = "--start-launcher";

double Milliseconds(Clock::duration elapsed) {
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

// The processor time this thread has used. On a machine shared with other work the wall clock also
// counts the time others hold the processor; this is what the program itself spends.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A time as the clock on the wall and as the processor time spent, in milliseconds.
struct Times {
    double wall = 0;
    double cpu = 0;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

Times MedianTimes(const std::vector<Times>& runs) {
    std::vector<double> wall;
    std::vector<double> cpu;
    for (const Times& times : runs) {
        wall.push_back(times.wall);
        cpu.push_back(times.cpu);
    }
    return {Median(wall), Median(cpu)};
}

// Lets the window come on screen and paints it once: what the player sees as "it appeared".
void ShowAndPaint(QWidget& window) {
    window.show();
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while ((window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) &&
           Clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    window.repaint();
}

// The child side of the start measure: the program's start up to its first window on screen,
// then an exit that skips the tear-down, which no player waits for.
[[noreturn]] void StartAndQuit(int argc, char** argv, bool launcher) {
    QApplication app(argc, argv);
    if (!launcher) {
        QWidget bare;
        ShowAndPaint(bare);
        std::_Exit(0);
    }
    QApplication::setApplicationName("Vorlan");
    vorlan::QtDialogs dialogs;
    vorlan::ProgramWindows windows(dialogs, argv[2], VORLAN_DATA_DIR "/");
    ShowAndPaint(windows.Launcher());
    std::_Exit(0);
}

// One child from its start to its exit: wall time and the processor time it used.
Times TimeChild(const std::string& program, const char* mode, const std::string& working) {
    std::vector<std::string> words = {program, mode, working};
    std::vector<char*> args;
    for (std::string& word : words) args.push_back(word.data());
    args.push_back(nullptr);
    const auto start = Clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, args.data(), environ) != 0)
        throw std::runtime_error("cannot start " + program);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double wall = Milliseconds(Clock::now() - start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(std::string("the start with ") + mode + " failed");
    const auto ms = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
    };
    return {wall, ms(usage.ru_utime) + ms(usage.ru_stime)};
}

// The fastest of several starts each, taking turns so that a busy machine weighs on both alike.
void TimeStart(const std::string& program) {
    const vorlan::testing::TempDir working;
    // A configuration as after the first start, so the launcher shows no greeting.
    working.Write("Vorlan.cfg", "UFO=\nXCOM=\n");
    Times bare{1e300, 1e300};
    Times launcher{1e300, 1e300};
    for (int run = 0; run < kStartRuns; ++run) {
        for (auto [mode, best] :
             {std::pair{kStartBare, &bare}, std::pair{kStartLauncher, &launcher}}) {
            const Times times = TimeChild(program, mode, working.folder());
            best->wall = std::min(best->wall, times.wall);
            best->cpu = std::min(best->cpu, times.cpu);
        }
    }
    std::printf(
        "start to a bare Qt window: %.1f ms (processor %.1f ms), to the launcher: %.1f ms "
        "(processor %.1f ms); fastest of %d\n",
        bare.wall, bare.cpu, launcher.wall, launcher.cpu, kStartRuns);
    std::printf(
        "launcher start / bare window start: %.2f, in processor time %.2f (at most 1.3 "
        "wanted)\n",
        launcher.wall / bare.wall, launcher.cpu / bare.cpu);
}

// Opens two full slots in turn in the editor window of one game and goes through every tab after
// each opening, as a player clicking along.
void TimeEditor(int gameKind, const vorlan::TextTables& tables) {
    const char* game = gameKind == 0 ? "UFO" : "TFTD";
    const vorlan::testing::TempDir games;
    for (int n : {1, 2})
        vorlan::testing::WriteSlot(vorlan::testing::SlotPath(games.path(), n),
                                   vorlan::bench::FullSlot(gameKind));
    vorlan::Configuration configuration;
    (gameKind == 0 ? configuration.UfoFolder : configuration.XComFolder) = games.folder();
    vorlan::bench::SilentDialogs dialogs;
    vorlan::TUfoSave editor(dialogs, configuration);
    editor.BindGame(gameKind, tables);
    ShowAndPaint(editor);
    auto& pages = *editor.findChild<QTabWidget*>("PageControl");

    // Runs a step of the player's and lets the window settle and paint, as before the next frame.
    const auto timed = [&editor](const auto& step) {
        const auto wall = Clock::now();
        const double cpu = ThreadCpuMs();
        step();
        QCoreApplication::processEvents();
        editor.repaint();
        return Times{Milliseconds(Clock::now() - wall), ThreadCpuMs() - cpu};
    };
    std::vector<Times> opening;
    std::vector<std::vector<Times>> switching(static_cast<std::size_t>(pages.count()));
    for (int round = 0; round < kWindowRounds; ++round) {
        opening.push_back(timed([&editor, round] { editor.OpenSaveSlot(1 + round % 2); }));
        for (int step = 1; step <= pages.count(); ++step) {
            const int tab = step % pages.count();
            if (!pages.isTabVisible(tab)) continue;
            switching[static_cast<std::size_t>(tab)].push_back(
                timed([&pages, tab] { pages.setCurrentIndex(tab); }));
        }
    }
    if (editor.session().CurrentData.Soldiers.Count() != 250)
        throw std::runtime_error("the full slot did not open whole");

    const Times open = MedianTimes(opening);
    int slowest = 0;
    Times slowestTimes;
    for (std::size_t tab = 0; tab < switching.size(); ++tab) {
        if (switching[tab].empty()) continue;
        const Times times = MedianTimes(switching[tab]);
        if (times.wall > slowestTimes.wall) {
            slowestTimes = times;
            slowest = static_cast<int>(tab);
        }
    }
    std::printf(
        "editor window, %s: opening a full slot %.1f ms (processor %.1f ms), slowest "
        "change of tab %.1f ms (processor %.1f ms, to \"%s\"); medians of %d, a frame is "
        "%.0f ms\n",
        game, open.wall, open.cpu, slowestTimes.wall, slowestTimes.cpu,
        pages.tabText(slowest).toUtf8().constData(), kWindowRounds, kFrameMs);
}

}  // namespace

int main(int argc, char** argv) {
    // The program never needs a display: it measures the work behind what is drawn.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    try {
        if (argc == 3 &&
            (std::string(argv[1]) == kStartBare || std::string(argv[1]) == kStartLauncher))
            StartAndQuit(argc, argv, std::string(argv[1]) == kStartLauncher);
        TimeStart(fs::read_symlink("/proc/self/exe").string());

        QApplication app(argc, argv);
        vorlan::TextTables tables;
        std::string languagePath;
        vorlan::ReadLanguageFile(tables, languagePath, VORLAN_DATA_DIR "/", VORLAN_DATA_DIR "/");
        for (int gameKind : {0, 1}) TimeEditor(gameKind, tables);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
