#include "editor/ufo_save_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "bases/base_edit.h"
#include "bases/base_tab.h"
#include "checks/finding_place.h"
#include "config/configuration.h"
#include "containment/alien_tab.h"
#include "craft/craft_tab.h"
#include "editor/changes_panel.h"
#include "editor/changes_texts.h"
#include "editor/save_check_panel.h"
#include "editor/save_check_texts.h"
#include "globals/funding_tab.h"
#include "globals/info_tab.h"
#include "globals/misc_tab.h"
#include "research/research_tab.h"
#include "research/ufopaedia_tab.h"
#include "session/step_names.h"
#include "session/step_place.h"
#include "soldiers/soldier_tab.h"
#include "steps/file_table.h"
#include "text/caption_localiser.h"
#include "text/dialogs.h"
#include "text/name_list_fill.h"
#include "text/qt_text.h"
#include "text/text_format.h"
#include "text/text_table.h"
#include "transfers/transfer_tab.h"
#include "widgets/input_field.h"
#include "widgets/view_only.h"

namespace vorlan {
namespace {

// The window's size as first designed; it grows only where the captions need more room.
constexpr QSize kClientSize(513, 326);
// The least size the player can shrink the window to; below the design size the sheets scroll.
// Small enough for a 640 x 480 screen, or a larger one at twice the scale.
constexpr QSize kLeastSize(360, 260);
constexpr QSize kSlotButtonSize(411, 25);
// ResTable: the title of a question, and the words of the buttons "Ja" and "Nein".
constexpr int kQuestionTitle = 32;
constexpr int kResYes = 4;
constexpr int kResNo = 5;

struct SheetName {
    const char* name;
    const char* caption;
};
constexpr std::array<SheetName, kTabCount> kSheets = {{
    {"Slot", "Spielstand"},
    {"Info", "Information"},
    {"Misc", "Verschiedenes"},
    {"Base", "Stützpunkte"},
    {"Soldier", "Soldaten"},
    {"Fighter", "Abfangjäger"},
    {"Research", "Forschung"},
    {"Gelder", "Zuschußgelder"},
    {"Klimazelle", "Klimazellen"},
    {"Transfer", "Transferliste"},
    {"Ufopadie", "UFOpädie"},
}};

QAction* MakeAction(QMenuBar& menu, const char* name, const QString& text) {
    QAction* action = menu.addAction(text);
    action->setObjectName(name);
    return action;
}

}  // namespace

TUfoSave::TUfoSave(Dialogs& dialogs, const Configuration& configuration, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(dialogs),
      configuration_(configuration),
      session_(dialogs, kFileSteps) {
    setObjectName("UfoSave");
    caption_ = "Ufo - Enemy Unknown : Spielstand - Editor";
    setWindowTitle(caption_);
    setMinimumSize(kLeastSize);
    BuildMenu();
    BuildPageControl();
    session_.SetView(this);
    session_.ConfirmSave = [this] { return ConfirmNewFindings(); };
    session_.ShowDiskChanges = [this] { ShowDiskChanges(); };
    session_.RestoreDetails = [this](const std::string& folder) { return RestoreDetails(folder); };
    // The session starts with only "Spielstand" visible and reports changes from there on.
    for (int tab = 0; tab < kTabCount; ++tab) {
        pageControl_->setTabVisible(tab, session_.TabVisible(tab));
    }
    statusBar()->setObjectName("StatusBar");
    resize(DesignSize());
    // Fields take Ctrl+Z for themselves even when they hold nothing typed to take back.
    qApp->installEventFilter(this);
}

TUfoSave::~TUfoSave() {
    qApp->removeEventFilter(this);
    session_.SetView(nullptr);
}

void TUfoSave::BuildMenu() {
    QMenuBar& menu = *menuBar();
    exit_ = MakeAction(menu, "Exit", "B&eenden");
    back_ = MakeAction(menu, "Back", "&Zurück");
    save_ = MakeAction(menu, "Save", "&Speichern");
    save_->setShortcuts(QKeySequence::Save);
    save_->setEnabled(false);
    restore_ = MakeAction(menu, "Restore", "Sicherung wiederherstellen …");
    restore_->setEnabled(false);
    connect(restore_, &QAction::triggered, this, &TUfoSave::RestoreClick);
    check_ = MakeAction(menu, "Check", "Spielstand &prüfen …");
    check_->setEnabled(false);
    connect(check_, &QAction::triggered, this, &TUfoSave::CheckClick);
    connect(exit_, &QAction::triggered, this, &TUfoSave::ExitClick);
    connect(back_, &QAction::triggered, this, &TUfoSave::BackClick);
    connect(save_, &QAction::triggered, this, &TUfoSave::SaveClick);

    edit_ = menu.addMenu("&Bearbeiten");
    edit_->setObjectName("Edit");
    undo_ = edit_->addAction("&Rückgängig");
    undo_->setObjectName("Undo");
    undo_->setShortcuts(QKeySequence::Undo);
    redo_ = edit_->addAction("&Wiederholen");
    redo_->setObjectName("Redo");
    // Ctrl+Y and Ctrl+Shift+Z on every system, besides the platform's own redo keys: players
    // bring the habits of the system they came from.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}) {
        if (!redoKeys.contains(keys)) redoKeys.append(keys);
    }
    redo_->setShortcuts(redoKeys);
    connect(undo_, &QAction::triggered, this, &TUfoSave::UndoClick);
    connect(redo_, &QAction::triggered, this, &TUfoSave::RedoClick);
    edit_->addSeparator();
    changes_ = edit_->addAction("Änderungen &ansehen …");
    changes_->setObjectName("Changes");
    changes_->setEnabled(false);
    connect(changes_, &QAction::triggered, this, &TUfoSave::ChangesClick);
    ShowHistory();
}

void TUfoSave::BuildPageControl() {
    pageControl_ = new QTabWidget(this);
    pageControl_->setObjectName("PageControl");
    // Every tab caption stays whole; a window narrower than the tabs scrolls them.
    pageControl_->setUsesScrollButtons(true);
    pageControl_->setElideMode(Qt::ElideNone);
    for (std::size_t tab = 0; tab < kSheets.size(); ++tab) {
        // Below the design size a sheet scrolls; above it, the sheet's layout hands the room to
        // its lists.
        auto* page = new QScrollArea;
        page->setObjectName(QString(kSheets[tab].name) + "Scroll");
        page->setFrameShape(QFrame::NoFrame);
        page->setWidgetResizable(true);
        auto* sheet = new QWidget;
        sheet->setObjectName(kSheets[tab].name);
        page->setWidget(sheet);
        sheets_[tab] = sheet;
        pageControl_->addTab(page, kSheets[tab].caption);
    }
    setCentralWidget(pageControl_);
    BuildSlotSheet();

    tabs_[kTabInfo] = new TInfoTab(Sheet(kTabInfo), session_, *this);
    tabs_[kTabMisc] = new TMiscTab(Sheet(kTabMisc), session_, *this);
    tabs_[kTabBase] = new TBaseTab(Sheet(kTabBase), session_, *this);
    tabs_[kTabSoldier] = new TSoldierTab(Sheet(kTabSoldier), session_, *this);
    tabs_[kTabFighter] = new TCraftTab(Sheet(kTabFighter), session_, *this);
    tabs_[kTabGelder] = new TFundingTab(Sheet(kTabGelder), session_, *this);
    tabs_[kTabKlimazelle] = new TAlienTab(Sheet(kTabKlimazelle), session_, *this);
    tabs_[kTabResearch] = new TResearchTab(Sheet(kTabResearch), session_, *this);
    tabs_[kTabUfopadie] = new TUfopaediaTab(Sheet(kTabUfopadie), session_, *this);
    tabs_[kTabTransfer] = new TTransferTab(Sheet(kTabTransfer), session_, *this);

    viewOnly_ = new TViewOnlyGuard(std::vector<QWidget*>(sheets_.begin() + 1, sheets_.end()));

    connect(pageControl_, &QTabWidget::currentChanged, this, &TUfoSave::PageControlChange);
}

void TUfoSave::BuildSlotSheet() {
    auto* column = new QVBoxLayout(&Sheet(kTabSlot));
    for (int n = 1; n <= kSlotCount; ++n) {
        auto* button = new QPushButton;
        button->setObjectName(QString("Slot%1").arg(n));
        // As wide as designed where the window allows, narrower in a narrow window, so that the
        // names need no scrolling sideways.
        button->setMinimumHeight(kSlotButtonSize.height());
        button->setMaximumWidth(kSlotButtonSize.width());
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The open slot's button stays pressed.
        button->setCheckable(true);
        // The button takes the room up to its width, the margins only what is left beyond.
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(button, kSlotButtonSize.width());
        row->addStretch(1);
        column->addLayout(row);
        connect(button, &QPushButton::clicked, this, [this, n] { OpenSaveSlot(n); });
        slots_[static_cast<std::size_t>(n - 1)] = button;
    }
    column->addStretch(1);
}

QWidget& TUfoSave::Sheet(int tab) {
    return *sheets_[static_cast<std::size_t>(tab)];
}

void TUfoSave::BindGame(int gameKind, const TextTables& tables) {
    tables_ = &tables;
    session_.BindGame(gameKind, tables);
}

bool TUfoSave::Modified() const {
    return session_.Modified;
}

void TUfoSave::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Coming back from the task bar is no new showing.
    if (!event->spontaneous()) FormShow();
}

