/*
 * Builds and drives the panel that edits one base's staff counts and stores. Open copies the
 * record into rows_ through StoresRowsOf; every edit then changes rows_ and the list's quantity
 * column, and nothing reaches the record until BInvDoClick passes rows_ to TakeOverStores inside
 * the host's EditWithinLimits, whose result decides whether OK closes. selectedRow_ ties the
 * list's current row to the value edit, so the edit is rewritten whenever rows_ changes under it.
 * A hidden frame over the list holds the special functions: set or shift every stores row, or copy
 * stores to the base chosen in target_.
 */
#include "bases/base_stores_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bases/base_edit.h"
#include "bases/base_stores.h"
#include "bases/base_tab_state.h"
#include "session/step_names.h"
#include "text/qt_text.h"
#include "widgets/editor_host.h"
#include "widgets/editor_tab.h"
#include "widgets/input_field.h"

namespace vorlan {

TBaseStoresPanel::TBaseStoresPanel(QWidget* parent, TEditorHost& host, BaseTabState& state)
    : TSubPanel(parent, host, "BInv"), state_(state) {
    SetStepName(kResStepBaseStores);
    QLabel* title = MakeHeading("Label26", "Stützpunkinventar ändern");
    list_ = MakeQuantityList("InvListe", this);

    selInv_ = MakeSelectedRowLabel("SelInv");
    invVal_ = MakeEdit("InvVal", 6);
    take_ = MakeButton("InvTake", "Bestätigen");
    QPushButton* special = MakeButton("InvSonder", "Sonderfunktionen");
    accept_ = MakeButton("BInvDo", "Übernehmen");
    ok_ = MakeButton("BInvOk", "OK");
    cancel_ = MakeButton("BInvCancel", "Abbrechen");
    auto* column = new QVBoxLayout;
    column->addWidget(selInv_);
    column->addWidget(invVal_);
    column->addWidget(take_);
    column->addSpacing(8);
    column->addWidget(special);
    column->addStretch(1);
    column->addWidget(accept_);
    column->addWidget(ok_);
    column->addWidget(cancel_);

    // The special functions lie over the middle of the list while they are shown.
    special_ = new QFrame(this);
    special_->setObjectName("InvSPanel");
    special_->setFrameShape(QFrame::Panel);
    special_->setFrameShadow(QFrame::Raised);
    special_->setAutoFillBackground(true);
    auto* grid = new QGridLayout(special_);
    mode_ = MakeList("InvSCB1");
    mode_->addItems({"setzen auf", "verringern / erhöhen um"});
    amount_ = MakeEdit("InvAnz", 6);
    target_ = MakeList("InvBListe");
    QPushButton* apply = MakeButton("InvSOK1", "OK");
    QPushButton* copy = MakeButton("InvSOK2", "OK");
    grid->addWidget(MakeLabel("Label29", "Menge der Gegenstände"), 0, 0, 1, 3);
    grid->addWidget(mode_, 1, 0);
    grid->addWidget(amount_, 1, 1);
    grid->addWidget(apply, 1, 2);
    grid->addWidget(MakeLabel("Label27", "Stützpunktinventar nach Stützpunkt"), 2, 0, 1, 3);
    grid->addWidget(target_, 3, 0);
    grid->addWidget(MakeLabel("Label28", "kopieren."), 3, 1);
    grid->addWidget(copy, 3, 2);
    grid->setColumnStretch(0, 1);
    // Hidden until Sonderfunktionen toggles it.
    special_->hide();

    // The list takes whatever room the tab gives the panel; the buttons keep their column.
    auto* layout = new QGridLayout(this);
    layout->addWidget(title, 0, 0, 1, 2);
    layout->addWidget(list_, 1, 0);
    // Same cell as the list, so the frame overlays it instead of taking room of its own.
    layout->addWidget(special_, 1, 0, Qt::AlignVCenter);
    layout->addLayout(column, 1, 1);
    layout->setColumnStretch(0, 1);
    layout->setRowStretch(1, 1);

    connect(list_, &QTreeWidget::currentItemChanged, this, &TBaseStoresPanel::InvListeChange);
    connect(take_, &QPushButton::clicked, this, &TBaseStoresPanel::InvTakeClick);
    connect(special, &QPushButton::clicked, this, &TBaseStoresPanel::InvSonderClick);
    connect(apply, &QPushButton::clicked, this, &TBaseStoresPanel::InvSOK1Click);
    connect(copy, &QPushButton::clicked, this, &TBaseStoresPanel::InvSOK2Click);
    connect(accept_, &QPushButton::clicked, this, &TBaseStoresPanel::BInvDoClick);
    connect(ok_, &QPushButton::clicked, this, &TBaseStoresPanel::BInvOkClick);
    connect(cancel_, &QPushButton::clicked, this, &TBaseStoresPanel::BInvCancelClick);
    // Staff rows take less; the stores rule tells.
    SetNumberField(*invVal_, 0, kMaxStoresQuantity);
    // Negative amounts are allowed here for the "verringern / erhöhen um" mode.
    SetNumberField(*amount_, -kMaxStoresQuantity, kMaxStoresQuantity);
    TakeOverWith(*take_, {invVal_});
    TakeOverWith(*apply, {amount_});
    SetCancelButton(*cancel_);
}

std::vector<CaptionRow> TBaseStoresPanel::Captions() const {
    return {{43, "InvListe", 0}, {44, "InvListe", 1}, {74, "InvSOK1"}, {75, "InvSOK2"},
            {76, "InvTake"},     {77, "InvSonder"},   {78, "BInvOk"},  {79, "BInvDo"},
            {80, "BInvCancel"},  {89, "Label26"},     {90, "Label29"}, {91, "Label27"},
            {92, "Label28"}};
}

std::vector<NameListFill> TBaseStoresPanel::NameLists() const {
    // The row names use the same 330 start, 85 rows and per-game steps of 12 entries and 8 rows
    // that StoresRowNameEntry and StoresRowCount use.
    return {
        {"InvSCB1", NameListKind::Items, {{NameTable::Res, 30, 1}, {NameTable::Res, 31, 1}}},
        {"InvListe", NameListKind::Rows, {{NameTable::Data, 330, 85, 12, 8}}},
    };
}

void TBaseStoresPanel::ResetQuantities() {
    for (int row = 0; row < list_->topLevelItemCount(); ++row) {
        // Only the quantity column is reset; rows_ keeps its values.
        list_->topLevelItem(row)->setText(1, "0");
    }
}

void TBaseStoresPanel::Open() {
    const TBasisTeil* base = state_.CurrentBase();
    if (base == nullptr) return;
    OpenPanel();
    // A fresh copy on each open, so edits dropped by Abbrechen are gone next time.
    rows_ = StoresRowsOf(*base, state_.session.GameKind);
    selectedRow_ = 0;
    ShowRows();
    {
        // Blocked so InvListeChange does not fire while the first row is chosen by code.
        const QSignalBlocker quiet(list_);
        list_->setCurrentItem(list_->topLevelItem(0));
    }
    ShowSelectedRow();
}

void TBaseStoresPanel::ShowRows() {
    // The name lists make the rows; should they be missing, the quantities still get rows.
    while (list_->topLevelItemCount() < static_cast<int>(rows_.size())) {
        new QTreeWidgetItem(list_, QStringList{QString(), QString()});
    }
    for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
        list_->topLevelItem(row)->setText(1, QString::number(rows_[row]));
    }
}

