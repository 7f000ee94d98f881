#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "format/game_file.h"
#include "links/link_table.h"
#include "model/spiel_daten.h"
#include "session/backup.h"
#include "session/edit_history.h"
#include "text/text_table.h"

namespace vorlan {

struct SaveStep;
struct FileSteps;
struct SavePlan;
struct SaveFiles;
struct BothEncodings;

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

// ResTable: an edit is refused because a file it would be written into is missing or too short
// (%s the files).
inline constexpr int kResEditNotWritten = 222;
// ResTable: at the load, after the files missing or too short, what cannot be edited because of
// them (%s the parts); and the hint of a control that edits such a part (%s the files).
inline constexpr int kResPartsNotEditable = 278;
inline constexpr int kResControlNotEditable = 279;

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

// ResTable: the menu item "Sicherung wiederherstellen …", also the title of its list.
inline constexpr int kResRestoreMenu = 37;
// ResTable: why a backup failed, for the common causes (the path as %s), and where to point the
// backups instead.
inline constexpr int kResBackupNoPermission = 80;
inline constexpr int kResBackupDiskFull = 81;
inline constexpr int kResBackupReadOnly = 82;
inline constexpr int kResBackupDirHint = 83;

// The message of a backup that failed before a save: the reason in the language file's words
// for the common causes (no permission, disk full, read-only file system), else the system's,
// and a pointer to BACKUPDIR= of Vorlan.cfg.
std::string BackupFailedText(const TText& res, const BackupResult& backup);

// ResTable: the button of the changed-on-disk question that shows what the game changed.
inline constexpr int kResShowDifferencesButton = 243;

// ResTable: a save found nothing to write, in place of "Der Spielstand wurde gespeichert."
inline constexpr int kResNothingToSave = 145;
// ResTable: whether typed values not yet taken over are taken over before saving, naming the
// tabs and fields.
inline constexpr int kResPendingFieldsQuestion = 144;

// What the editor window does when the session changes under it. Core calls these; every one is
// a no-op until the window fills it in.
class SessionView {
  public:
    virtual ~SessionView() = default;
    virtual void TabVisibilityChanged(int /*tab*/, bool /*visible*/) {}
    // Fill the tab anew from the data sets, after every load and save.
    virtual void RefreshTab(int /*tab*/) {}
    // Session::Modified changed.
    virtual void ModifiedChanged() {}
    // A step was recorded, undone or redone, or the history started afresh.
    virtual void HistoryChanged() {}
    // The slot's files hold the data sets as they are now: after a load and after a save.
    virtual void FilesHoldData() {}
};

// Whether a session holds unsaved changes. It reads and is set like a bool; a rule sets it as it
// edits, and after every step the session works it out again from the data (RecheckModified), so
// it ends up saying whether the edited data would write anything. Each change of its value is
// reported, so that the window's title follows every edit.
class ModifiedFlag {
  public:
    explicit ModifiedFlag(SessionView* const& view) : view_(view) {}
    ModifiedFlag(const ModifiedFlag&) = delete;

    ModifiedFlag& operator=(bool value) {
        if (value != value_) {
            value_ = value;
            view_->ModifiedChanged();
        }
        return *this;
    }
    ModifiedFlag& operator=(const ModifiedFlag&) = delete;
    // Read as the bool it stands for.
    operator bool() const { return value_; }  // NOLINT(google-explicit-constructor)

  private:
    SessionView* const& view_;
    bool value_ = false;
};

// The state of one editing session: the game, the open slot, the files of the last load or save
// and the two data sets.
class Session {
  public:
    // The session runs the load, save and link steps it is given.
    Session(Dialogs& dialogs, const FileSteps& steps);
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

    // Reads every game file of the slot whole and hands each to its reader.
    void LoadAllFiles();
    // Writes the edits into the slot's files and reports the result; returns it (SaveOk). All or
    // nothing: when a file the save must write cannot be opened for writing or has become too
    // short, nothing is written, the message names those files and OriginalData stays as the
    // files still hold it. A read-only slot is refused with ResTable 51.
    bool SaveAllFiles();
    // Finishes a restore or puts back a save that a stop cut short in the slot folder, and says
    // so once; only while no other Vorlan writes into the slot. False when the slot holds a save's
    // journal that its files no longer match: the slot is then only for looking at.
    bool SettleInterruptedWrites();
    // After a load and after a save: links, OriginalData := CurrentData (when the files now hold
    // it), lists of hidden tabs emptied, tabs refreshed.
    void CommonTail(bool filesHoldCurrentData = true);