void TUfoSave::FormShow() {
    if (tables_ == nullptr) return;
    session_.SetGameFolder(session_.GameKind == 0 ? configuration_.UfoFolder
                                                  : configuration_.XComFolder);
    ScanSlots();
    session_.BackupDir = configuration_.BackupDir;
    LocaliseCaptions(*this, *session_.CaptionTable, Captions());
    caption_ = windowTitle();
    ShowTitle();
    LocaliseFieldHints(*this, *session_.ResTable);
    restore_->setText(
        ToQString(GetTextOr(*session_.ResTable, kResRestoreMenu, "Sicherung wiederherstellen …")));
    check_->setText(
        ToQString(GetTextOr(*session_.ResTable, kResCheckMenu, "Spielstand &prüfen …")));
    edit_->setTitle(ToQString(GetTextOr(*session_.ResTable, kResEditMenu, "&Bearbeiten")));
    changes_->setText(
        ToQString(GetTextOr(*session_.ResTable, kResChangesMenu, "Änderungen &ansehen …")));
    ShowHistory();
    FillNameLists(*this, NameLists(),
                  {*session_.ResTable, *session_.CaptionTable, *session_.DataTable},
                  session_.GameKind);
    PlaceWindow();
    // Ten greyed buttons alone would not tell a wrong folder from ten empty slots.
    ReportMissingSlots(session_.GameFolder, *session_.ResTable, dialogs_);
}

