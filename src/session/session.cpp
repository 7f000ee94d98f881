#include "session/session.h"

#include <algorithm>

#include "session/file_table.h"
#include "text/dialogs.h"
#include "text/text_format.h"
#include "util/paths.h"

namespace vorlan {

namespace {

// What the table references point at until the launcher binds a game.
const TText kNoTexts;

}  // namespace

Session::Session(Dialogs& dialogs)
    : dialogs(dialogs),
      ErrorTable(&kNoTexts),
      ResTable(&kNoTexts),
      CaptionTable(&kNoTexts),
      DataTable(&kNoTexts) {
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

bool Session::OpenGameFile(int file, GameFile::Mode mode) {
    const auto index = static_cast<std::size_t>(file);
    CurrentFile = GameFile::Open(FindInFolder(SlotFolder, kGameFileNames[index]), mode);
    // A file too short for its reader stays out of every save until the next load.
    if (FileShort[index]) CurrentFile.reset();
    FileOk[index] = CurrentFile != nullptr;
    return FileOk[index];
}

bool Session::RequireFile(int file, std::int64_t size) {
    const auto index = static_cast<std::size_t>(file);
    if (CurrentFile != nullptr && FileOk[index] && CurrentFile->Length() >= size) return true;
    if (CurrentFile != nullptr) {
        FileShort[index] = true;
        FileOk[index] = false;
        CloseGameFile();
    }
    dialogs.Message(GetTextFmt(*ErrorTable, 1, kGameFileNames[index]));
    return false;
}

void Session::LoadAllFiles() {
    FileShort.fill(false);
    CurrentData.BaseLoc.fill(kNoLocation);
    CurrentData.CraftLoc.fill(kNoLocation);
    for (const LoadStep& step : kLoadSteps) {
        OpenGameFile(step.file, GameFile::Mode::Read);
        if (step.reader != nullptr) {
            step.reader(*this);
        } else if (!FileOk[static_cast<std::size_t>(step.file)]) {
            dialogs.Message(
                GetTextFmt(*ErrorTable, 1, kGameFileNames[static_cast<std::size_t>(step.file)]));
        }
        CloseGameFile();
        if (!FileOk[static_cast<std::size_t>(step.file)] && step.hiddenWhenMissing >= 0)
            HideTab(step.hiddenWhenMissing);
    }
    CommonTail();
}

bool Session::SaveAllFiles() {
    SaveOk = true;
    for (const SaveStep& step : kSaveSteps) {
        OpenGameFile(step.file, GameFile::Mode::Patch);
        if (step.writer != nullptr && TabVisible(step.tab)) step.writer(*this);
        CloseGameFile();
    }
    SaveOk = SaveOk && std::all_of(FileOk.begin(), FileOk.end(), [](bool ok) { return ok; });
    dialogs.Message(GetTextFmt(*ResTable, SaveOk ? 19 : 20));
    CommonTail();
    return SaveOk;
}

void Session::CommonTail() {
    CopyDataSet(OriginalData, CurrentData);
    for (TSpielDaten* data : {&CurrentData, &OriginalData}) {
        if (!TabVisible(kTabBase)) data->Bases.Clear();
        if (!TabVisible(kTabSoldier)) data->Soldiers.Clear();
        if (!TabVisible(kTabKlimazelle)) data->Aliens.Clear();
        if (!TabVisible(kTabFighter)) data->Crafts.Clear();
        if (!TabVisible(kTabTransfer)) data->Transfers.Clear();
    }
    for (const SessionTab tab : kRefreshOrder) view_->RefreshTab(tab);
}

bool Session::OpenSaveSlot(int n) {
    if (n == OpenSlot) return false;
    if (Modified) {
        const Dialogs::Answer answer =
            dialogs.Box(GetTextFmt(*ResTable, 17), GetTextFmt(*ResTable, 32),
                        Dialogs::Buttons::YesNoCancel, Dialogs::Icon::Question);
        if (answer == Dialogs::Answer::Cancel) return false;
        if (answer == Dialogs::Answer::Yes) SaveAllFiles();
        Modified = false;
    }
    OpenSlot = static_cast<std::uint8_t>(n);
    SlotFolder = SlotFolderOf(GameFolder, n);
    SetSessionTabsVisible(true);
    LoadAllFiles();
    return true;
}

void Session::CloseSlot() {
    SetSessionTabsVisible(false);
    OpenSlot = 0;
}

void Session::SaveClick() {
    SaveAllFiles();
    Modified = false;
}

bool Session::CloseQuery() {
    if (Modified) {
        const Dialogs::Answer answer =
            dialogs.Box(GetTextFmt(*ResTable, 18), GetTextFmt(*ResTable, 32),
                        Dialogs::Buttons::YesNoCancel, Dialogs::Icon::Question);
        if (answer == Dialogs::Answer::Cancel) return false;
        if (answer == Dialogs::Answer::Yes) SaveAllFiles();
    }
    Modified = false;
    return true;
}

std::string SlotFolderOf(const std::string& gameFolder, int n) {
    return WithTrailingSeparator(FindInFolder(gameFolder, "GAME_" + std::to_string(n)));
}

std::string SlotCaption(const TText& captions, int n) {
    return FormatText(GetTextOr(captions, 21, "Spielstand Nr. %d"), {std::int64_t{n}});
}

}  // namespace vorlan
