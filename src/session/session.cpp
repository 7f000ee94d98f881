#include "session/session.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <vector>

#include "format/game_file.h"
#include "platform/file_system.h"
#include "session/file_reason.h"
#include "session/file_steps.h"
#include "session/link_guard.h"
#include "session/restore_journal.h"
#include "session/save_journal.h"
#include "session/slot_images.h"
#include "session/slot_lock.h"
#include "session/slots.h"
#include "session/step_names.h"
#include "text/dialogs.h"
#include "text/text_format.h"
#include "util/paths.h"

namespace vorlan {

namespace {

// What the table references point at until the launcher binds a game.
const TText kNoTexts;
// ResTable: the question before "&Zurück" leaves unsaved changes.
constexpr int kLeaveSlotQuestion = 36;
// ResTable: backups and restoring them.
constexpr int kBackupFailed = 38;
constexpr int kNoBackups = 39;
constexpr int kRestoreListLabel = 40;
constexpr int kRestoreQuestion = 41;
constexpr int kRestored = 42;
constexpr int kRestoreFailed = 43;

// A row of the restore list: date, time and the save's name the backup holds.
std::string BackupRow(const TText& res, const BackupEntry& backup) {
    const std::string path = FindInFolder(backup.folder, kGameFileNames[kSaveInfoDat]);
    const auto file = GameFile::Open(path, GameFile::Mode::Read);
    const auto image = file ? file->ReadAll() : std::nullopt;
    const auto name = image ? ReadSaveNameField(*image) : std::nullopt;
    return BackupDate(backup.name) + "  " + BackupTime(backup.name) + "   " +
           name.value_or(GetTextOr(res, 3, "Unbekannt"));
}

}  // namespace

std::string BackupFailedText(const TText& res, const BackupResult& backup) {
    const std::error_code& cause = backup.cause;
    std::string reason = backup.error;
    if (cause == std::errc::permission_denied || cause == std::errc::operation_not_permitted) {
        reason = GetTextFmt(res, kResBackupNoPermission, backup.path);
    } else if (cause == std::errc::no_space_on_device) {
        reason = GetTextFmt(res, kResBackupDiskFull, backup.path);
    } else if (cause == std::errc::read_only_file_system) {
        reason = GetTextFmt(res, kResBackupReadOnly, backup.path);
    }
    return GetTextFmt(res, kBackupFailed, reason) + "\n\n" + GetTextFmt(res, kResBackupDirHint);
}

Session::Session(Dialogs& dialogs, const FileSteps& steps)
    : dialogs(dialogs),
      ErrorTable(&kNoTexts),
      ResTable(&kNoTexts),
      CaptionTable(&kNoTexts),
      DataTable(&kNoTexts),
      steps_(steps) {
    tabVisible_[kTabSlot] = true;
    listMessages_ = {&dialogs, ErrorTable};
    CurrentData.BindMessages(&listMessages_);
    OriginalData.BindMessages(&listMessages_);
}

void Session::BindGame(int gameKind, const TextTables& tables) {
    GameKind = gameKind;
    ErrorTable = &tables.Fehler;
    ResTable = &tables.Res;
    CaptionTable = gameKind == 0 ? &tables.UCaption : &tables.XCaption;
    DataTable = gameKind == 0 ? &tables.UData : &tables.XData;
    listMessages_.errors = ErrorTable;
}

void Session::SetGameFolder(const std::string& folder) {
    GameFolder = folder.empty() ? folder : WithTrailingSeparator(folder);
}

bool Session::TabVisible(int tab) const {
    return tab >= 0 && tab < kTabCount && tabVisible_[static_cast<std::size_t>(tab)];
}

void Session::HideTab(int tab) {
    if (!TabVisible(tab)) return;
    tabVisible_[static_cast<std::size_t>(tab)] = false;
    view_->TabVisibilityChanged(tab, false);
}

void Session::SetSessionTabsVisible(bool visible) {
    for (int tab = kTabInfo; tab < kTabCount; ++tab) {
        if (tabVisible_[static_cast<std::size_t>(tab)] == visible) continue;
        tabVisible_[static_cast<std::size_t>(tab)] = visible;
        view_->TabVisibilityChanged(tab, visible);
    }
}

namespace {

std::string FileName(int file) {
    return kGameFileNames[static_cast<std::size_t>(file)];
}

// The paths of the slot's sixteen files, in any letter case.
std::vector<std::string> Paths(const std::string& slotFolder) {
    return FindEachInFolder(slotFolder,
                            std::vector<std::string>(kGameFileNames.begin(), kGameFileNames.end()));
}

// Which file each of the slot's files is now; nothing for one that cannot be opened.
std::array<std::optional<sys::FileId>, kGameFileCount> FileIdsOf(const std::string& slotFolder) {
    std::array<std::optional<sys::FileId>, kGameFileCount> ids;
    const std::vector<std::string> paths = Paths(slotFolder);
    for (std::size_t index = 0; index < ids.size(); ++index) {
        if (const auto file = GameFile::Open(paths[index], GameFile::Mode::Read))
            ids[index] = file->Id();
    }
    return ids;
}

// The files a step depends on: its own and those it always patches.
std::vector<int> FilesOf(const SaveStep& step) {
    std::vector<int> files = {step.file};
    files.insert(files.end(), step.alsoPatches.begin(), step.alsoPatches.end());
    return files;
}

// The files a step's writer is given: those it depends on, and those it patches when they were
// whole at the load.
std::vector<int> BoundFiles(const SaveStep& step,
                            const std::array<bool, kGameFileCount>& unusable) {
    std::vector<int> files = FilesOf(step);
    for (const int file : step.patchesIfWhole) {
        if (!unusable[static_cast<std::size_t>(file)]) files.push_back(file);
    }
    return files;
}

}  // namespace

// The files of a step encoded twice over `over`: with the data as last loaded or saved and with
// the data as edited. False when the writer cannot write the data set at all.
struct BothEncodings {
    std::array<FileImage, kGameFileCount> asLoaded;
    std::array<FileImage, kGameFileCount> asEdited;
};

namespace {

bool EncodeBoth(const Session& session, const SaveStep& step, const std::vector<int>& files,
                const std::array<FileImage, kGameFileCount>& over, BothEncodings& encodings) {
    SaveImages loaded;
    SaveImages edited;
    for (int file : files) {
        const auto index = static_cast<std::size_t>(file);
        encodings.asLoaded[index] = over[index];
        encodings.asEdited[index] = over[index];
        loaded.Bind(file, &encodings.asLoaded[index]);
        edited.Bind(file, &encodings.asEdited[index]);
    }
    return step.writer(session, session.OriginalData, loaded) &&
           step.writer(session, session.CurrentData, edited);
}

}  // namespace

void Session::LoadAllFiles() {
    LoadFiles(Paths(SlotFolder), false);
}

void Session::LoadFiles(const std::vector<std::string>& paths, bool findReadOnly) {
    FileUnusable.fill(false);
    onDisk_.fill(std::nullopt);
    onDiskIds_.fill(std::nullopt);
    bool writeProtected = false;
    std::array<bool, kGameFileCount> opened{};
    // Each file missing or too short gets its line of the one message the load shows.
    std::string unusable;
    CurrentData.BaseLoc.fill(kNoLocation);
    CurrentData.CraftLoc.fill(kNoLocation);
    for (const LoadStep& step : steps_.load) {
        const auto index = static_cast<std::size_t>(step.file);
        const auto file = GameFile::Open(paths[index], GameFile::Mode::Read);
        if (findReadOnly && file != nullptr && !opened[index])
            writeProtected = writeProtected || WriteProtected(*file, paths[index]);
        opened[index] = true;
        std::optional<FileImage> image = file != nullptr ? file->ReadAll() : std::nullopt;
        onDisk_[index] = image;
        if (image) onDiskIds_[index] = file->Id();
        const bool complete = image && image->Length() >= step.needs[GameKind == 0 ? 0 : 1];
        FileOk[index] = complete;
        FileUnusable[index] = !complete;
        FileFound[index] = image.has_value();
        if (!complete) {
            unusable +=
                (unusable.empty() ? "" : "\n") +
                GetTextFmt(*ErrorTable, image ? 1 : step.missingMessage, FileName(step.file));
            if (!step.readsShortFile) image.reset();
        }
        if (step.reader != nullptr) step.reader(*this, image ? &*image : nullptr);
        knownImages_[index] = image ? std::move(*image) : FileImage();
        if (!complete && step.hiddenWhenMissing >= 0) HideTab(step.hiddenWhenMissing);
    }
    if (findReadOnly) {
        // A file no step reads is looked up on its own.
        for (std::size_t index = 0; index < paths.size() && !writeProtected; ++index) {
            if (!opened[index]) writeProtected = WriteProtected(paths[index]);
        }
        ReadOnly = writeProtected;
    }
    if (!unusable.empty()) dialogs.Message(unusable + PartsNotEditable());
    CommonTail();
}

std::string Session::PartsNotEditable() const {
    std::string parts;
    for (const SaveStep& step : steps_.save) {
        if (FilesKeptFrom(step.file).empty()) continue;
        parts += (parts.empty() ? "" : ", ") + GetTextFmt(*ResTable, step.part);
    }
    return parts.empty() ? "" : "\n" + GetTextFmt(*ResTable, kResPartsNotEditable, parts);
}

// What a save writes, found before any file is opened.
struct SavePlan {
    // The steps whose files the edits change.
    std::vector<const SaveStep*> steps;
    // The steps the edits leave as the files hold them: their files are neither opened nor
    // written, yet their records settle as after a write.
    std::vector<const SaveStep*> unchanged;
    std::array<bool, kGameFileCount> writes{};
};

// The files of one save: what they held before it, and what the save makes of them.
struct SaveFiles {
    // Held from the opening to the end of the writing, given back after the files are closed.
    sys::FileLock lock;
    std::array<std::unique_ptr<GameFile>, kGameFileCount> open;
    std::array<FileImage, kGameFileCount> present;
    std::array<FileImage, kGameFileCount> patched;

