/*
 * Lists the craft of the open slot, one row per record, and lays the change and stores panels over
 * the sheet. CraftTabState, shared with both panels, holds the current craft, used both as the key
 * for Crafts.Find and as the list row index. Edits go through the craft edit functions; afterwards
 * the tab redraws the affected row or the whole list and tells the host of craft list and transfer
 * changes. The panels signal back: the change panel's accept and add-cancel come here, its stores
 * request opens the stores panel, whose closing shows the change panel again.
 */
#include "craft/craft_tab.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bases/base_list.h"
#include "craft/craft_change_panel.h"
#include "craft/craft_edit.h"
#include "craft/craft_stores_panel.h"
#include "session/step_names.h"
#include "text/qt_text.h"
#include "widgets/editor_host.h"
#include "widgets/sub_panel.h"
#include "widgets/view_only.h"

namespace vorlan {

namespace {

const QSize kSheetSize(562, 340);
// Wide enough for "Interceptor - 12", the base names and the headers at the desktop's font.
constexpr std::array<int, 7> kColumnWidths{200, 200, 90, 90, 80, 80, 120};
// Index of the "Stützpunkt" header, the one column ShowCraftBases rewrites.
constexpr int kBaseColumn = 1;

}  // namespace

TCraftTab::TCraftTab(QWidget& sheet, Session& session, TEditorHost& host)
    : TEditorTab(sheet, host), state_{session} {
    sheet.setMinimumSize(kSheetSize);
    // The list takes the page's width and height, the buttons stand beside it, as on the
    // transfer and containment tabs.
    auto* main = new QWidget;
    auto* grid = new QGridLayout(main);
    QLabel* heading = MakeHeading("Label134", "Abfangjäger / Raumschiffe");
    grid->addWidget(heading, 0, 0);

    list_ = new QTreeWidget;
    list_->setObjectName("JListe");
    list_->setColumnCount(static_cast<int>(kColumnWidths.size()));
    // Seven labels, one for each entry of kColumnWidths.
    list_->setHeaderLabels(
        {"Jägertyp", "Stützpunkt", "Treibstoff", "Schaden", "Mun #1", "Mun #2", "Status"});
    for (std::size_t column = 0; column < kColumnWidths.size(); ++column)
        list_->setColumnWidth(static_cast<int>(column), kColumnWidths[column]);
    list_->setRootIsDecorated(false);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->header()->setStretchLastSection(true);
    grid->addWidget(list_, 1, 0);

    add_ = MakeButton("JAdd", "Zufügen");
    remove_ = MakeButton("JDel", "Entfernen");
    change_ = MakeButton("JEigen", "Ändern");
    fill_ = MakeButton("JFill", "Alles auffüllen");
    restore_ = MakeButton("JRestore", "Originalwerte");
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {add_, remove_, change_, fill_, restore_}) {
        button->setMinimumWidth(140);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    grid->addLayout(buttons, 1, 1);
    grid->setColumnStretch(0, 1);

    // The panels lie over the whole sheet and grow with it.
    QStackedLayout* stack = PanelOverlayLayout(sheet);
    stack->addWidget(main);
    changePanel_ = new TCraftChangePanel(&sheet, host, state_);
    stack->addWidget(changePanel_);
    storesPanel_ = new TCraftStoresPanel(&sheet, host, state_);
    stack->addWidget(storesPanel_);
    AddPanel(*changePanel_);
    AddPanel(*storesPanel_);

    connect(list_, &QTreeWidget::currentItemChanged, this, &TCraftTab::JListeChange);
    connect(add_, &QPushButton::clicked, this, &TCraftTab::JAddClick);
    connect(remove_, &QPushButton::clicked, this, &TCraftTab::JDelClick);
    connect(change_, &QPushButton::clicked, this, &TCraftTab::JEigenClick);
    // Its panel shows a record of a slot that is only viewed, too.
    MarkViewOnly(*change_);
    connect(fill_, &QPushButton::clicked, this, &TCraftTab::JFillClick);
    connect(restore_, &QPushButton::clicked, this, &TCraftTab::JRestoreClick);
    connect(changePanel_, &TCraftChangePanel::accepted, this, &TCraftTab::CraftChanged);
    connect(changePanel_, &TCraftChangePanel::addCancelled, this, &TCraftTab::AddCancelled);
    // The stores panel opens only from the change panel, and its closing hands back to it.
    connect(changePanel_, &TCraftChangePanel::storesWanted, storesPanel_, &TCraftStoresPanel::Open);
    connect(storesPanel_, &TCraftStoresPanel::closed, changePanel_, &TCraftChangePanel::ShowAgain);
}

std::vector<CaptionRow> TCraftTab::Captions() const {
    std::vector<CaptionRow> rows;
    // Column headings take captions from 249 on, one per column: column 6, "Status", gets 255.
    for (int column = 0; column < static_cast<int>(kColumnWidths.size()); ++column)
        rows.emplace_back(249 + column, "JListe", column);
    rows.insert(rows.end(), {{261, "JAdd"},
                             {262, "JDel"},
                             {263, "JEigen"},
                             {264, "JFill"},
                             {265, "JRestore"},
                             {270, "Label134"}});
    return rows;
}

void TCraftTab::ShowData() {
    ShowCraftList();
}

void TCraftTab::ShowCraftList() {
    const Session& session = state_.session;
    {
        // Signals stay blocked while the rows are rebuilt and row 0 made current, so JListeChange
        // never runs here; the current craft is set by hand below, 0 when any craft is listed,
        // else -1.
        const QSignalBlocker quiet(list_);
        list_->clear();
        for (const auto& craft : session.CurrentData.Crafts.Records()) {
            const auto texts = CraftRowTexts(session, *craft);
            QStringList columns;
            for (const std::string& text : texts) columns << ToQString(text);
            new QTreeWidgetItem(list_, columns);
        }
        list_->setCurrentItem(list_->topLevelItem(0));
    }
    state_.currentCraft = session.CurrentData.Crafts.Count() > 0 ? 0 : -1;
    EnableButtons();
    host_.CraftListChanged();
}

void TCraftTab::ShowCraftRow() {
    const TCraftTeil* craft = state_.CurrentCraft();
    // The current craft doubles as row index; nothing is drawn when either the record or the row
    // is missing.
    QTreeWidgetItem* row = list_->topLevelItem(state_.currentCraft);
    if (craft == nullptr || row == nullptr) return;
    const auto texts = CraftRowTexts(state_.session, *craft);
    for (int column = 0; column < static_cast<int>(texts.size()); ++column)
        row->setText(column, ToQString(texts[static_cast<std::size_t>(column)]));
}

void TCraftTab::ShowCraftBases() {
    const Session& session = state_.session;
    for (const auto& craft : session.CurrentData.Crafts.Records()) {
        // Rows are found by each craft's number; a number with no row is skipped.
        if (QTreeWidgetItem* row = list_->topLevelItem(craft->number))
            row->setText(kBaseColumn, ToQString(CraftBaseText(session, *craft)));
    }
}

void TCraftTab::EnableButtons() {
    // Remove, change, fill and restore need a current craft and an unlocked session; "Zufügen" is
    // left to SetEditingEnabled.
    const bool any = state_.CurrentCraft() != nullptr && !state_.session.EditingLocked;
    for (QPushButton* button : {remove_, change_, fill_, restore_}) button->setEnabled(any);
}

std::vector<QWidget*> TCraftTab::ControlsWriting(int file) const {
    if (file != kCraftDat) return {};
    return {&Sheet()};
}

void TCraftTab::SetEditingEnabled(bool enabled) {
    list_->setEnabled(enabled);
    add_->setEnabled(enabled);
    // The four record buttons go by EditingLocked and the current craft, not by `enabled`.
    EnableButtons();
}

void TCraftTab::BaseNamesChanged(bool /*withStatus*/) {
    changePanel_->FillBases(
        BaseBoxNames(state_.session.CurrentData).value_or(std::vector<std::string>{}));
    ShowCraftBases();
}

void TCraftTab::TransfersChanged() {
    ShowCraftBases();
}

void TCraftTab::CraftChanged() {
    ShowCraftRow();
    // Both host calls are made on every change of the current craft.
    host_.TransfersChanged();
    host_.CraftListChanged();
}

void TCraftTab::JListeChange() {
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    if (row < 0 || row == state_.currentCraft) return;
    // Ignores no current item and the current row, and takes a row only when a craft record lies
    // at that position.
    if (state_.session.CurrentData.Crafts.Find(row) != nullptr) state_.currentCraft = row;
}

void TCraftTab::JAddClick() {
    // Kept so that cancelling the new craft's panel can give the session back its earlier Modified
    // state.
    modifiedBeforeAdd_ = state_.session.Modified;
    TCraftTeil* craft = AddCraft(state_.session);
    if (craft == nullptr) return;
    {
        const QSignalBlocker quiet(list_);
        // An empty row for the new craft, made current without JListeChange; ShowCraftRow fills
        // its texts once currentCraft names the craft.
        auto* row = new QTreeWidgetItem(list_, QStringList());
        list_->setCurrentItem(row);
    }
    state_.currentCraft = craft->number;
    ShowCraftRow();
    host_.CraftListChanged();
    // true opens the panel for a craft just added, whose cancel comes back as AddCancelled.
    changePanel_->Open(true);
    host_.StepMade(kResStepCraftAdded);
}

void TCraftTab::AddCancelled() {
    // When DiscardAddedCraft refuses, list and current craft stay; otherwise the list is rebuilt
    // and the first craft becomes current.
    if (!DiscardAddedCraft(state_.session, state_.currentCraft, modifiedBeforeAdd_)) return;
    ShowCraftList();
}

void TCraftTab::JDelClick() {
    if (state_.CurrentCraft() == nullptr) return;
    // The list is not rebuilt: CraftChanged redraws only the current row.
    RemoveCraft(state_.session, state_.currentCraft);
    CraftChanged();
    host_.StepMade(kResStepCraftRemoved);
}

void TCraftTab::JEigenClick() {
    changePanel_->Open(false);
}

void TCraftTab::JFillClick() {
    // The step is reported whether or not FillCraft reports a change; only the redraw depends on
    // it.
    if (FillCraft(state_.session, state_.currentCraft)) ShowCraftRow();
    host_.StepMade(kResStepCraftFilled);
}

void TCraftTab::JRestoreClick() {
    if (state_.CurrentCraft() == nullptr) return;
    RestoreCraft(state_.session, state_.currentCraft);
    CraftChanged();
    host_.StepMade(kResStepCraftRestored);
}

}  // namespace vorlan
