/*
 * Edits one transfer, the one whose number Open stores in number_; every handler looks it up again
 * through Transfers.Find. Open fills the type box with the three kinds, lets TCB2Change fill the
 * object box for the chosen type, lists the bases through RefreshBases and SelectBases, and copies
 * quantity and hours into the edits. TEOkClick reads the controls into a TransferChange for
 * ChangeTransfer and reports the row through transferChanged. TECancelClick asks for the transfer
 * to be taken back only when Open was told it was just added.
 */
#include "transfers/transfer_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "bases/base_list.h"
#include "session/session.h"
#include "session/step_names.h"
#include "text/qt_text.h"
#include "text/text_table.h"
#include "transfers/transfer_edit.h"
#include "transfers/transfer_file.h"
#include "widgets/editor_tab.h"
#include "widgets/input_field.h"

namespace vorlan {

namespace {

// ResTable text for the seller, shown as "Verkäufer" when the table lacks it.
constexpr int kSellerText = 16;

// Bases can be listed and chosen only when both LOC.DAT and BASE.DAT are marked as read without
// fault.
bool BasesKnown(const Session& session) {
    return session.FileOk[kLocDat] && session.FileOk[kBaseDat];
}

}  // namespace

TTransferPanel::TTransferPanel(QWidget* parent, TEditorHost& host, Session& session)
    : TSubPanel(parent, host, "TransPanel"), session_(session) {
    SetStepName(kResStepTransferChanged);
    auto* grid = new QGridLayout(this);
    QLabel* title = MakeLabel("Label144", "Transfer Eigenschaften");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    object_ = MakeList("TCB1");
    type_ = MakeList("TCB2");
    origin_ = MakeList("TCB3");
    destination_ = MakeList("TCB4");
    quantity_ = MakeEdit("TE1", 5);
    hours_ = MakeEdit("TE2", 3);
    for (QLineEdit* edit : {quantity_, hours_}) edit->setMaximumWidth(60);
    grid->addWidget(title, 0, 0, 1, 3);
    grid->addWidget(object_, 1, 0, 1, 3);
    grid->addWidget(MakeLabel("Label146", "Typ :"), 2, 0);
    grid->addWidget(type_, 2, 1, 1, 2);
    grid->addWidget(MakeLabel("Label147", "Herkunft :"), 3, 0);
    grid->addWidget(origin_, 3, 1, 1, 2);
    grid->addWidget(MakeLabel("Label148", "Ziel :"), 4, 0);
    grid->addWidget(destination_, 4, 1, 1, 2);
    grid->addWidget(MakeLabel("Label149", "Anzahl :"), 5, 0);
    grid->addWidget(quantity_, 5, 1);
    grid->addWidget(MakeLabel("Label152", "Stück"), 5, 2);
    grid->addWidget(MakeLabel("Label150", "Zeit :"), 6, 0);
    grid->addWidget(hours_, 6, 1);
    grid->addWidget(MakeLabel("Label151", "Stunden"), 6, 2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(7, 1);
    auto* buttons = new QHBoxLayout;
    QPushButton* ok = MakeButton("TEOk", "OK");
    cancel_ = MakeButton("TECancel", "Abbrechen");
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel_);
    grid->addLayout(buttons, 8, 0, 1, 3);
    connect(type_, &QComboBox::currentIndexChanged, this, &TTransferPanel::TCB2Change);
    connect(ok, &QPushButton::clicked, this, &TTransferPanel::TEOkClick);
    connect(cancel_, &QPushButton::clicked, this, &TTransferPanel::TECancelClick);
    // Both edits take 1..255; the hours edit also carries the note that 0 stays for a transfer the
    // file holds at 0 hours.
    SetNumberField(*quantity_, 1, kMostTransferQuantity);
    SetNumberField(*hours_, 1, kMostTransferQuantity, kResArrivedHoursNote);
    TakeOverWith(*ok, {quantity_, hours_});
    SetCancelButton(*cancel_);
}

std::vector<CaptionRow> TTransferPanel::Captions() const {
    return {{186, "TECancel"}, {187, "TEOk"},     {194, "Label144"}, {195, "Label146"},
            {196, "Label147"}, {197, "Label148"}, {198, "Label149"}, {199, "Label152"},
            {200, "Label150"}, {201, "Label151"}};
}

void TTransferPanel::RefreshBases() {
    // With no names both boxes stay empty but for the seller, so origin item k+1 and destination
    // item k are the same base.
    const auto names = BaseBoxNames(session_.CurrentData).value_or(std::vector<std::string>{});
    origin_->clear();
    destination_->clear();
    origin_->addItem(ToQString(GetTextOr(*session_.ResTable, kSellerText, "Verkäufer")));
    for (const std::string& name : names) {
        origin_->addItem(ToQString(name));
        destination_->addItem(ToQString(name));
    }
    SelectBases();
}

void TTransferPanel::SelectBases() {
    const TTransTeil* transfer = session_.CurrentData.Transfers.Find(number_);
    if (transfer == nullptr) return;
    // A base number no listed base has selects nothing, and "OK" keeps it.
    origin_->setCurrentIndex(OriginItemOf(session_.CurrentData, transfer->origin).value_or(-1));
    destination_->setCurrentIndex(
        DestinationItemOf(session_.CurrentData, transfer->destination).value_or(-1));
}

void TTransferPanel::Open(int number, bool added) {
    const TTransTeil* transfer = session_.CurrentData.Transfers.Find(number);
    // A protected transfer or an unknown number leaves the panel closed and its state untouched.
    if (transfer == nullptr || IsProtectedTransfer(*transfer)) return;
    number_ = number;
    const bool known = BasesKnown(session_);
    origin_->setEnabled(known);
    destination_->setEnabled(known);
    RefreshBases();
    {
        // Silences currentIndexChanged while the box is refilled, so TCB2Change runs once, below,
        // after the type index is set.
        const QSignalBlocker quiet(type_);
        type_->clear();
        for (const std::uint8_t kind : {kTransferItem, kTransferScientists, kTransferEngineers})
            type_->addItem(ToQString(TransferTypeText(session_, kind)));
        type_->setCurrentIndex(static_cast<int>(TypeItemOfKind(transfer->kind)));
    }
    TCB2Change();
    quantity_->setText(QString::number(transfer->quantity));
    hours_->setText(QString::number(transfer->hours));
    added_ = added;
    OpenPanel();
}

void TTransferPanel::TCB2Change() {
    const TTransTeil* transfer = session_.CurrentData.Transfers.Find(number_);
    if (transfer == nullptr) return;
    object_->clear();
    const auto type = static_cast<TransferTypeItem>(type_->currentIndex());
    if (type != TransferTypeItem::Item) {
        // A blank record of the chosen staff kind, so the object box shows that kind's one caption
        // instead of the transfer's item.
        TTransTeil staff;
        staff.kind =
            type == TransferTypeItem::Scientists ? kTransferScientists : kTransferEngineers;
        object_->addItem(ToQString(TransferObjectText(session_, staff)));
        object_->setCurrentIndex(0);
        return;
    }
    for (const std::string& name : TransferItemNames(session_)) object_->addItem(ToQString(name));
    // A staff transfer switched to the item type starts on the first stores entry.
    if (transfer->kind != kTransferItem) {
        object_->setCurrentIndex(0);
        return;
    }
    const auto entry = TransferItemEntry(session_.GameKind, transfer->reference);
    if (entry) {
        // The names come in stores-list order, so the entry number is the box index.
        object_->setCurrentIndex(*entry);
        return;
    }
    // The item the transfer holds stays choosable, last, under its number.
    object_->addItem(ToQString(TransferObjectText(session_, *transfer)));
    object_->setCurrentIndex(object_->count() - 1);
}

void TTransferPanel::TEOkClick() {
    const auto chosen = [](const QComboBox* box) {
        // A disabled box (bases unknown) or one with no selection yields none, so the transfer
        // keeps its stored value.
        return box->isEnabled() && box->currentIndex() >= 0 ? std::optional(box->currentIndex())
                                                            : std::nullopt;
    };
    // Kept as local strings because TransferChange only holds views of them; they outlive the
    // ChangeTransfer call.
    const std::string quantity = FromQString(quantity_->text());
    const std::string hours = FromQString(hours_->text());
    const auto items = static_cast<int>(TransferItemNames(session_).size());
    const auto entry = chosen(object_);
    TransferChange change;
    // An empty type box (index -1) is read as an item transfer.
    change.type = static_cast<TransferTypeItem>(std::max(0, type_->currentIndex()));
    // The extra last item for an unlisted reference has an index equal to the name count: with 40
    // names it is index 40 and gives none, so the reference stays.
    change.itemEntry = entry && *entry < items ? entry : std::nullopt;
    change.quantity = quantity;
    change.hours = hours;
    change.originItem = chosen(origin_);
    change.destinationItem = chosen(destination_);
    // Its result is not checked: the row is redrawn and the panel closes either way, after any
    // message ChangeTransfer showed.
    ChangeTransfer(session_, number_, change);
    // Once OK is taken, the transfer counts as kept and a later cancel cannot take it back.
    added_ = false;
    emit transferChanged(number_);
    ClosePanel();
}

void TTransferPanel::TECancelClick() {
    // The record goes while the lock still holds, so that closing joins its removal to the step
    // that added it and the two leave no step behind.
    if (added_) {
        // Cleared before emitting, so the added transfer is taken back at most once.
        added_ = false;
        emit addCancelled();
    }
    ClosePanel();
}

}  // namespace vorlan