    bool WritesAnything() const { return present != patched; }
};

bool Session::SaveAllFiles() {
    SaveOk = false;
    if (RefuseReadOnly() || RefuseBrokenLinks(*this) || (ConfirmSave && !ConfirmSave()))
        return false;
    const SavePlan plan = PlanSave();
    SaveFiles files;
    const Prepared prepared = PrepareFiles(plan, files);
    if (prepared != Prepared::Ready) {
        if (prepared == Prepared::Failed) CommonTail(false);
        return false;
    }
    const bool writesAnything = files.WritesAnything();
    // A file the game saved into since the load gets the edits as well ("Trotzdem speichern"):
    // afterwards the data sets must hold what the files hold, the game's values with the edits.
    bool intoNewerFiles = false;
    for (std::size_t index = 0; index < files.open.size(); ++index) {
        intoNewerFiles = intoNewerFiles || (files.patched[index] != files.present[index] &&
                                            files.present[index] != knownImages_[index]);
    }
    if (writesAnything && !WriteFiles(files)) {
        dialogs.Message(GetTextFmt(*ResTable, 20));
        CommonTail(false);
        return false;
    }
    SettleRecords(plan, files);
    SaveOk = true;
    dialogs.Message(GetTextFmt(*ResTable, writesAnything ? 19 : kResNothingToSave));
    ReportFilesLeftAlone();
    if (intoNewerFiles) {
        LoadAllFiles();
    } else {
        CommonTail();
    }
    return true;
}

SavePlan Session::PlanSave() {
    SavePlan plan;
    for (const SaveStep& step : steps_.save) {
        if (!SaveRuns(step)) continue;
        const std::vector<int> edited = EditedFiles(step);
        if (edited.empty()) {
            plan.unchanged.push_back(&step);
            continue;
        }
        plan.steps.push_back(&step);
        // The files the step depends on are written together; one it patches only when whole is
        // opened only when the edits change it.
        for (int file : FilesOf(step)) plan.writes[static_cast<std::size_t>(file)] = true;
        for (int file : edited) plan.writes[static_cast<std::size_t>(file)] = true;
    }
    return plan;
}

Session::Prepared Session::PrepareFiles(const SavePlan& plan, SaveFiles& files) {
    const int fileCount =
        static_cast<int>(std::count(plan.writes.begin(), plan.writes.end(), true));
    for (;;) {
        if (ReportFilesInUse(plan.writes) || !SettleChangedOnDisk(fileCount))
            return Prepared::Stopped;
        files = SaveFiles();
        // A save that opens nothing writes nothing and leaves the slot as it is, lock file and all.
        if (fileCount > 0 && !LockForWriting(files.lock)) return Prepared::Stopped;
        if (!OpenFilesToWrite(plan, files) || !EncodeEdits(plan, files)) return Prepared::Failed;
        if (!files.WritesAnything()) return Prepared::Ready;
        // The slot is backed up once everything to write is known and before the first byte is;
        // a save whose backup fails writes nothing.
        if (!BackUpBeforeWriting()) return Prepared::Failed;
        // The backup takes a moment with its syncs, and the game may save meanwhile: the files
        // are looked at again right before the first byte goes in, and the question comes again
        // over what the game wrote.
        if (!StillAsOpened(files)) continue;
        // What the save is about to write is journaled first: a save killed halfway is put back
        // at the next opening of the slot, so the slot is never left half old and half new.
        return JournalBeforeWriting(files.present, files.patched) ? Prepared::Ready
                                                                  : Prepared::Failed;
    }
}

bool Session::OpenFilesToWrite(const SavePlan& plan, SaveFiles& files) {
    // Every file the save writes is opened for patching before anything is written: one that
    // cannot be opened or has become too short stops the whole save.
    std::string refused;
    std::string inUse;
    const std::vector<std::string> paths = Paths(SlotFolder);
    for (int file = 0; file < kGameFileCount; ++file) {
        const auto index = static_cast<std::size_t>(file);
        if (!plan.writes[index]) continue;
        int error = 0;
        auto open = GameFile::Open(paths[index], GameFile::Mode::Patch, &error);
        std::optional<FileImage> image = open != nullptr ? open->ReadAll() : std::nullopt;
        // Patched, a file with a second name would change under that name too.
        if (open != nullptr && open->HasOtherNames()) {
            dialogs.Message(GetTextFmt(*ResTable, kResHardLinkedGameFile, paths[index]));
            image.reset();
        }
        if (!image || image->Length() < steps_.NeedsOf(file, GameKind)) {
            // On Windows the game or DOSBox may hold a file while it saves.
            std::string& list = error == EBUSY ? inUse : refused;
            list += (list.empty() ? "" : ", ") + FileName(file);
            continue;
        }
        files.present[index] = *image;
        files.patched[index] = std::move(*image);
        files.open[index] = std::move(open);
    }
    if (refused.empty() && inUse.empty()) return true;
    if (!inUse.empty()) dialogs.Message(GetTextFmt(*ResTable, kResFileInUse, inUse));
    if (!refused.empty()) dialogs.Message(GetTextFmt(*ErrorTable, 1, refused));
    dialogs.Message(GetTextFmt(*ResTable, 20));
    return false;
}

bool Session::EncodeEdits(const SavePlan& plan, SaveFiles& files) {
    // Each writer encodes the data as last loaded or saved and as edited over the images so far;
    // only the bytes where the two differ go into the patched images. A writer that cannot write
    // the data set stops the whole save, after every such writer is named.
    bool encoded = true;
    for (const SaveStep* step : plan.steps) {
        std::vector<int> opened;
        for (int file : BoundFiles(*step, FileUnusable)) {
            if (plan.writes[static_cast<std::size_t>(file)]) opened.push_back(file);
        }
        BothEncodings both;
        if (!EncodeBoth(*this, *step, opened, files.patched, both)) {
            dialogs.Message(GetTextFmt(*ErrorTable, 5, step->routine));
            encoded = false;
            continue;
        }
        for (int file : opened) {
            const auto index = static_cast<std::size_t>(file);
            const auto changed = EditedRanges(file, files.present[index], both);
            if (step->packs && !changed.empty()) {
                files.patched[index] = both.asEdited[index];
                continue;
            }
            for (const ByteRange& range : changed) {
                files.patched[index].WriteBytes(
                    range.begin, both.asEdited[index].Slice(range.begin, range.end - range.begin));
            }
        }
    }
    if (!encoded) dialogs.Message(GetTextFmt(*ResTable, 20));
    return encoded;
}

std::vector<ByteRange> Session::EditedRanges(int file, const FileImage& present,
                                             const BothEncodings& both) const {
    const auto index = static_cast<std::size_t>(file);
    const std::vector<ByteRange> changed =
        ChangedRanges(both.asLoaded[index], both.asEdited[index]);
    // Where the file holds what the load read, the bytes an edit leaves alone hold its value
    // already. Into the game's newer save they would keep the game's bytes beside the edit's
    // (money 7,820,400 edited to 4,215,536 came out 4,215,920): each edited field goes in whole.
    if (steps_.fields == nullptr || present == knownImages_[index]) return changed;
    return WidenToFields(changed, steps_.fields(file, GameKind), present.Length());
}

bool Session::StillAsOpened(const SaveFiles& files) const {
    const std::vector<std::string> paths = Paths(SlotFolder);
    for (std::size_t index = 0; index < files.open.size(); ++index) {
        if (files.open[index] == nullptr) continue;
        // The file under the name must still be the one opened (the game may delete a file and
        // write it anew), and hold what it held then and what the question last looked at.
        const auto now = GameFile::Open(paths[index], GameFile::Mode::Read);
        const std::optional<FileImage> image = now != nullptr ? now->ReadAll() : std::nullopt;
        if (!image || *image != files.present[index] || now->Id() != files.open[index]->Id() ||
            onDisk_[index] != files.present[index] || onDiskIds_[index] != now->Id()) {
            return false;
        }
    }
    return true;
}

bool Session::WriteFiles(SaveFiles& files) {
    for (int file = 0; file < kGameFileCount; ++file) {
        const auto index = static_cast<std::size_t>(file);
        if (files.open[index] == nullptr) continue;
        // A file counts as saved only once it is on the disk, not merely in the system's cache.
        if (files.open[index]->WriteChanges(files.present[index], files.patched[index]) &&
            files.open[index]->Sync())
            continue;
        dialogs.Message(GetTextFmt(*ErrorTable, 2, FileName(file)));
        PutBackAfterFailure(files);
        return false;
    }
    for (std::size_t index = 0; index < files.open.size(); ++index) {
        if (files.open[index] == nullptr) continue;
        knownImages_[index] = files.patched[index];
        onDisk_[index] = files.patched[index];
    }
    // The save is over: the files hold what the session knows of them.
    RemoveSaveJournal(SlotFolder);
    return true;
}

void Session::PutBackAfterFailure(SaveFiles& files) {
    // Every file the save reached goes back, not only those of one step: a soldier written as in
    // transfer without the transfer that delivers him is a slot no player chose. The journal
    // holds what each file held; the files are closed first, as Windows lets no second handle
    // patch a file this one patches.
    for (auto& open : files.open) open.reset();
    if (RollBackInterruptedSave(SlotFolder) == JournalOutcome::RolledBack) {
        dialogs.Message(GetTextFmt(*ResTable, kResSavePutBack));
        return;
    }
    // What the files hold is unknown until the next opening puts them back by the journal, which
    // stays for it; nothing more is written into the slot until then.
    for (std::size_t index = 0; index < files.present.size(); ++index) {
        if (files.present[index] != files.patched[index]) onDisk_[index].reset();
    }
    ReadOnly = true;
    dialogs.Message(GetTextFmt(*ResTable, kResPutBackFailed, SlotFolder + kSaveJournal));
}

void Session::SettleRecords(const SavePlan& plan, SaveFiles& files) {
    // The files hold the edits now: each step's records settle (ended records dropped, a new
    // craft learns its record), so that the next save does not write them a second time.
    SaveImages saved;
    for (int file = 0; file < kGameFileCount; ++file) {
        const auto index = static_cast<std::size_t>(file);
        if (files.open[index] != nullptr) saved.Bind(file, &files.patched[index]);
    }
    for (const SaveStep* step : plan.steps) {
        if (step->afterWrite != nullptr) step->afterWrite(CurrentData, saved);
    }
    for (const SaveStep* step : plan.unchanged) {
        if (step->afterWrite == nullptr) continue;
        SaveImages known;
        for (int file : FilesOf(*step)) {
            known.Bind(file, &knownImages_[static_cast<std::size_t>(file)]);
        }
        step->afterWrite(CurrentData, known);
    }
}

bool Session::LockForWriting(sys::FileLock& lock) {
    int error = 0;
    lock = LockSlot(SlotFolder, error);
    if (lock.Held()) return true;
    dialogs.Message(error == EBUSY
                        ? GetTextFmt(*ResTable, kResSlotBusy, SlotFolder)
                        : GetTextFmt(*ErrorTable, 2,
                                     FileFailure(*ResTable, SlotFolder + kSlotLockFile, error)));
    return false;
}

void Session::ReportFilesLeftAlone() {
    // A slot that lacks a file saves whatever else it can: the player learns which files the
    // edits could not reach.
    std::string names;
    for (int file = 0; file < kGameFileCount; ++file) {
        if (FileUnusable[static_cast<std::size_t>(file)])
            names += (names.empty() ? "" : ", ") + FileName(file);
    }
    if (!names.empty()) dialogs.Message(GetTextFmt(*ResTable, kResFilesLeftAlone, names));
}

bool Session::ReportFilesInUse(const std::array<bool, kGameFileCount>& writes) {
    // On Windows the game or DOSBox holds a file without sharing while it saves. Such a file
    // cannot even be read, so it is named as in use before the check for changes on the disk
    // takes it for one.
    std::string inUse;
    const std::vector<std::string> paths = Paths(SlotFolder);
    for (std::size_t index = 0; index < writes.size(); ++index) {
        int error = 0;
        if (writes[index] &&
            GameFile::Open(paths[index], GameFile::Mode::Read, &error) == nullptr &&
            error == EBUSY) {
            inUse += (inUse.empty() ? "" : ", ") + FileName(static_cast<int>(index));
        }
    }
    if (inUse.empty()) return false;
    dialogs.Message(GetTextFmt(*ResTable, kResFileInUse, inUse));
    return true;
}

bool Session::JournalBeforeWriting(const std::array<FileImage, kGameFileCount>& present,
                                   const std::array<FileImage, kGameFileCount>& patched) {
    std::vector<JournalFile> journal;
    const std::vector<std::string> paths = Paths(SlotFolder);
    for (std::size_t index = 0; index < present.size(); ++index) {
        if (present[index] == patched[index]) continue;
        journal.push_back(
            {sys::Utf8Of(sys::PathOf(paths[index]).filename()), present[index], patched[index]});
    }
    const int error = WriteSaveJournal(SlotFolder, journal);
    if (error == 0) return true;
    dialogs.Message(GetTextFmt(*ResTable, kResJournalFailed,
                               FileFailure(*ResTable, SlotFolder + kSaveJournal, error)));
    return false;
}

bool Session::SettleInterruptedWrites() {
    // What a stopped save or restore left is settled only under the slot's lock: while another
    // Vorlan holds it, its journal and staged files are its own work in progress, not leftovers.
    // A slot without such work is left as it is, lock file and all.
    if (!HasUnfinishedRestore(SlotFolder) && !HasSaveJournal(SlotFolder)) return true;
    const sys::FileLock lock = LockSlotIfFree(SlotFolder);
    if (!lock.Held()) return true;
    CompleteInterruptedRestore(SlotFolder);
    switch (RollBackInterruptedSave(SlotFolder)) {
        case JournalOutcome::None:
            return true;
        case JournalOutcome::RolledBack:
            dialogs.Message(GetTextFmt(*ResTable, kResSaveRolledBack));
            return true;
        case JournalOutcome::Conflict:
            dialogs.Message(GetTextFmt(*ResTable, kResJournalConflict, SlotFolder + kSaveJournal));
            return false;
    }
    return false;
}

bool Session::SaveRuns(const SaveStep& step) const {
    if (step.writer == nullptr || !TabVisible(step.tab)) return false;
    const std::vector<int> files = FilesOf(step);
    return std::none_of(files.begin(), files.end(),
                        [this](int file) { return FileUnusable[static_cast<std::size_t>(file)]; });
}

std::vector<int> Session::EditedFiles(const SaveStep& step) {
    // Both encodings are pure functions of the data and the bytes they are written over: where
    // they agree over the files as known, the edits leave the bytes as they are. A writer that
    // fails counts as a change of the files the step depends on, so that the save reports it.
    const std::vector<int> bound = BoundFiles(step, FileUnusable);
    BothEncodings both;
    if (!EncodeBoth(*this, step, bound, knownImages_, both)) return FilesOf(step);
    std::vector<int> edited;
    for (const int file : bound) {
        const auto index = static_cast<std::size_t>(file);
        if (both.asLoaded[index] != both.asEdited[index]) edited.push_back(file);
    }
    return edited;
}

bool Session::StepRuns(int file) const {
    return std::any_of(steps_.save.begin(), steps_.save.end(), [this, file](const SaveStep& step) {
        return step.file == file && SaveRuns(step);
    });
}

std::string Session::FilesKeptFrom(int file) const {
    std::string names;
    for (const SaveStep& step : steps_.save) {
        if (step.file != file) continue;
        for (const int needed : FilesOf(step)) {
            const auto at = static_cast<std::size_t>(needed);
            if (FileUnusable[at])
                names += (names.empty() ? "" : ", ") + std::string(kGameFileNames[at]);
        }
    }
    return names;
}

bool Session::EditReachesFile(int file) {
    const std::string names = FilesKeptFrom(file);
    if (names.empty()) return true;
    dialogs.Message(GetTextFmt(*ResTable, kResEditNotWritten, names));
    return false;
}

void Session::CommonTail(bool filesHoldCurrentData) {
    for (const LinkStep link : steps_.links) link(*this);
    if (filesHoldCurrentData) CopyDataSet(OriginalData, CurrentData);
    for (TSpielDaten* data : {&CurrentData, &OriginalData}) {
        if (!TabVisible(kTabBase)) data->Bases.Clear();
        if (!TabVisible(kTabSoldier)) data->Soldiers.Clear();
        if (!TabVisible(kTabKlimazelle)) data->Aliens.Clear();
        if (!TabVisible(kTabFighter)) data->Crafts.Clear();
        if (!TabVisible(kTabTransfer)) data->Transfers.Clear();
    }
    if (filesHoldCurrentData) {
        LinksAtLoad = CheckLinks(CurrentData);
        view_->FilesHoldData();
    }
    // A save is not undone: the files are the user's record.
    if (filesHoldCurrentData) StartHistory();
    RefreshTabs();
}

void Session::RefreshTabs() {
    // Filling a tab's controls may run its handlers; what they find is no step of the user's.
    const bool was = refreshing_;
    refreshing_ = true;
    for (const SessionTab tab : kRefreshOrder) view_->RefreshTab(tab);
    refreshing_ = was;
}

void Session::StartHistory() {
    history_.Reset(CurrentData, OriginalData);
    joinSteps_ = false;
    view_->HistoryChanged();
}

void Session::RecheckModified() {
    if (OpenSlot == 0) return;
    Modified = std::any_of(steps_.save.begin(), steps_.save.end(), [this](const SaveStep& step) {
        return SaveRuns(step) && !EditedFiles(step).empty();
    });
}

void Session::RecordStep(int name) {
    if (refreshing_) return;
    const bool join = EditingLocked && joinSteps_;
    const int stepsBefore = history_.UndoSteps();
    if (history_.Record(name, CurrentData, OriginalData, join)) {
        // A join that brought the data back took its step away: what follows under the same lock
        // must not join the user's step before it.
        joinSteps_ = EditingLocked && !(join && history_.UndoSteps() < stepsBefore);
        view_->HistoryChanged();
    }
    RecheckModified();
}

void Session::SetEditingLocked(bool locked) {
    EditingLocked = locked;
    if (!locked) joinSteps_ = false;
    view_->HistoryChanged();
}

bool Session::Undo() {
    if (EditingLocked) return false;
    // An edit that no handler recorded is the last step: the undo takes that one back, never
    // the one before it together with it.
    if (history_.Differs(CurrentData, OriginalData)) RecordStep(kResStepOther);
    if (!history_.Undo(CurrentData, OriginalData)) return false;
    RecheckModified();
    RefreshTabs();
    view_->HistoryChanged();
    return true;
}

bool Session::Redo() {
    if (EditingLocked || !history_.Redo(CurrentData, OriginalData)) return false;
    RecheckModified();
    RefreshTabs();
    view_->HistoryChanged();
    return true;
}

bool Session::BackUpBeforeWriting() {
    if (!BackupBeforeSave) return true;
    // Whenever the slot holds something no backup holds, the state before this write is kept.
    const BackupResult backup = Backups().MakeUnlessCurrent(BackupClock::now());
    if (!backup.ok) {
        dialogs.Message(BackupFailedText(*ResTable, backup));
        return false;
    }
    return true;
}

bool Session::SettleChangedOnDisk(int filesEdited) {
    const SlotImages now = ReadSlotImages(SlotFolder);
    const std::array<std::optional<sys::FileId>, kGameFileCount> ids = FileIdsOf(SlotFolder);
    std::vector<int> changed;
    for (int file = 0; file < kGameFileCount; ++file) {
        const auto index = static_cast<std::size_t>(file);
        // A file the game deleted and wrote anew is its new save, even where the bytes agree:
        // edits patched into the file opened before would go into the deleted one.
        if (onDisk_[index] != now[index] || (now[index] && ids[index] != onDiskIds_[index]))
            changed.push_back(file);
    }
    if (changed.empty()) return true;
    std::string names;
    for (const int file : changed) names += (names.empty() ? "" : ", ") + FileName(file);
    const std::string question =
        GetTextFmt(*ResTable, kResSlotChanged, names) + "\n\n" +
        FormatText(GetTextOr(*ResTable, kResEditsLost, "%d"), {std::int64_t{filesEdited}});
    std::vector<std::string> buttons = {GetTextFmt(*ResTable, kResReloadButton),
                                        GetTextFmt(*ResTable, kResSaveAnywayButton)};
    if (ShowDiskChanges) buttons.push_back(GetTextFmt(*ResTable, kResShowDifferencesButton));
    buttons.push_back(GetTextFmt(*ResTable, kResCancelButton));
    // The player may look at the differences as often as he likes before choosing.
    const int differences = 2;
    int answer = 0;
    while (true) {
        answer = dialogs.Ask(question, GetTextFmt(*ResTable, kResSlotChangedTitle), buttons);
        if (!ShowDiskChanges || answer != differences) break;
        ShowDiskChanges();
    }
    if (answer == 0) {
        // The user drops the edits for the game's newer save.
        Modified = false;
        SetSessionTabsVisible(true);
        LoadAllFiles();
        return false;
    }
    if (answer != 1) return false;
    // The game's newer save is kept before the edits go into it.
    if (BackupBeforeSave) {
        const BackupResult backup = Backups().MakeUnlessCurrent(BackupClock::now());
        if (!backup.ok) {
            dialogs.Message(GetTextFmt(*ResTable, kBackupFailed, backup.error));
            return false;
        }
    }
    onDisk_ = now;
    onDiskIds_ = ids;
    return true;
}

bool Session::RestoreClick() {
    const std::vector<BackupEntry> backups = Backups().List();
    if (backups.empty()) {
        dialogs.Message(GetTextFmt(*ResTable, kNoBackups));
        return false;
    }
    std::vector<std::string> rows;
    for (const BackupEntry& backup : backups) rows.push_back(BackupRow(*ResTable, backup));
    const std::string title = GetTextFmt(*ResTable, kResRestoreMenu);
    const std::string label = GetTextFmt(*ResTable, kRestoreListLabel);
    const auto details = [this, &backups](int row) {
        return RestoreDetails(backups[static_cast<std::size_t>(row)].folder);
    };
    const int chosen = RestoreDetails ? dialogs.ChooseWithDetails(title, label, rows, details)
                                      : dialogs.Choose(title, label, rows);
    if (chosen < 0 || chosen >= static_cast<int>(backups.size())) return false;
    const BackupEntry& backup = backups[static_cast<std::size_t>(chosen)];
    const Dialogs::Answer answer =
        dialogs.Box(GetTextFmt(*ResTable, kRestoreQuestion, rows[static_cast<std::size_t>(chosen)]),
                    GetTextFmt(*ResTable, 32), Dialogs::Buttons::YesNo, Dialogs::Icon::Question);
    if (answer != Dialogs::Answer::Yes) return false;
    return RestoreBackup(backup.name);
}

bool Session::RestoreBackup(const std::string& name) {
    if (RefuseReadOnly()) return false;
    const BackupResult restored = Backups().Restore(name, BackupClock::now());
    dialogs.Message(restored.ok ? GetTextFmt(*ResTable, kRestored, restored.name)
                                : GetTextFmt(*ResTable, kRestoreFailed, restored.error));
    if (restored.name.empty()) return false;
    // What the files hold now replaces the edits, which the question said. A file the backup
    // brought back may show a tab the last load hid.
    Modified = false;
    SetSessionTabsVisible(true);
    LoadAllFiles();
    return restored.ok;
}

bool Session::RefuseReadOnly() {
    if (!ReadOnly) return false;
    dialogs.Message(GetTextFmt(*ResTable, kResReadOnlySlot));
    return true;
}

bool Session::SettleUnsavedChanges(int question) {
    // A read-only slot can take nothing: what it might hold is dropped without a question whose
    // "Ja" could only repeat that nothing can be written.
    if (!Modified || ReadOnly) return true;
    const Dialogs::Answer answer =
        dialogs.Box(GetTextFmt(*ResTable, question), GetTextFmt(*ResTable, 32),
                    Dialogs::Buttons::YesNoCancel, Dialogs::Icon::Question);
    if (answer == Dialogs::Answer::Cancel) return false;
    // A failed save keeps the changes and the slot: nothing may be lost behind its message.
    if (answer == Dialogs::Answer::Yes && !SaveAllFiles()) return false;
    Modified = false;
    return true;
}

bool Session::OpenSaveSlot(int n) {
    if (n == OpenSlot) return false;
    // Read as the wrong game, every file whose size differs would be reported unreadable and a
    // save would write the chosen game's records into the other game's files.
    const std::string folder = SlotFolderOf(GameFolder, n);
    const std::optional<int> filesGame = GameOfFolder(folder);
    if (filesGame && *filesGame != GameKind) {
        dialogs.Message(OtherGameText(*ResTable, folder, *filesGame, GameKind));
        return false;
    }
    if (!SettleUnsavedChanges(17)) return false;
    OpenSlot = static_cast<std::uint8_t>(n);
    SlotFolder = SlotFolderOf(GameFolder, n);
    // A restore or a save stopped by a crash is finished or undone before anything reads the
    // slot; one whose files something else wrote since stays for a look, and nothing is written.
    const bool settled = SettleInterruptedWrites();
    SetSessionTabsVisible(true);
    LoadFiles(Paths(SlotFolder), true);
    if (!settled) ReadOnly = true;
    // A save would write through a link into a file outside the slot: such a slot is only shown.
    const std::vector<std::string> linked = LinkedGameFiles(SlotFolder);
    const std::vector<std::string> hardLinked = HardLinkedGameFiles(SlotFolder);
    if (!linked.empty()) {
        ReadOnly = true;
        dialogs.Message(GetTextFmt(*ResTable, kResLinkedGameFile, linked.front()));
    } else if (!hardLinked.empty()) {
        ReadOnly = true;
        dialogs.Message(GetTextFmt(*ResTable, kResHardLinkedGameFile, hardLinked.front()));
    } else if (ReadOnly) {
        dialogs.Message(GetTextFmt(*ResTable, kResReadOnlySlot));
    }
    return true;
}

bool Session::CloseSlot() {
    if (!SettleUnsavedChanges(kLeaveSlotQuestion)) return false;
    // Changes the user chose to drop must not come back when the slot is opened again. Before any
    // slot was opened there is nothing to drop, and the empty data set has no bases to copy.
    if (OpenSlot != 0) CopyDataSet(CurrentData, OriginalData);
    StartHistory();
    SetSessionTabsVisible(false);
    OpenSlot = 0;
    ReadOnly = false;
    return true;
}

void Session::SaveClick() {
    if (SaveAllFiles()) Modified = false;
}

bool Session::CloseQuery() {
    return SettleUnsavedChanges(18);
}

std::string SlotFolderOf(const std::string& gameFolder, int n) {
    return WithTrailingSeparator(FindInFolder(gameFolder, "GAME_" + std::to_string(n)));
}

std::string SlotCaption(const TText& captions, int n) {
    // A blank entry is a gap in the table, as for every caption.
    std::string format = GetTextOr(captions, 21, "");
    if (format.empty()) format = "Spielstand Nr. %d";
    return FormatText(format, {std::int64_t{n}});
}

std::string OpenSlotTitle(const Session& session) {
    if (session.OpenSlot == 0) return {};
    return SlotCaption(*session.CaptionTable, session.OpenSlot) + ": " +
           session.CurrentData.SaveName + (session.Modified ? " *" : "");
}

}  // namespace vorlan