    // Opens slot n (1..10) after the unsaved-changes question; false when nothing was opened
    // (the slot is open already, the user cancelled, or the save the user asked for failed). A
    // slot whose files cannot be written opens read-only, with ResTable 51 saying so.
    bool OpenSaveSlot(int n);
    // "&Zurück": after the unsaved-changes question, no slot open and tabs 1 to 10 hidden. False
    // when the editor stays on the slot (the user cancelled, or the save failed).
    bool CloseSlot();
    // "&Speichern"; a save that failed keeps the changes marked unsaved.
    void SaveClick();
    // Whether a save runs the step that writes `file`: its tab is visible and the files it
    // depends on were whole at the load. Edits it would write are refused otherwise.
    bool StepRuns(int file) const;
    // Whether an edit of what the save writes into `file` would reach it: no file the writing
    // depends on was missing or too short at the load. Else, after a message naming those files,
    // the edit must not be made: it would be shown, never written, and taken for saved after the
    // next save.
    bool EditReachesFile(int file);
    // The files missing or too short at the load that the writing of `file` depends on, by
    // name; empty when its edits reach the file.
    std::string FilesKeptFrom(int file) const;
    // Whether "&Speichern" may run: a slot is open, no panel holds the lock, and the slot's files
    // can be written.
    bool CanSave() const { return OpenSlot != 0 && !EditingLocked && !ReadOnly; }
    // Whether the editor may close; asks about unsaved changes first.
    bool CloseQuery();

    // A handler made the step `name` (a ResTable number): it becomes one step of the history when
    // it changed the data, and Modified is worked out from the data again. While a panel holds
    // the lock, the steps until it is given back are joined into the first of them.
    void RecordStep(int name);
    // Undo and redo put both data sets back as they stood around a step and refresh every tab;
    // false, changing nothing, while a panel holds the lock or when there is no such step.
    bool Undo();
    bool Redo();
    bool CanUndo() const { return !EditingLocked && history_.CanUndo(); }
    bool CanRedo() const { return !EditingLocked && history_.CanRedo(); }
    const EditHistory& History() const { return history_; }
    // Modified := whether a save would write anything: any step of a visible tab whose writer
    // makes of the edited data something else than of the data as last loaded or saved.
    void RecheckModified();
    // The editor lock: while it holds, nothing can be undone and the steps made are joined.
    void SetEditingLocked(bool locked);

    // The open slot's backups.
    SlotBackups Backups() const { return SlotBackups(BackupDir, SlotFolder, GameKind, *ResTable); }
    // "Sicherung wiederherstellen …": lists the slot's backups, asks, restores the chosen one and
    // reloads the slot. False when nothing was restored.
    bool RestoreClick();
    // Writes the named backup back into the open slot, reports the result and reloads the slot.
    bool RestoreBackup(const std::string& name);

    Dialogs& dialogs;
    ModifiedFlag Modified{view_};
    std::uint8_t OpenSlot = 0;
    std::string GameFolder;
    std::string SlotFolder;
    std::array<bool, kGameFileCount> FileOk{};
    // Files missing or too short at the last load: kept out of every save until the next load.
    std::array<bool, kGameFileCount> FileUnusable{};
    // Files there at the last load, whole or short: a reader of a short file (LOC.DAT) used what
    // it holds.
    std::array<bool, kGameFileCount> FileFound{};
    bool SaveOk = false;
    // BACKUPDIR of Vorlan.cfg; empty for the Vorlan-Sicherungen folder beside the slot folders.
    std::string BackupDir;
    // Cleared only for scripts that keep their own copies (vorlan-cli --no-backup).
    bool BackupBeforeSave = true;
    bool EditingLocked = false;
    // The open slot's files cannot be written: it is shown, but nothing is ever written into it.
    bool ReadOnly = false;
    std::int32_t GameKind = 0;
    const TText* ErrorTable;
    const TText* ResTable;
    const TText* CaptionTable;
    const TText* DataTable;
    TSpielDaten CurrentData;
    TSpielDaten OriginalData;
    // Asked at every save, after the save found nothing to refuse and before it writes: false
    // stops the save, writing nothing. The editor window asks the player about what the edits
    // bring in; without a question every save goes on.
    std::function<bool()> ConfirmSave;
    // Set by the editor window: the changed-on-disk question then offers to show what the game
    // changed beside the edits, and asks again afterwards.
    std::function<void()> ShowDiskChanges;
    // Set by the editor window: the restore choice then shows, for the selected backup, what
    // restoring it would change in the slot as it is on disk (the backup's folder is given).
    std::function<std::string(const std::string& backupFolder)> RestoreDetails;
    // The ties the data as last loaded or saved already broke: damaged saves exist, and an edit
    // may leave them as they are, but must not break any other.
    std::vector<BrokenLink> LinksAtLoad;

