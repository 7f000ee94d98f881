/*
 * Shows every transfer of CurrentData as one row of the list, with row index and transfer number
 * the same, and runs the tab's buttons through the functions of transfer_edit. CurrentTransfer
 * turns the current row into the number each button acts on. After a change the tab redraws one
 * row with ShowTransferRow or asks the host to refill through TransfersChanged, then reports the
 * step to the host. The embedded TTransferPanel edits one transfer and signals back:
 * transferChanged redraws its row, and addCancelled discards a transfer added just before.
 * EnableButtons keeps the buttons and the protected hint in step with the selection and enabled_.
 */
#include "transfers/transfer_tab.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "session/session.h"
#include "session/step_names.h"
#include "text/dialogs.h"
#include "text/qt_text.h"
#include "text/text_format.h"
#include "text/text_table.h"
#include "transfers/transfer_edit.h"
#include "transfers/transfer_panel.h"
#include "widgets/editor_host.h"
#include "widgets/view_only.h"

namespace vorlan {

namespace {

// Column indices of the list; kColumns, 6, is their count.
enum Column { kObject, kOrigin, kDestination, kQuantity, kHours, kType, kColumns };
// ResTable: the title of a question.
constexpr int kResQuestionTitle = 32;

}  // namespace

TTransferTab::TTransferTab(QWidget& sheet, Session& session, TEditorHost& host)
    : TEditorTab(sheet, host), session_(session) {
    auto* grid = new QGridLayout(&sheet);
    QLabel* title = MakeLabel("Label143", "Transferliste");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid->addWidget(title, 0, 0);

    list_ = new QTreeWidget;
    list_->setObjectName("TListe");
    list_->setColumnCount(kColumns);
    list_->setHeaderLabels({"Objekt", "Herkunft", "Ziel", "Anzahl", "Zeit", "Typ"});
    // Wider than the original's pixels: the names of items and bases must fit whole.
    for (const auto& [column, width] : {std::pair{kObject, 220},
                                        {kOrigin, 130},
                                        {kDestination, 130},
                                        {kQuantity, 60},
                                        {kHours, 50}})
        list_->setColumnWidth(column, width);
    list_->setRootIsDecorated(false);
    // No editing in place: every change goes through the panel.
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->header()->setStretchLastSection(true);
    grid->addWidget(list_, 1, 0);

    auto* buttons = new QVBoxLayout;
    add_ = MakeButton("TAdd", "Zufügen");
    remove_ = MakeButton("TDel", "Entfernen");
    change_ = MakeButton("TEigen", "Ändern");
    oneHour_ = MakeButton("T1Stunde", "Alles auf 1 Stunde");
    restore_ = MakeButton("TRestore", "Originalwerte");
    for (QPushButton* button : {add_, remove_, change_, oneHour_, restore_}) {
        button->setMinimumWidth(140);
        buttons->addWidget(button);
    }
    // Empty here; EnableButtons fills it when a protected transfer is current.
    protectedHint_ = MakeLabel("TProtectedHint", QString());
    protectedHint_->setWordWrap(true);
    protectedHint_->setMaximumWidth(180);
    protectedHint_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    buttons->addWidget(protectedHint_);
    buttons->addStretch(1);
    grid->addLayout(buttons, 1, 1);
    grid->setColumnStretch(0, 1);

    panel_ = new TTransferPanel(&sheet, host, session_);
    panel_->setGeometry(QRect(140, 50, 440, 250));
    AddPanel(*panel_);

    // Every move of the selection decides again which buttons apply.
    connect(list_, &QTreeWidget::currentItemChanged, this, &TTransferTab::EnableButtons);
    connect(add_, &QPushButton::clicked, this, &TTransferTab::TAddClick);
    connect(remove_, &QPushButton::clicked, this, &TTransferTab::TDelClick);
    connect(change_, &QPushButton::clicked, this, &TTransferTab::TEigenClick);
    // Its panel shows a record of a slot that is only viewed, too.
    MarkViewOnly(*change_);
    connect(oneHour_, &QPushButton::clicked, this, &TTransferTab::T1StundeClick);
    connect(restore_, &QPushButton::clicked, this, &TTransferTab::TRestoreClick);
    connect(panel_, &TTransferPanel::transferChanged, this, &TTransferTab::ShowTransferRow);
    // The current row is the added transfer, since TAddClick made it current; DiscardAddedTransfer
    // refuses anything but the last transfer, and then the list is not refilled.
    connect(panel_, &TTransferPanel::addCancelled, this, [this] {
        if (DiscardAddedTransfer(session_, CurrentTransfer(), modifiedBeforeAdd_)) ShowData();
    });
}

// For the list, a third value gives the header column the text captions.
std::vector<CaptionRow> TTransferTab::Captions() const {
    return {{180, "TListe", kObject},
            {181, "TListe", kOrigin},
            {182, "TListe", kDestination},
            {183, "TListe", kQuantity},
            {184, "TListe", kHours},
            {185, "TListe", kType},
            {188, "TAdd"},
            {189, "TDel"},
            {190, "TEigen"},
            {191, "T1Stunde"},
            {192, "TRestore"},
            {193, "Label143"}};
}

void TTransferTab::ShowData() {
    // Taken before the list is cleared, which loses the current item.
    const int current = CurrentTransfer();
    {
        // No currentItemChanged while rebuilding; EnableButtons runs once afterwards.
        const QSignalBlocker quiet(list_);
        list_->clear();
        const TTrans& transfers = session_.CurrentData.Transfers;
        for (int number = 0; number < transfers.Count(); ++number) {
            new QTreeWidgetItem(list_, QStringList(kColumns, QString()));
            ShowTransferRow(number);
        }
        // A refill from another tab keeps the row the user was on; after a removal at the end,
        // the row before it.
        const int last = list_->topLevelItemCount() - 1;
        // With current 5 and the last of six transfers removed, last is 4 and row 4 is selected;
        // with no current row (-1) the first row is selected.
        list_->setCurrentItem(last < 0 ? nullptr
                                       : list_->topLevelItem(std::clamp(current, 0, last)));
    }
    EnableButtons();
}

void TTransferTab::SetEditingEnabled(bool enabled) {
    // EnableButtons reads this, so the add and hour buttons follow it too.
    enabled_ = enabled;
    list_->setEnabled(enabled);
    EnableButtons();
}

void TTransferTab::BaseNamesChanged(bool /*withStatus*/) {
    // Base names appear in the origin and destination columns and in the panel's boxes, so all of
    // them are redrawn.
    for (int number = 0; number < list_->topLevelItemCount(); ++number) ShowTransferRow(number);
    panel_->RefreshBases();
}

void TTransferTab::TransfersChanged() {
    ShowData();
}

void TTransferTab::ShowTransferRow(int number) {
    QTreeWidgetItem* row = list_->topLevelItem(number);
    const TTransTeil* transfer = session_.CurrentData.Transfers.Find(number);
    // A row beyond the list or a number with no transfer is left alone.
    if (row == nullptr || transfer == nullptr) return;
    row->setText(kObject, ToQString(TransferObjectText(session_, *transfer)));
    row->setText(kOrigin, ToQString(TransferOriginText(session_, *transfer)));
    row->setText(kDestination, ToQString(TransferDestinationText(session_, *transfer)));
    row->setText(kQuantity, QString::number(transfer->quantity));
    row->setText(kHours, QString::number(transfer->hours));
    row->setText(kType, ToQString(TransferTypeText(session_, transfer->kind)));
}

void TTransferTab::EnableButtons() {
    const TTransTeil* transfer = session_.CurrentData.Transfers.Find(CurrentTransfer());
    // Remove, change and restore need a selected transfer that is not protected; add needs only
    // editing to be enabled.
    const bool editable = enabled_ && transfer != nullptr && !IsProtectedTransfer(*transfer);
    add_->setEnabled(enabled_);
    for (QPushButton* button : {remove_, change_, restore_}) button->setEnabled(editable);
    // Greyed buttons alone would leave the player guessing.
    const bool isProtected = transfer != nullptr && IsProtectedTransfer(*transfer);
    const QString why = isProtected
                            ? ToQString(GetTextFmt(*session_.ResTable, kResProtectedTransferHint))
                            : QString();
    protectedHint_->setText(why);
    protectedHint_->setVisible(isProtected);
    for (QPushButton* button : {remove_, change_}) button->setToolTip(why);
    // Offered only when there is at least one transfer.
    oneHour_->setEnabled(enabled_ && session_.CurrentData.Transfers.Count() > 0);
}

int TTransferTab::CurrentTransfer() const {
    QTreeWidgetItem* row = list_->currentItem();
    return row != nullptr ? list_->indexOfTopLevelItem(row) : -1;
}

void TTransferTab::TAddClick() {
    // Kept for DiscardAddedTransfer, which puts Modified back if the add is cancelled.
    modifiedBeforeAdd_ = session_.Modified;
    const TTransTeil* transfer = AddTransfer(session_);
    // AddTransfer has already shown its box or message.
    if (transfer == nullptr) return;
    const int number = transfer->number;
    {
        // The new row is filled and made current without firing currentItemChanged.
        const QSignalBlocker quiet(list_);
        new QTreeWidgetItem(list_, QStringList(kColumns, QString()));
        ShowTransferRow(number);
        list_->setCurrentItem(list_->topLevelItem(number));
    }
    EnableButtons();
    // Opened with `added`, so Abbrechen or Escape take the transfer back through addCancelled.
    panel_->Open(number, true);
    host_.StepMade(kResStepTransferAdded);
}

void TTransferTab::TDelClick() {
    const int number = CurrentTransfer();
    const TTransTeil* transfer = session_.CurrentData.Transfers.Find(number);
    if (transfer == nullptr) return;
    bool putBack = false;
    // Only then is the question asked: Yes puts the goods back, No removes without doing so, and
    // Cancel leaves the transfer as it is.
    if (CanPutBackGoods(session_, number)) {
        const std::string goods = TransferObjectText(session_, *transfer) + " (" +
                                  std::to_string(transfer->quantity) + ")";
        const TText& res = *session_.ResTable;
        const std::string origin = TransferOriginText(session_, *transfer);
        const Dialogs::Answer answer = session_.dialogs.Box(
            FormatText(
                GetTextOr(res, kResPutBackGoodsQuestion, GetTextFmt(res, kResPutBackGoodsQuestion)),
                {goods, origin}),
            GetTextFmt(*session_.ResTable, kResQuestionTitle), Dialogs::Buttons::YesNoCancel,
            Dialogs::Icon::Question);
        if (answer == Dialogs::Answer::Cancel) return;
        putBack = answer == Dialogs::Answer::Yes;
    }
    // On failure there is no refill and no step.
    if (!RemoveTransfer(session_, number, putBack)) return;
    // The refill keeps the row number, which now holds the next transfer, or the last row.
    host_.TransfersChanged();
    host_.StepMade(kResStepTransferRemoved);
}

void TTransferTab::TEigenClick() {
    // Open itself does nothing for a protected transfer or a number Find does not resolve.
    panel_->Open(CurrentTransfer(), false);
}

void TTransferTab::TRestoreClick() {
    const int number = CurrentTransfer();
    // The row is redrawn only when restoring succeeded.
    if (RestoreTransfer(session_, number)) ShowTransferRow(number);
    host_.StepMade(kResStepTransferRestored);
}

void TTransferTab::T1StundeClick() {
    AllTransfersInOneHour(session_);
    // Any row may change, so the whole list is refilled through the host rather than row by row.
    host_.TransfersChanged();
    host_.StepMade(kResStepTransfersHour);
}

}  // namespace vorlan