void TUfoSave::ScanSlots() {
    const auto entries =
        vorlan::ScanSlots(session_.GameFolder, *session_.ResTable, session_.GameKind);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The number tells the slot as the game's own load list does.
        slots_[i]->setText(QString("%1: %2").arg(i + 1).arg(ToQString(entries[i].name)));
        slots_[i]->setEnabled(entries[i].enabled);
        // A slot of the other game stays clickable: the click says why it does not open.
        slots_[i]->setToolTip(entries[i].otherGame
                                  ? ToQString(OtherGameText(
                                        *session_.ResTable,
                                        SlotFolderOf(session_.GameFolder, static_cast<int>(i) + 1),
                                        *entries[i].game, session_.GameKind))
                                  : QString());
    }
    MarkOpenSlot();
}

void TUfoSave::OpenSaveSlot(int slot) {
    // The tabs refresh their controls as the new slot's data asks before it may be held again.
    viewOnly_->SetViewOnly(false);
    if (session_.OpenSaveSlot(slot)) {
        statusBar()->clearMessage();
        EnableSave();
        ShowTitle();
    }
    viewOnly_->SetViewOnly(session_.ReadOnly);
    // A click checks its button whether or not the slot opened.
    MarkOpenSlot();
}

void TUfoSave::MarkOpenSlot() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const bool open = i + 1 == static_cast<std::size_t>(session_.OpenSlot);
        slots_[i]->setChecked(open);
        QFont font = slots_[i]->font();
        font.setBold(open);
        slots_[i]->setFont(font);
    }
}