  private:
    // LoadAllFiles over the slot's files at `paths`. With findReadOnly, ReadOnly also says
    // whether any file of the slot can be read but not written, found from the load's own
    // opening of each file.
    void LoadFiles(const std::vector<std::string>& paths, bool findReadOnly);

    // The line of the load's message that names what cannot be edited for want of a file,
    // with the line break before it; empty when everything can be.
    std::string PartsNotEditable() const;

    // A read-only slot is never written: says why and returns true.
    bool RefuseReadOnly();

    // The unsaved-changes question with ResTable entry `question`; false when the user cancels
    // or the save asked for fails.
    bool SettleUnsavedChanges(int question);

    // Backs the slot up before a save writes into it, unless the newest backup holds the files
    // as they are; false, after a message that says why, when the backup failed.
    bool BackUpBeforeWriting();
    // The phases of SaveAllFiles, in their order. PrepareFiles asks about changes on the disk,
    // opens and encodes, backs up, looks at the files once more and journals; Stopped when the
    // player or the files stopped the save before it began, Failed after a message.
    enum class Prepared { Ready, Stopped, Failed };
    SavePlan PlanSave();
    Prepared PrepareFiles(const SavePlan& plan, SaveFiles& files);
    bool OpenFilesToWrite(const SavePlan& plan, SaveFiles& files);
    bool EncodeEdits(const SavePlan& plan, SaveFiles& files);
    // The ranges of `file` where the edited encoding differs from the loaded one; in a file the
    // game changed since the load (`present`), widened to the whole fields they touch.
    std::vector<ByteRange> EditedRanges(int file, const FileImage& present,
                                        const BothEncodings& both) const;
    // Whether every file opened is still the file under its name and holds what it held when
    // opened and when the changed-on-disk question last looked.
    bool StillAsOpened(const SaveFiles& files) const;
    // Writes and syncs every file; on a failure every file is put back as it was.
    bool WriteFiles(SaveFiles& files);
    void PutBackAfterFailure(SaveFiles& files);
    void SettleRecords(const SavePlan& plan, SaveFiles& files);
    void ReportFilesLeftAlone();
    // Takes the slot's lock for a write; false after a message when another Vorlan holds it.
    bool LockForWriting(sys::FileLock& lock);

    // Names the files to write that another program holds; true when there are any.
    bool ReportFilesInUse(const std::array<bool, kGameFileCount>& writes);
    // Writes the journal of the files the save changes; false after a message when it fails.
    bool JournalBeforeWriting(const std::array<FileImage, kGameFileCount>& present,
                              const std::array<FileImage, kGameFileCount>& patched);

    // When the slot's files on disk differ from what the last load read or the last save wrote
    // (the game saved meanwhile), asks whether to reload, to save anyway after a backup of the
    // slot as it is now, or to cancel. True when the save may go on. `filesEdited` is the number
    // of files the edits change.
    bool SettleChangedOnDisk(int filesEdited);

    // The files in which the step's writer, run over the files as last loaded or saved, makes
    // something of the edited data that differs from the data as loaded: only the files of such
    // steps are opened at a save.
    std::vector<int> EditedFiles(const SaveStep& step);
    // Whether a save runs the step at all: it has a writer, its tab is visible and its files
    // were whole at the last load.
    bool SaveRuns(const SaveStep& step) const;
    // The data sets are as the last load or save left them: a history without steps.
    void StartHistory();
    // Fills every tab anew from the data sets.
    void RefreshTabs();

    const FileSteps& steps_;
    // The game files as they lay on disk after the last load or save; nothing for a file that
    // could not be read.
    std::array<std::optional<FileImage>, kGameFileCount> onDisk_;
    // Which file each of them was (a file deleted and written anew by the game is another).
    std::array<std::optional<sys::FileId>, kGameFileCount> onDiskIds_;
    // The files as the last load read them or the last save wrote them.
    std::array<FileImage, kGameFileCount> knownImages_;
    std::array<bool, kTabCount> tabVisible_{};
    ListMessages listMessages_;
    EditHistory history_;
    // A step was recorded while the present lock holds: the next ones join it.
    bool joinSteps_ = false;
    bool refreshing_ = false;
    SessionView noView_;
    SessionView* view_ = &noView_;
};

// The folder of slot n in the game folder, found in any letter case, ending in a separator.
std::string SlotFolderOf(const std::string& gameFolder, int n);

// Select's caption for slot n: CaptionTable 21 ("Spielstand Nr. %d") with the number.
std::string SlotCaption(const TText& captions, int n);

// What the window's title adds to its caption: the open slot with the save's present name, and a
// "*" while there are unsaved changes; nothing while no slot is open.
std::string OpenSlotTitle(const Session& session);

}  // namespace vorlan
