// The editor window's views of what differs: its own edits, what the game changed on disk, what
// a backup would bring back.

#include <set>
#include <string>
#include <tuple>

#include "changes/data_changes.h"
#include "editor/changes_panel.h"
#include "editor/changes_texts.h"
#include "editor/save_check_texts.h"
#include "editor/ufo_save_window.h"
#include "session/slot_images.h"
#include "steps/file_table.h"
#include "text/dialogs.h"
#include "text/qt_text.h"
#include "text/text_format.h"

namespace vorlan {

namespace {

// Reading a slot only to compare it: whatever a reader would say about a file is said again
// when the player opens that slot.
class QuietDialogs : public Dialogs {
  public:
    void Message(const std::string&) override {}
    Answer Box(const std::string&, const std::string&, Buttons, Icon) override {
        return Answer::Cancel;
    }
    std::string BrowseForFolder(const std::string&, const std::string&) override { return {}; }
    std::string OpenFileName(const std::string&, const std::string&) override { return {}; }
    std::string SaveFileName(const std::string&, const std::string&) override { return {}; }
};

// The data a slot folder (or a backup's folder) holds, read as opening it does.
struct FolderData {
    FolderData(int gameKind, const TextTables& tables, const std::string& folder) {
        session.BindGame(gameKind, tables);
        session.SlotFolder = folder;
        session.SetSessionTabsVisible(true);
        session.LoadAllFiles();
    }
    QuietDialogs quiet;
    Session session{quiet, kFileSteps};
};

NameTables NamesOf(const Session& session) {
    return {*session.ResTable, *session.CaptionTable, *session.DataTable};
}

// What a change touches: its record, or for the values of a tab's own (the date, the cash) the
// value itself.
using Touch = std::tuple<int, int, std::string>;
using Touched = std::set<Touch>;

Touch TouchOf(const DataChange& change) {
    if (change.record >= 0) return {change.tab, change.record, {}};
    return {change.tab, -1, change.path};
}

Touched TouchedRecords(const std::vector<DataChange>& changes) {
    Touched touched;
    for (const DataChange& change : changes) touched.insert(TouchOf(change));
    return touched;
}

// The panel's rows of the changes, under `section`; records in `marked` get the mark of a record
// both the game and the player changed.
void AppendRows(std::vector<TChangesPanel::Row>& rows, const Session& session,
                const std::vector<DataChange>& changes, const QString& section,
                const Touched& marked = {}) {
    const NameTables names = NamesOf(session);
    for (const DataChange& change : changes) {
        ChangeTexts texts = TextsOf(names, change);
        // The mark goes on the record, or on the value where there is no record.
        std::string& both = change.record >= 0 ? texts.record : texts.field;
        if (marked.contains(TouchOf(change)))
            both = GetTextFmt(*session.ResTable, kResChangedByBoth, both);
        rows.push_back({section, change.tab, ToQString(texts.tab), change.record,
                        ToQString(texts.record), ToQString(texts.field), ToQString(texts.before),
                        ToQString(texts.after)});
    }
}

QString Res(const Session& session, int entry) {
    return ToQString(GetTextFmt(*session.ResTable, entry));
}

std::array<QString, 3> Columns(const Session& session) {
    return {Res(session, kResChangesField), Res(session, kResChangesBefore),
            Res(session, kResChangesAfter)};
}

QString CountText(const Session& session, std::size_t count) {
    if (count == 0) return Res(session, kResNoChanges);
    const TText& res = *session.ResTable;
    return ToQString(FormatText(GetTextOr(res, kResChangeCount, GetTextFmt(res, kResChangeCount)),
                                {static_cast<std::int64_t>(count)}));
}

}  // namespace

void TUfoSave::ChangesClick() {
    if (session_.OpenSlot == 0) return;
    if (changesPanel_ == nullptr) {
        changesPanel_ = new TChangesPanel(this);
        connect(changesPanel_, &TChangesPanel::recordChosen, this, &TUfoSave::ShowFinding);
    }
    FillChangesPanel();
    changesPanel_->show();
    changesPanel_->raise();
    changesPanel_->activateWindow();
}

void TUfoSave::FillChangesPanel() {
    const std::vector<DataChange> changes =
        CompareData(session_.OriginalData, session_.CurrentData, session_.GameKind);
    std::vector<TChangesPanel::Row> rows;
    AppendRows(rows, session_, changes, QString());
    changesPanel_->Fill(
        rows, {Res(session_, kResChangesTitle), CountText(session_, rows.size()), Columns(session_),
               Res(session_, kResShowFindings), Res(session_, kResCloseFindings)});
}

void TUfoSave::ShowDiskChanges() {
    const FolderData disk(session_.GameKind, *tables_, session_.SlotFolder);
    const int game = session_.GameKind;
    const std::vector<DataChange> byGame =
        CompareData(session_.OriginalData, disk.session.CurrentData, game);
    const std::vector<DataChange> byPlayer =
        CompareData(session_.OriginalData, session_.CurrentData, game);
    Touched both;
    const Touched gameTouched = TouchedRecords(byGame);
    for (const auto& record : TouchedRecords(byPlayer))
        if (gameTouched.contains(record)) both.insert(record);
    std::vector<TChangesPanel::Row> rows;
    AppendRows(rows, session_, byGame, Res(session_, kResGameChanged), both);
    AppendRows(rows, session_, byPlayer, Res(session_, kResPlayerChanged), both);
    TChangesPanel panel(this, TChangesPanel::Use::Question);
    panel.Fill(rows, {Res(session_, kResDiskChangesTitle), Res(session_, kResDiskChangesSummary),
                      Columns(session_), QString(), Res(session_, kResCloseFindings)});
    panel.exec();
}

std::string TUfoSave::RestoreDetails(const std::string& folder) {
    const FolderData now(session_.GameKind, *tables_, session_.SlotFolder);
    const FolderData then(session_.GameKind, *tables_, folder);
    const std::vector<DataChange> changes =
        CompareData(now.session.CurrentData, then.session.CurrentData, session_.GameKind);
    const TText& res = *session_.ResTable;
    if (changes.empty()) return GetTextFmt(res, kResRestoreNoChanges);
    std::string text = GetTextFmt(res, kResRestoreChanges);
    for (const DataChange& change : changes) text += "\n" + ChangeLine(NamesOf(session_), change);
    return text;
}

bool TUfoSave::ConfirmChangesBeforeSave() {
    const std::vector<DataChange> changes =
        CompareData(session_.OriginalData, session_.CurrentData, session_.GameKind);
    // Nothing to show: the save itself says that it found nothing to write.
    if (changes.empty()) return true;
    std::vector<TChangesPanel::Row> rows;
    AppendRows(rows, session_, changes, QString());
    TChangesPanel panel(this, TChangesPanel::Use::Question);
    panel.Fill(rows,
               {Res(session_, kResChangesTitle), Res(session_, kResSaveChangesSummary),
                Columns(session_), Res(session_, kResSaveButton), Res(session_, kResCancelButton)});
    return panel.exec() == QDialog::Accepted;
}

}  // namespace vorlan
