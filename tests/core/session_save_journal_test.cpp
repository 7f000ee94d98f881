#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <string>
#include <vector>

#include "cli_run.h"
#include "platform/file_system.h"
#include "session/save_journal.h"
#include "session/slots.h"
#include "session_fixture.h"

namespace vorlan {
namespace {

namespace fs = std::filesystem;
using testing::Cli;
using testing::SessionFixture;
using testing::SlotDescription;
using testing::Snapshot;

FileImage ImageOf(const fs::path& file) {
    const std::string bytes = testing::ReadWholeFile(file);
    return FileImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

void WriteImage(const fs::path& file, const FileImage& image) {
    auto open = GameFile::Open(sys::Utf8Of(file), GameFile::Mode::Patch);
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(open->WriteChanges(*open->ReadAll(), image));
}

// A journal over two files whose save changed a few bytes of each.
std::vector<JournalFile> JournalOf(const fs::path& slot) {
    std::vector<JournalFile> files;
    for (const char* name : {"LIGLOB.DAT", "SOLDIER.DAT"}) {
        JournalFile file{name, ImageOf(slot / name), ImageOf(slot / name)};
        file.after.Write32(0, 0x01020304);
        file.after.Write8(file.after.Length() - 1, 0x55);
        files.push_back(std::move(file));
    }
    return files;
}

// Whatever a stopped save left of its bytes is taken back; bytes nobody wrote for it mean the
// game saved since, and then nothing is touched and the slot opens only for a look.
TEST(SaveJournal, PutsBackWhatAStoppedSaveWroteButNeverWhatTheGameWroteSince) {
    enum class Left { Nothing, Half, All, GameWrote };
    for (const Left left : {Left::Nothing, Left::Half, Left::All, Left::GameWrote}) {
        SCOPED_TRACE(static_cast<int>(left));
        SessionFixture f;
        f.tables.Res.entries.resize(kResJournalConflict + 1);
        f.tables.Res.entries[kResSaveRolledBack].text = "A208";
        f.tables.Res.entries[kResJournalConflict].text = "A209 %s";
        const fs::path slot = f.AddSlot(SlotDescription{});
        const auto before = Snapshot(slot);
        const std::vector<JournalFile> journal = JournalOf(slot);
        ASSERT_EQ(WriteSaveJournal(sys::Utf8Of(slot), journal), 0);
        if (left == Left::Half || left == Left::All)
            WriteImage(slot / "LIGLOB.DAT", journal[0].after);
        if (left == Left::All) WriteImage(slot / "SOLDIER.DAT", journal[1].after);
        FileImage game = journal[1].before;
        game.Write8(100, static_cast<std::uint8_t>(game.Read8(100).value_or(0) ^ 0xFF));
        if (left == Left::GameWrote) {
            WriteImage(slot / "LIGLOB.DAT", journal[0].after);
            WriteImage(slot / "SOLDIER.DAT", game);
        }
        const auto stopped = Snapshot(slot);

        ASSERT_TRUE(f.session.OpenSaveSlot(1));
        const std::vector<std::string> messages = f.TakeMessages();
        if (left == Left::GameWrote) {
            EXPECT_EQ(Snapshot(slot), stopped);
            EXPECT_TRUE(f.session.ReadOnly);
            ASSERT_FALSE(messages.empty());
            EXPECT_EQ(messages.front(), "A209 " + f.session.SlotFolder + kSaveJournal);
            EXPECT_EQ(sys::TypeOf(sys::Utf8Of(slot / kSaveJournal)), sys::EntryType::Regular);
        } else {
            EXPECT_EQ(Snapshot(slot), before);
            EXPECT_FALSE(f.session.ReadOnly);
            EXPECT_EQ(messages, std::vector<std::string>{"A208"});
        }
    }
}

// The slot of a save that ended normally holds no journal, and a backup never holds one.
TEST(SaveJournal, ASaveLeavesNoJournalBehind) {
    SessionFixture f;
    const fs::path slot = f.AddSlot(SlotDescription{});
    const auto run = Cli(f, {"apply", sys::Utf8Of(slot), "--game", "ufo", "-"}, R"({"money": 7})");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(Snapshot(slot).count(kSaveJournal), 0u);
}

// A hard-link snapshot of a slot shares its files: a save through one name would change the
// other. Such a slot opens for viewing only, and a script's save is refused as well.
TEST(SaveJournal, AGameFileWithASecondNameIsNeverWritten) {
    SessionFixture f;
    f.tables.Res.entries.resize(kResHardLinkedGameFile + 1);
    f.tables.Res.entries[kResHardLinkedGameFile].text = "A210 %s";
    const fs::path slot = f.AddSlot(SlotDescription{});
    const fs::path snapshot = f.dir.path() / "snapshot-SOLDIER.DAT";
    std::error_code error;
    fs::create_hard_link(slot / "SOLDIER.DAT", snapshot, error);
    if (error)
        GTEST_SKIP() << "this system does not let the test make a hard link: " << error.message();
    const auto before = Snapshot(slot);
    const std::string kept = testing::ReadWholeFile(snapshot);

    ASSERT_TRUE(f.session.OpenSaveSlot(1));
    EXPECT_TRUE(f.session.ReadOnly);
    EXPECT_EQ(f.TakeMessages(),
              std::vector<std::string>{"A210 " + f.session.SlotFolder + "SOLDIER.DAT"});
    const auto run = Cli(f, {"apply", sys::Utf8Of(slot), "--game", "ufo", "-"},
                         R"({"soldiers": {"0": {"kills": 9}}})");
    EXPECT_NE(run.code, 0);
    EXPECT_EQ(Snapshot(slot), before);
    EXPECT_EQ(testing::ReadWholeFile(snapshot), kept);
}

#ifndef _WIN32
// The save's file calls so far; the child stops dead at the one the test chose.
int callsLeft = 0;

void StopAtChosenCall() {
    if (--callsLeft == 0) ::_exit(42);
}
#endif

// A save touching many files stopped dead after each of its file calls in turn, as by a crash or
// a power failure: at the next opening every slot is wholly as before or wholly as saved.
TEST(SaveJournal, ASaveKilledAfterAnyFileCallLeavesTheSlotWhollyOldOrWhollyNew) {
#ifdef _WIN32
    GTEST_SKIP() << "stops a child process made with fork(), which Windows does not have";
#else
    const char* patches[] = {
        R"({"money": 4215536, "saveName": "Neu", "date": {"hour": 5},
            "funding": {"funding": {"3": {"5": 100}}},
            "bases": {"0": {"name": "Umbenannt"}}, "soldiers": {"0": {"kills": 9}},
            "research": {"researched": {"5": true}}, "ufopaedia": {"3": true}})",
    };
    for (const int game : {0, 1}) {
        SCOPED_TRACE(game);
        SessionFixture probe(game);
        SlotDescription description = testing::LinkedSlot(game);
        const fs::path slot = probe.AddSlot(description);
        const auto before = Snapshot(slot);
        const auto apply = [game](const fs::path& folder) {
            return std::vector<std::string>{"apply",       sys::Utf8Of(folder),
                                            "--game",      game == 0 ? "ufo" : "tftd",
                                            "--no-backup", "-"};
        };
        ASSERT_EQ(Cli(probe, apply(slot), patches[0]).code, 0);
        const auto after = Snapshot(slot);
        int changed = 0;
        for (const auto& [name, bytes] : after) changed += before.at(name) != bytes;
        ASSERT_GE(changed, 5);

        int stops = 0;
        for (int call = 1;; ++call) {
            SessionFixture f(game);
            const fs::path folder = f.AddSlot(description);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                callsLeft = call;
                sys::SetCallHook(StopAtChosenCall);
                ::_exit(Cli(f, apply(folder), patches[0]).code == 0 ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status)) << status;
            ASSERT_TRUE(WEXITSTATUS(status) == 42 || WEXITSTATUS(status) == 0)
                << WEXITSTATUS(status);
            const bool stopped = WEXITSTATUS(status) == 42;
            // The next opening of the slot settles what the stop left.
            Cli(f, {"dump", sys::Utf8Of(folder), "--game", game == 0 ? "ufo" : "tftd"});
            auto now = Snapshot(folder);
            EXPECT_EQ(now.count(kSaveJournal), 0u) << "call " << call;
            EXPECT_TRUE(now == before || now == after) << "stopped after file call " << call;
            if (!stopped) break;
            ++stops;
        }
        EXPECT_GE(stops, 10);
    }
#endif
}

}  // namespace
}  // namespace vorlan