void TUfoSave::BackClick() {
    // Unsaved changes are settled first; a cancelled question or a failed save stays here.
    if (!session_.CloseSlot()) return;
    if (checkPanel_ != nullptr) checkPanel_->hide();
    if (changesPanel_ != nullptr) changesPanel_->hide();
    viewOnly_->SetViewOnly(false);
    viewOnly_->SetViewOnlyParts({});
    EnableSave();
    ShowTitle();
    hide();
    emit backRequested();
}

void TUfoSave::ExitClick() {
    emit exitRequested();
}

void TUfoSave::SaveClick() {
    if (!SettlePendingFields()) return;
    if (configuration_.ShowChangesBeforeSave && !ConfirmChangesBeforeSave()) return;
    session_.SaveClick();
}

bool TUfoSave::SettlePendingFields() {
    const std::vector<QLineEdit*> pending = PendingFields(*this);
    if (pending.empty()) return true;
    const Dialogs::Answer answer =
        dialogs_.Box(GetTextFmt(*session_.ResTable, kResPendingFieldsQuestion,
                                FromQString(PendingFieldsText(pending))),
                     GetTextFmt(*session_.ResTable, kQuestionTitle), Dialogs::Buttons::YesNoCancel,
                     Dialogs::Icon::Question);
    if (answer == Dialogs::Answer::Cancel) return false;
    if (answer == Dialogs::Answer::Yes) {
        TakeOver(pending);
    } else {
        ResetFields(pending);
    }
    return true;
}

QString TUfoSave::PendingFieldsText(const std::vector<QLineEdit*>& pending) const {
    // "Verschiedenes: Kapital; Soldaten (Anna): Name, Stärke", each tab once, in the order of the
    // tabs, with the record its fields show.
    QStringList tabs;
    for (int tab = 0; tab < kTabCount; ++tab) {
        bool onTab = false;
        QStringList captions;
        for (const QLineEdit* field : pending) {
            if (!sheets_[static_cast<std::size_t>(tab)]->isAncestorOf(field)) continue;
            onTab = true;
            const QString caption = FieldCaption(*field);
            if (!caption.isEmpty() && !captions.contains(caption)) captions << caption;
        }
        if (!onTab) continue;
        QString name = pageControl_->tabText(tab).remove('&');
        const TEditorTab* shown = tabs_[static_cast<std::size_t>(tab)];
        const QString record = shown != nullptr ? shown->RecordName() : QString();
        if (!record.isEmpty()) name += " (" + record + ")";
        tabs << (captions.isEmpty() ? name : name + ": " + captions.join(", "));
    }
    return tabs.join("; ");
}

void TUfoSave::RestoreClick() {
    session_.RestoreClick();
}

bool TUfoSave::FormCloseQuery() {
    return session_.CloseQuery();
}

void TUfoSave::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    ReportPlace();
}

void TUfoSave::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    ReportPlace();
}

void TUfoSave::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) ReportPlace();
}

void TUfoSave::ReportPlace() {
    if (!placed_ || !isVisible()) return;
    // A maximised window keeps the place it returns to.
    const QRect normal = isMaximized() ? normalGeometry() : geometry();
    if (normal.isEmpty()) return;
    emit placeChanged({normal.x(), normal.y(), normal.width(), normal.height(), isMaximized()});
}

void TUfoSave::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void TUfoSave::TabVisibilityChanged(int tab, bool visible) {
    pageControl_->setTabVisible(tab, visible);
}

template <class... Args>
void TUfoSave::Broadcast(void (TEditorTab::*notice)(Args...), Args... args) {
    for (TEditorTab* tab : tabs_) {
        if (tab != nullptr) (tab->*notice)(args...);
    }
}

