#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "session/game_file.h"
#include "session/spiel_daten.h"
#include "text/text_table.h"

namespace vorlan {

class Dialogs;

// The sixteen game files of a slot, in the order of the FileOk flags.
enum GameFileIndex : int {
    kSaveInfoDat,
    kLiglobDat,
    kIglobDat,
    kUiglobDat,
    kBaseDat,
    kSoldierDat,
    kCraftDat,
    kLocDat,
    kDiplomDat,
    kAstoreDat,
    kTransferDat,
    kFacilDat,
    kUpDat,
    kProductDat,
    kResearchDat,
    kProjectDat,
    kGameFileCount
};
inline constexpr std::array<const char*, kGameFileCount> kGameFileNames = {
    "SAVEINFO.DAT", "LIGLOB.DAT",  "IGLOB.DAT",    "UIGLOB.DAT", "BASE.DAT",     "SOLDIER.DAT",
    "CRAFT.DAT",    "LOC.DAT",     "DIPLOM.DAT",   "ASTORE.DAT", "TRANSFER.DAT", "FACIL.DAT",
    "UP.DAT",       "PRODUCT.DAT", "RESEARCH.DAT", "PROJECT.DAT"};

// The editor's tabs by number.
enum SessionTab : int {
    kTabSlot,
    kTabInfo,
    kTabMisc,
    kTabBase,
    kTabSoldier,
    kTabFighter,
    kTabResearch,
    kTabGelder,
    kTabKlimazelle,
    kTabTransfer,
    kTabUfopadie,
    kTabCount
};

// The tabs that show the session's data, in the order they are refreshed after a load and a save.
// The craft rows show base names and the soldier editor the craft, so each comes after the tab
// whose data it shows.
inline constexpr std::array<SessionTab, 9> kRefreshOrder = {
    kTabInfo,   kTabMisc,       kTabBase,     kTabFighter, kTabSoldier,
    kTabGelder, kTabKlimazelle, kTabTransfer, kTabResearch};

// What the editor window does when the session changes under it. Core calls these; every one is
// a no-op until the window fills it in.
class SessionView {
  public:
    virtual ~SessionView() = default;
    virtual void TabVisibilityChanged(int /*tab*/, bool /*visible*/) {}
    // Fill the tab anew from the data sets, after every load and save.
    virtual void RefreshTab(int /*tab*/) {}
};

// The state of one editing session: the game, the open slot, the files of the last load or save
// and the two data sets.
class Session {
  public:
    explicit Session(Dialogs& dialogs);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The launcher's game choice: GameKind and the four table references.
    void BindGame(int gameKind, const TextTables& tables);
    void SetView(SessionView* view) { view_ = view != nullptr ? view : &noView_; }

    // GameFolder := folder with a separator at its end (an empty folder stays empty).
    void SetGameFolder(const std::string& folder);

    bool TabVisible(int tab) const;
    void HideTab(int tab);
    // Tabs 1 to 10 together; tab 0 is always visible.
    void SetSessionTabsVisible(bool visible);

    // Opens SlotFolder + the file's name; FileOk of the file tells whether it opened.
    bool OpenGameFile(int file, GameFile::Mode mode);
    void CloseGameFile() { CurrentFile.reset(); }
    // For readers and writers: true when the current file is open and at least `size` bytes
    // long. Otherwise shows ErrorTable 1 with the file's name, and a short file counts as missing
    // (its FileOk flag clears and the file is never written until the next load).
    bool RequireFile(int file, std::int64_t size);

    void LoadAllFiles();
    // Returns the save's result (SaveOk).
    bool SaveAllFiles();
    // After a load and after a save: links, OriginalData := CurrentData, lists of hidden tabs
    // emptied, tabs refreshed.
    void CommonTail();

    // Opens slot n (1..10) after the unsaved-changes question; false when nothing was opened
    // (the slot is open already, or the user cancelled).
    bool OpenSaveSlot(int n);
    // "&Zurück": no slot open, tabs 1 to 10 hidden; data and Modified stay.
    void CloseSlot();
    // "&Speichern".
    void SaveClick();
    // Whether the editor may close; asks about unsaved changes first.
    bool CloseQuery();

    Dialogs& dialogs;
    bool Modified = false;
    std::uint8_t OpenSlot = 0;
    std::string GameFolder;
    std::string SlotFolder;
    std::array<bool, kGameFileCount> FileOk{};
    // Files found too short at the last load: treated as missing until the next load.
    std::array<bool, kGameFileCount> FileShort{};
    bool SaveOk = false;
    bool EditingLocked = false;
    std::int32_t GameKind = 0;
    const TText* ErrorTable;
    const TText* ResTable;
    const TText* CaptionTable;
    const TText* DataTable;
    std::unique_ptr<GameFile> CurrentFile;
    TSpielDaten CurrentData;
    TSpielDaten OriginalData;

  private:
    std::array<bool, kTabCount> tabVisible_{};
    ListMessages listMessages_;
    SessionView noView_;
    SessionView* view_ = &noView_;
};

// The folder of slot n in the game folder, found in any letter case, ending in a separator.
std::string SlotFolderOf(const std::string& gameFolder, int n);

// Select's caption for slot n: CaptionTable 21 ("Spielstand Nr. %d") with the number.
std::string SlotCaption(const TText& captions, int n);

}  // namespace vorlan
