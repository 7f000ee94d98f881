#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "session/session.h"

namespace vorlan {

// Gives a writer the present images of the files its step declared; nothing for any other file,
// so a writer cannot reach a file the save did not open and check first.
class SaveImages {
  public:
    FileImage* Find(int file) const;
    void Bind(int file, FileImage* image);

  private:
    std::array<FileImage*, kGameFileCount> images_{};
};

// A reader decodes its file's image into the session's current data; it gets no image when the
// file is missing or too short (the load loop has reported that), and then leaves its defaults.
using FileReader = void (*)(Session& session, const FileImage* image);
// A writer encodes a data set into the images of its step's files. The save calls it twice, with
// the data as last loaded or saved and with the data as edited, and writes only the bytes where
// the two encodings differ: a value the user did not change is left as the file holds it. So a
// writer never reports; it returns false when the data set cannot be written at all.
using FileWriter = bool (*)(const Session& session, const TSpielDaten& data, SaveImages& images);
// Runs after every load and save, before OriginalData becomes a copy of CurrentData.
using LinkStep = void (*)(Session& session);

// The smallest length of a file, per game (UFO, TFTD); a shorter file counts as missing.
using FileNeeds = std::array<std::int64_t, 2>;

struct LoadStep {
    int file;
    FileReader reader;  // none while the file's subsystem reads nothing yet
    FileNeeds needs;
    int hiddenWhenMissing;  // the tab hidden when the file is missing, -1 for none
    int missingMessage;     // the ErrorTable entry naming a file that is not there
    // A short file is still reported and kept out of every save, but its reader decodes what
    // there is of it.
    bool readsShortFile;
};

struct SaveStep {
    int file;
    FileWriter writer;  // none while the file's subsystem writes nothing yet
    FileNeeds needs;
    int tab;              // the tab that must be visible for the writer to run
    const char* routine;  // named in ErrorTable 5 when the writer refuses the data set
    // The ResTable entry naming what the step writes, for the player told at the load that it
    // cannot be edited for want of a file.
    int part;
    std::span<const int> alsoPatches;  // other files of the slot the writer patches
    // The writer moves records to new places (it packs them): a byte left alone because both
    // encodings agree there may then belong to another record in the file. Once anything of
    // the step changed, its whole encoding goes in.
    bool packs = false;
    // What becomes of the edited data once the files hold it (ended records dropped, new records
    // told where they went); `written` holds the images as they are on disk now.
    void (*afterWrite)(TSpielDaten& data, const SaveImages& written) = nullptr;
    // Files the writer also patches when they were whole at the load, and goes without otherwise.
    // The step does not depend on them, and a save opens one only when the edits change it.
    std::span<const int> patchesIfWhole = {};
};

// Every subsystem's steps, in the order they run. The session runs whatever table it is given;
// the table itself is built above the subsystems, by whoever knows them all.
struct FileSteps {
    std::span<const LoadStep> load;
    // LOC.DAT has no step of its own: only the craft writer patches it.
    std::span<const SaveStep> save;
    std::span<const LinkStep> links;
    // Where the fields of a file lie in a game, as its writers know them. Into a file the game
    // changed since the load, a save writes every field an edit touches whole: a value whose
    // bytes are partly the game's and partly the player's is a value nobody chose.
    FileFields (*fields)(int file, int gameKind) = nullptr;

    // What a file needs in the given game, from its load step.
    std::int64_t NeedsOf(int file, int gameKind) const;
};

}  // namespace vorlan