void TUfoSave::SetEditingEnabled(bool enabled) {
    locks_ = enabled ? std::max(locks_ - 1, 0) : locks_ + 1;
    const bool unlocked = locks_ == 0;
    for (QAction* action : {exit_, back_}) action->setEnabled(unlocked);
    session_.SetEditingLocked(!unlocked);
    EnableSave();
    Broadcast(&TEditorTab::SetEditingEnabled, unlocked);
}

void TUfoSave::EnableSave() {
    save_->setEnabled(session_.CanSave());
    restore_->setEnabled(session_.CanSave());
    // A slot that is only viewed can be checked and its changes looked at as well.
    check_->setEnabled(session_.OpenSlot != 0);
    changes_->setEnabled(session_.OpenSlot != 0);
}

bool TUfoSave::PageControlChanging() const {
    return !session_.EditingLocked;
}

// QTabWidget has no veto before a change, so a refused change is taken back at once, before the
// other sheet is ever painted.
void TUfoSave::PageControlChange(int index) {
    if (index == activeTab_) return;
    if (!PageControlChanging()) {
        const QSignalBlocker quiet(pageControl_);
        pageControl_->setCurrentIndex(activeTab_);
        return;
    }
    activeTab_ = index;
    Broadcast(&TEditorTab::ActiveTabChanged);
}

void TUfoSave::StepMade(int name) {
    // What the status bar said of an undo is stale once the player goes on.
    statusBar()->clearMessage();
    session_.RecordStep(name);
}

void TUfoSave::UndoClick() {
    const DataSetCopy before = TakeCopy(session_.CurrentData);
    // The step now to be redone is the one just undone.
    if (session_.Undo()) ShowStepDone(session_.History().RedoName(), before, kResStatusUndone);
}

void TUfoSave::RedoClick() {
    const DataSetCopy before = TakeCopy(session_.CurrentData);
    if (session_.Redo()) ShowStepDone(session_.History().UndoName(), before, kResStatusRedone);
}

void TUfoSave::ShowStepDone(int name, const DataSetCopy& before, int status) {
    const TText& res = *session_.ResTable;
    statusBar()->showMessage(
        ToQString(FormatText(GetTextOr(res, status,
                                       status == kResStatusUndone ? "R\xFC"
                                                                    "ckg\xE4ngig gemacht: %s"
                                                                  : "Wiederholt: %s"),
                             {GetTextFmt(res, name)})));
    const StepPlace place = PlaceOfStep(name, before, TakeCopy(session_.CurrentData));
    if (place.tab < 0 || !session_.TabVisible(place.tab)) return;
    pageControl_->setCurrentIndex(place.tab);
    TEditorTab* shown = tabs_[static_cast<std::size_t>(place.tab)];
    if (shown != nullptr && place.record >= 0) shown->SelectRecord(place.record);
}

bool TUfoSave::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) return QMainWindow::eventFilter(watched, event);
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit == nullptr || edit->window() != this) return QMainWindow::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    const bool historyKey =
        undo_->shortcuts().contains(pressed) || redo_->shortcuts().contains(pressed);
    // A field with a typed change undoes its typing itself, as every text field does.
    const bool typed = IsPending(*edit) || (edit->isModified() && edit->isUndoAvailable());
    if (!historyKey || typed) return QMainWindow::eventFilter(watched, event);
    // Not taken by the field: the window's undo or redo has the key.
    event->ignore();
    return true;
}

void TUfoSave::HistoryChanged() {
    ShowHistory();
    // While a panel holds the lock, its steps are one action with the step that opened it: they
    // are measured against the data before that action.
    if (!session_.EditingLocked)
        knownLimits_ = CheckLimits(session_.CurrentData, session_.GameKind, session_.FileOk);
    if (checkPanel_ != nullptr && checkPanel_->isVisible()) FillCheckPanel();
    if (changesPanel_ != nullptr && changesPanel_->isVisible()) FillChangesPanel();
}

void TUfoSave::FilesHoldData() {
    atLoad_ = CheckSave(session_.CurrentData, session_.GameKind, session_.FileOk);
    if (changesPanel_ != nullptr && changesPanel_->isVisible()) FillChangesPanel();
    HoldUnwritableParts();
}