void TBaseStoresPanel::ShowSelectedRow() {
    const QTreeWidgetItem* item = list_->topLevelItem(selectedRow_);
    selInv_->setText(item != nullptr ? item->text(0) : QString());
    // Needs rows_ filled, which Open guarantees with at least 85 rows.
    invVal_->setText(QString::number(rows_[selectedRow_]));
}

void TBaseStoresPanel::InvListeChange() {
    // Selection changes are ignored unless the session's EditingLocked flag is set.
    if (!state_.session.EditingLocked) return;
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    // Guards against no current item (index -1), rows past rows_, and reselecting the same row.
    if (row < 0 || row >= static_cast<int>(rows_.size()) || row == selectedRow_) return;
    selectedRow_ = row;
    ShowSelectedRow();
}

void TBaseStoresPanel::InvTakeClick() {
    if (rows_.empty()) return;
    // Rejected input keeps the old value, and the two lines below show it in both the list and the
    // edit.
    rows_[selectedRow_] = ConfirmRowQuantity(state_.session.GameKind, selectedRow_,
                                             rows_[selectedRow_], FromQString(invVal_->text()));
    list_->topLevelItem(selectedRow_)->setText(1, QString::number(rows_[selectedRow_]));
    invVal_->setText(QString::number(rows_[selectedRow_]));
}

void TBaseStoresPanel::InvSonderClick() {
    const bool showing = !special_->isVisible();
    special_->setVisible(showing);
    // Raised so the frame draws above the list sharing its cell.
    if (showing) special_->raise();
    for (QWidget* control :
         std::initializer_list<QWidget*>{take_, cancel_, ok_, accept_, invVal_}) {
        // The row editing and closing controls are off while the frame shows; the Sonderfunktionen
        // button stays on to hide it again.
        control->setEnabled(!showing);
    }
}

void TBaseStoresPanel::InvSOK1Click() {
    // Index 1 is the second item, "verringern / erhöhen um"; anything else sets.
    const StoresMode mode = mode_->currentIndex() == 1 ? StoresMode::ChangeBy : StoresMode::SetTo;
    ApplyToAllStores(rows_, state_.session.GameKind, mode, FromQString(amount_->text()));
    ShowRows();
    // The edit follows its row, or a later "Bestätigen" would put the old value back.
    if (!rows_.empty()) invVal_->setText(QString::number(rows_[selectedRow_]));
}

void TBaseStoresPanel::InvSOK2Click() {
    // The base is named by its item index in target_, paired with the slot being edited.
    host_.EditWithinLimits([&] {
        CopyToBaseOfItem(state_.session, state_.currentSlot, target_->currentIndex(),
                         BaseCopy::Stores);
    });
}

bool TBaseStoresPanel::BInvDoClick() {
    // A quantity typed and not yet confirmed is meant as well.
    if (IsPending(*invVal_)) TakeOver({invVal_});
    // The host's result is passed on so BInvOkClick closes only after a successful take-over.
    return host_.EditWithinLimits(
        [&] { TakeOverStores(state_.session, state_.currentSlot, rows_); });
}

void TBaseStoresPanel::BInvCancelClick() {
    // rows_ is left as is; the next Open rebuilds it.
    ClosePanel();
    {
        // Signals blocked so clearing the current item does not reach InvListeChange.
        const QSignalBlocker quiet(list_);
        list_->setCurrentItem(nullptr);
        list_->clearSelection();
    }
    invVal_->clear();
    selInv_->clear();
}

void TBaseStoresPanel::BInvOkClick() {
    if (BInvDoClick()) BInvCancelClick();
}

}  // namespace vorlan
