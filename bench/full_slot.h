#pragma once

#include <filesystem>
#include <string>

#include "session/session.h"
#include "slot_builder.h"
#include "steps/file_table.h"
#include "temp_dir.h"
#include "text/dialogs.h"
#include "text/text_table.h"

// The biggest save a player can bring: every record of the lists the editor shows in use.
namespace vorlan::bench {

// Eight bases with a craft pair each, 250 soldiers (the last ten in transfer), 50 live aliens and
// a transfer list of 100 records, for either game. Every run describes the same slot.
testing::SlotDescription FullSlot(int gameKind);

// Answers nothing and shows nothing; a benchmark has no user.
class SilentDialogs : public Dialogs {
  public:
    void Message(const std::string&) override {}
    Answer Box(const std::string&, const std::string&, Buttons, Icon) override {
        return Answer::No;
    }
    std::string BrowseForFolder(const std::string&, const std::string&) override { return {}; }
    std::string OpenFileName(const std::string&, const std::string&) override { return {}; }
    std::string SaveFileName(const std::string&, const std::string&) override { return {}; }
};

// Slot 1 of a game folder holding a full slot, and a session bound to that folder. Backups are
// off: the first save of a run copies the slot once, which is no cost of every save.
struct FullSession {
    explicit FullSession(int gameKind);
    std::filesystem::path folder() const { return testing::SlotPath(games.path(), 1); }
    // What a click on the slot's button does, also when the slot is open already.
    void Load();

    testing::TempDir games;
    SilentDialogs dialogs;
    TextTables tables;
    Session session{dialogs, kFileSteps};
};

}  // namespace vorlan::bench