bool TUfoSave::EditWithinLimits(const std::function<void()>& edit) {
    // The copies cost about what the lists hold; an edit is a click, not a loop.
    const DataSetCopy current = TakeCopy(session_.CurrentData);
    const DataSetCopy original = TakeCopy(session_.OriginalData);
    const bool modified = session_.Modified;
    edit();
    const std::vector<LimitFinding> fresh =
        NewFindings({{}, knownLimits_, {}},
                    {{}, CheckLimits(session_.CurrentData, session_.GameKind, session_.FileOk), {}})
            .limits;
    if (fresh.empty()) return true;
    const TText& res = *session_.ResTable;
    std::string text;
    for (const LimitFinding& finding : fresh)
        text += LimitFindingText(FindingTablesOf(), session_.CurrentData, finding) + "\n";
    text += "\n" + GetTextFmt(res, kResKeepBeyondLimits);
    if (dialogs_.Box(text, GetTextFmt(res, kQuestionTitle), Dialogs::Buttons::YesNo,
                     Dialogs::Icon::Question) == Dialogs::Answer::Yes) {
        knownLimits_.insert(knownLimits_.end(), fresh.begin(), fresh.end());
        return true;
    }
    PutBack(current, session_.CurrentData);
    PutBack(original, session_.OriginalData);
    session_.Modified = modified;
    return false;
}

bool TUfoSave::ConfirmNewFindings() {
    const SaveFindings fresh =
        NewFindings(atLoad_, CheckSave(session_.CurrentData, session_.GameKind, session_.FileOk));
    if (fresh.Empty()) return true;
    const TText& res = *session_.ResTable;
    const auto count = static_cast<std::int64_t>(fresh.links.size() + fresh.limits.size());
    std::string text =
        count == 1 ? GetTextFmt(res, kResOneNewFinding)
                   : FormatText(GetTextOr(res, kResNewFindings, GetTextFmt(res, kResNewFindings)),
                                {count});
    for (const std::string& line : FindingTexts(FindingTablesOf(), session_.CurrentData, fresh))
        text += "\n" + line;
    text += "\n\n" + GetTextFmt(res, kResSaveBeyondLimits);
    // "Nein" last: Escape saves nothing and shows nothing.
    const int answer = dialogs_.Ask(
        text, GetTextFmt(res, kQuestionTitle),
        {GetTextFmt(res, kResYes), GetTextFmt(res, kResShowFindings), GetTextFmt(res, kResNo)});
    if (answer == 1) CheckClick();
    return answer == 0;
}

FindingTables TUfoSave::FindingTablesOf() const {
    return {*session_.ResTable, *session_.DataTable, session_.GameKind};
}

void TUfoSave::HoldUnwritableParts() {
    std::vector<ViewOnlyPart> parts;
    for (int file = 0; file < kGameFileCount; ++file) {
        const std::string files = session_.FilesKeptFrom(file);
        if (files.empty()) continue;
        const QString hint =
            ToQString(GetTextFmt(*session_.ResTable, kResControlNotEditable, files));
        for (const TEditorTab* tab : tabs_) {
            if (tab == nullptr) continue;
            for (QWidget* control : tab->ControlsWriting(file)) parts.push_back({control, hint});
        }
    }
    viewOnly_->SetViewOnlyParts(std::move(parts));
}

void TUfoSave::CheckClick() {
    if (session_.OpenSlot == 0) return;
    if (checkPanel_ == nullptr) {
        checkPanel_ = new TSaveCheckPanel(this);
        connect(checkPanel_, &TSaveCheckPanel::findingChosen, this, &TUfoSave::ShowFinding);
    }
    FillCheckPanel();
    if (!checkPanel_->isVisible()) PlaceCheckPanel();
    checkPanel_->show();
    checkPanel_->raise();
    checkPanel_->activateWindow();
}

