/*
 * Edits the stores of the craft the shared state names, as a working copy: Open copies the craft's
 * first rows of stores into rows_ and the list, and the list and the confirm button change that
 * copy one row at a time. Only RInvDoClick, also through OK, hands the copy to
 * TakeOverCraftStores. Cancel drops it unhanded, and the next Open copies the craft's stores
 * again. Closing emits closed, on which the craft tab shows the change panel again.
 */
#include "craft/craft_stores_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "craft/craft_edit.h"
#include "craft/craft_tab_state.h"
#include "session/step_names.h"
#include "text/qt_text.h"
#include "widgets/editor_tab.h"
#include "widgets/input_field.h"

namespace vorlan {

TCraftStoresPanel::TCraftStoresPanel(QWidget* parent, TEditorHost& host, CraftTabState& state)
    : TSubPanel(parent, host, "RInvPanel"), state_(state) {
    SetStepName(kResStepCraftStores);
    QLabel* title = MakeHeading("Label160", "Raumschiffinventar ändern");
    list_ = MakeQuantityList("RInvListe", this);

    selected_ = MakeSelectedRowLabel("SelRInv");
    value_ = MakeEdit("RInvVal", 3);
    QPushButton* confirm = MakeButton("RInvB1", "Bestätigen");
    QPushButton* accept = MakeButton("RInvDo", "Übernehmen");
    QPushButton* ok = MakeButton("RInvOk", "OK");
    QPushButton* cancel = MakeButton("RInvCancel", "Abbrechen");
    auto* column = new QVBoxLayout;
    column->addWidget(selected_);
    column->addWidget(value_);
    column->addWidget(confirm);
    column->addStretch(1);
    column->addWidget(accept);
    column->addWidget(ok);
    column->addWidget(cancel);

    // The list takes whatever room the tab gives the panel; the buttons keep their column.
    auto* layout = new QGridLayout(this);
    layout->addWidget(title, 0, 0, 1, 2);
    layout->addWidget(list_, 1, 0);
    layout->addLayout(column, 1, 1);
    layout->setColumnStretch(0, 1);

    connect(list_, &QTreeWidget::currentItemChanged, this, &TCraftStoresPanel::RInvListeChange);
    connect(confirm, &QPushButton::clicked, this, &TCraftStoresPanel::RInvB1Click);
    connect(accept, &QPushButton::clicked, this, &TCraftStoresPanel::RInvDoClick);
    connect(ok, &QPushButton::clicked, this, &TCraftStoresPanel::RInvOkClick);
    connect(cancel, &QPushButton::clicked, this, &TCraftStoresPanel::RInvCancelClick);
    // The field takes quantities from 0 to kMostCraftStoresQuantity.
    SetNumberField(*value_, 0, kMostCraftStoresQuantity);
    TakeOverWith(*confirm, {value_});
    SetCancelButton(*cancel);
}

std::vector<CaptionRow> TCraftStoresPanel::Captions() const {
    return {{256, "RInvListe", 0}, {257, "RInvListe", 1}, {266, "RInvB1"},  {267, "RInvOk"},
            {268, "RInvDo"},       {269, "RInvCancel"},   {278, "Label160"}};
}

std::vector<NameListFill> TCraftStoresPanel::NameLists() const {
    return {{"RInvListe", NameListKind::Rows, {{NameTable::Data, 449, 45, 20, 6}}}};
}

void TCraftStoresPanel::Open() {
    const TCraftTeil* craft = state_.CurrentCraft();
    if (craft == nullptr) return;
    // The row count depends on the game kind; stores beyond it are neither shown nor taken over.
    const int count = CraftStoresRows(state_.session.GameKind);
    rows_.assign(craft->stores.begin(), craft->stores.begin() + count);
    // The name lists make the rows; should they be missing, the quantities still get rows.
    while (list_->topLevelItemCount() < count) {
        new QTreeWidgetItem(list_, QStringList{QString(), QString()});
    }
    for (int row = 0; row < count; ++row) {
        list_->topLevelItem(row)->setText(1, QString::number(rows_[row]));
    }
    OpenPanel();
    // selectedRow_ is set by hand because signals are blocked while row 0 becomes current, so
    // RInvListeChange does not run for it.
    selectedRow_ = 0;
    {
        const QSignalBlocker quiet(list_);
        list_->setCurrentItem(list_->topLevelItem(0));
    }
    ShowSelectedRow();
}

void TCraftStoresPanel::ShowSelectedRow() {
    // selectedRow_ must index rows_ here; a missing list item only leaves the label empty.
    const QTreeWidgetItem* item = list_->topLevelItem(selectedRow_);
    selected_->setText(item != nullptr ? item->text(0) : QString());
    value_->setText(QString::number(rows_[static_cast<std::size_t>(selectedRow_)]));
}

void TCraftStoresPanel::RInvListeChange() {
    if (!state_.session.EditingLocked) return;
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    // Ignores no current item (-1), rows past the copy and the row already shown.
    if (row < 0 || row >= static_cast<int>(rows_.size()) || row == selectedRow_) return;
    selectedRow_ = row;
    ShowSelectedRow();
}

void TCraftStoresPanel::RInvB1Click() {
    if (selectedRow_ < 0 || selectedRow_ >= static_cast<int>(rows_.size())) return;
    int& quantity = rows_[static_cast<std::size_t>(selectedRow_)];
    // ConfirmStoresQuantity gets the typed text and the old quantity and gives the value kept; the
    // field is rewritten with it, so a value it changed shows as kept.
    quantity = ConfirmStoresQuantity(FromQString(value_->text()), quantity);
    list_->topLevelItem(selectedRow_)->setText(1, QString::number(quantity));
    value_->setText(QString::number(quantity));
}

void TCraftStoresPanel::RInvDoClick() {
    // A quantity typed and not yet confirmed is meant as well.
    if (IsPending(*value_)) TakeOver({value_});
    // The whole copy is handed over, every row, and stays as it is, so further edits build on it.
    TakeOverCraftStores(state_.session, state_.currentCraft, rows_);
}

void TCraftStoresPanel::RInvCancelClick() {
    ClosePanel();
    {
        const QSignalBlocker quiet(list_);
        // With signals blocked, clearing the current item does not reach RInvListeChange;
        // selectedRow_ -1 then makes RInvB1Click ignore the button.
        list_->setCurrentItem(nullptr);
        list_->clearSelection();
    }
    selectedRow_ = -1;
    value_->clear();
    selected_->clear();
    emit closed();
}

void TCraftStoresPanel::RInvOkClick() {
    // Takes over first, then closes through the cancel path, so OK is Übernehmen followed by
    // Abbrechen.
    RInvDoClick();
    RInvCancelClick();
}

}  // namespace vorlan