void TUfoSave::PlaceCheckPanel() {
    const QScreen* screen = this->screen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(QPoint(), size());
    const QRect frame = frameGeometry();
    // The panel's frame adds what the desktop draws around it, as the editor's does.
    const QSize decoration = frame.size() - geometry().size();
    const QSize wanted = checkPanel_->size().expandedTo(checkPanel_->minimumSizeHint());
    const WindowPlace place =
        PlaceBeside({frame.x(), frame.y(), frame.width(), frame.height(), false},
                    wanted.width() + decoration.width(), wanted.height() + decoration.height(),
                    {area.x(), area.y(), area.width(), area.height()});
    checkPanel_->resize(place.width - decoration.width(), place.height - decoration.height());
    checkPanel_->move(place.x, place.y);
}

void TUfoSave::FillCheckPanel() {
    const TSpielDaten& data = session_.CurrentData;
    const SaveFindings findings = CheckSave(data, session_.GameKind, session_.FileOk);
    const TText& res = *session_.ResTable;
    struct Listed {
        FindingPlace place;
        std::string text;
    };
    std::vector<Listed> listed;
    for (const UnreadFile& unread : findings.unread)
        listed.push_back({{kNoFindingBase, kTabSlot, -1}, UnreadFileText(res, unread)});
    for (const BrokenLink& link : findings.links)
        listed.push_back({PlaceOf(data, link), BrokenLinkText(res, data, link)});
    for (const LimitFinding& finding : findings.limits) {
        listed.push_back({PlaceOf(data, session_.GameKind, finding),
                          LimitFindingText(FindingTablesOf(), data, finding)});
    }
    // By base in slot order, those at no base last; within a base by tab in the tabs' order.
    const auto order = [](const FindingPlace& place) {
        const int base = place.base == kNoFindingBase ? kBaseSlots : place.base;
        return std::pair(base, place.tab);
    };
    std::stable_sort(listed.begin(), listed.end(), [&](const Listed& a, const Listed& b) {
        return order(a.place) < order(b.place);
    });
    std::vector<TSaveCheckPanel::Row> rows;
    for (const Listed& entry : listed) {
        const TBasisTeil* base =
            entry.place.base == kNoFindingBase ? nullptr : data.Bases.Find(entry.place.base);
        const std::string group = base != nullptr ? GetTextFmt(res, kResFindingBase, base->name)
                                                  : GetTextFmt(res, kResFindingNoBase);
        rows.push_back({entry.place.base, ToQString(group), entry.place.tab,
                        pageControl_->tabText(entry.place.tab).remove('&'), ToQString(entry.text),
                        entry.place.record});
    }
    const std::string summary =
        rows.empty()
            ? GetTextFmt(res, kResNoFindings)
            : FormatText(GetTextOr(res, kResFindingCount, GetTextFmt(res, kResFindingCount)),
                         {static_cast<std::int64_t>(rows.size())});
    checkPanel_->Fill(rows, {ToQString(GetTextFmt(res, kResCheckTitle)), ToQString(summary),
                             ToQString(GetTextFmt(res, kResShowFindings)),
                             ToQString(GetTextFmt(res, kResCloseFindings))});
}

void TUfoSave::ShowFinding(int tab, int record) {
    if (session_.EditingLocked || !session_.TabVisible(tab)) return;
    pageControl_->setCurrentIndex(tab);
    if (TEditorTab* shown = tabs_[static_cast<std::size_t>(tab)]) shown->SelectRecord(record);
    raise();
    activateWindow();
}

void TUfoSave::ShowHistory() {
    const EditHistory& history = session_.History();
    const auto text = [this](int plain, const char* fallback, int withStep, int step) {
        if (tables_ == nullptr) return QString(fallback);
        if (step == EditHistory::kNoStep)
            return ToQString(GetTextOr(*session_.ResTable, plain, fallback));
        return ToQString(
            GetTextFmt(*session_.ResTable, withStep, GetTextFmt(*session_.ResTable, step)));
    };
    undo_->setText(text(kResUndoMenu, "&Rückgängig", kResUndoStepMenu, history.UndoName()));
    redo_->setText(text(kResRedoMenu, "&Wiederholen", kResRedoStepMenu, history.RedoName()));
    undo_->setEnabled(session_.CanUndo());
    redo_->setEnabled(session_.CanRedo());
}

void TUfoSave::ModifiedChanged() {
    ShowTitle();
}

void TUfoSave::ShowTitle() {
    const QString slot = ToQString(OpenSlotTitle(session_));
    setWindowTitle(slot.isEmpty() ? caption_ : caption_ + " - " + slot);
}

void TUfoSave::RefreshTab(int tab) {
    if (TEditorTab* shown = tabs_[static_cast<std::size_t>(tab)]) shown->ShowData();
}

void TUfoSave::BaseNamesChanged(bool withStatus) {
    if (!CheckBaseRecords(session_)) return;
    Broadcast(&TEditorTab::BaseNamesChanged, withStatus);
}

void TUfoSave::TransfersChanged() {
    Broadcast(&TEditorTab::TransfersChanged);
}

void TUfoSave::CraftListChanged() {
    Broadcast(&TEditorTab::CraftListChanged);
}

void TUfoSave::GlobalValuesChanged() {
    Broadcast(&TEditorTab::GlobalValuesChanged);
    ShowTitle();
}

std::vector<CaptionRow> TUfoSave::Captions() const {
    std::vector<CaptionRow> rows = {{0, "UfoSave"}, {1, "Exit"}, {2, "Back"}, {3, "Save"}};
    for (int tab = 0; tab < kTabCount; ++tab) {
        rows.push_back({4 + tab, kSheets[static_cast<std::size_t>(tab)].name});
    }
    for (const TEditorTab* tab : tabs_) {
        if (tab == nullptr) continue;
        const std::vector<CaptionRow> own = tab->AllCaptions();
        rows.insert(rows.end(), own.begin(), own.end());
    }
    return rows;
}

std::vector<NameListFill> TUfoSave::NameLists() const {
    std::vector<NameListFill> fills;
    for (const TEditorTab* tab : tabs_) {
        if (tab == nullptr) continue;
        std::vector<NameListFill> own = tab->AllNameLists();
        std::move(own.begin(), own.end(), std::back_inserter(fills));
    }
    return fills;
}

QSize TUfoSave::DesignSize() {
    // Hidden tabs take no room, yet each may appear: measure them all. A sheet that was never
    // shown still holds the sizes of its old captions in its nested layouts until activated.
    QSize sheets = kClientSize;
    for (QWidget* sheet : sheets_) {
        if (QLayout* layout = sheet->layout()) {
            layout->invalidate();
            layout->activate();
        }
        // A sheet that places its controls itself tells its size by its minimum alone.
        sheets = sheets.expandedTo(sheet->sizeHint()).expandedTo(sheet->minimumSize());
    }
    // The page control's frame and a little slack, so that no scroll bar shows at this size.
    const int frame = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) + 4;
    const QSize tabBar = pageControl_->tabBar()->sizeHint();
    // Every tab caption in sight, without the tab bar's scroll buttons.
    return {std::max(sheets.width() + frame, tabBar.width() + frame),
            sheets.height() + frame + tabBar.height() + menuBar()->sizeHint().height() +
                statusBar()->sizeHint().height()};
}

void TUfoSave::PlaceWindow() {
    if (placed_) return;
    const QScreen* screen = this->screen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(QPoint(), size());
    WindowPlace place;
    if (configuration_.EditorWindow) {
        place = *configuration_.EditorWindow;
    } else {
        const QSize design = DesignSize();
        const QPoint corner = area.center() - QPoint(design.width() / 2, design.height() / 2);
        place = {corner.x(), corner.y(), design.width(), design.height(), false};
    }
    // The place is that of the inner area; the desktop's title bar goes above it and must stay on
    // the screen too, or the window could not be moved back.
    constexpr int kTitleBar = 32;
    place = FitOnScreen(place,
                        {area.x(), area.y() + kTitleBar, area.width(), area.height() - kTitleBar},
                        minimumWidth(), minimumHeight());
    setGeometry(place.x, place.y, place.width, place.height);
    if (place.maximized) setWindowState(windowState() | Qt::WindowMaximized);
    placed_ = true;
}

}  // namespace vorlan
