/*
 * Builds the aliens sheet: a three-column list with one row per record of
 * session_.CurrentData.Aliens, four action buttons, and a TAlienPanel laid over the sheet to edit
 * one alien. Rows are addressed by position, and the same number finds the alien record, so row i
 * shows alien i. Creating, removing and restoring go through session functions, then redraw rows
 * and report a step to the host. The panel answers through alienChanged, which redraws one row,
 * and addCancelled, which takes a just-created alien back.
 */
#include "containment/alien_tab.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "containment/alien_file.h"
#include "containment/alien_panel.h"
#include "session/session.h"
#include "session/step_names.h"
#include "text/qt_text.h"
#include "widgets/editor_host.h"
#include "widgets/view_only.h"

namespace vorlan {

TAlienTab::TAlienTab(QWidget& sheet, Session& session, TEditorHost& host)
    : TEditorTab(sheet, host), session_(session) {
    auto* grid = new QGridLayout(&sheet);
    QLabel* title = MakeLabel("Label131", "Aliens");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    grid->addWidget(title, 0, 0);

    list_ = new QTreeWidget;
    list_->setObjectName("KListe");
    list_->setColumnCount(3);
    list_->setHeaderLabels({"Alienrasse", "Rang", "Stützpunkt"});
    list_->setColumnWidth(0, 220);
    list_->setColumnWidth(1, 200);
    list_->setRootIsDecorated(false);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->header()->setStretchLastSection(true);
    grid->addWidget(list_, 1, 0);

    auto* buttons = new QVBoxLayout;
    add_ = MakeButton("KAdd", "Erschaffen");
    remove_ = MakeButton("KDel", "Eleminieren");
    change_ = MakeButton("KEigen", "Ändern");
    restore_ = MakeButton("KRestore", "Originalwerte");
    for (QPushButton* button : {add_, remove_, change_, restore_}) {
        button->setMinimumWidth(140);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    grid->addLayout(buttons, 1, 1);
    grid->setColumnStretch(0, 1);

    panel_ = new TAlienPanel(&sheet, host, session_);
    panel_->setGeometry(QRect(140, 60, 420, 190));
    AddPanel(*panel_);

    connect(add_, &QPushButton::clicked, this, &TAlienTab::KAddClick);
    connect(remove_, &QPushButton::clicked, this, &TAlienTab::KDelClick);
    connect(change_, &QPushButton::clicked, this, &TAlienTab::KEigenClick);
    // Its panel shows a record of a slot that is only viewed, too.
    MarkViewOnly(*change_);
    connect(restore_, &QPushButton::clicked, this, &TAlienTab::KRestoreClick);
    connect(panel_, &TAlienPanel::alienChanged, this, &TAlienTab::ShowRow);
    // A cancelled creation passes the selected row and the Modified flag saved before creation.
    // KAddClick had selected the new alien's row. The list is rebuilt only when
    // DiscardCreatedAlien reports that it took the alien back.
    connect(panel_, &TAlienPanel::addCancelled, this, [this] {
        if (DiscardCreatedAlien(session_, CurrentAlien(), modifiedBeforeAdd_)) ShowData();
    });
}

std::vector<CaptionRow> TAlienTab::Captions() const {
    return {{169, "KListe", 0}, {170, "KListe", 1}, {171, "KListe", 2}, {174, "KAdd"},
            {175, "KDel"},      {176, "KEigen"},    {177, "KRestore"},  {178, "Label131"}};
}

// The blocker lives to the end of the method, so clearing, refilling and selecting the first row
// emit no selection signals. Each alien first gets an empty row, which ShowRow then fills by the
// same index.
void TAlienTab::ShowData() {
    const QSignalBlocker quiet(list_);
    list_->clear();
    const TAlien& aliens = session_.CurrentData.Aliens;
    for (int number = 0; number < aliens.Count(); ++number) {
        new QTreeWidgetItem(list_, QStringList{QString(), QString(), QString()});
        ShowRow(number);
    }
    EnableButtons(aliens.Count() > 0);
    if (aliens.Count() > 0) list_->setCurrentItem(list_->topLevelItem(0));
}

// The list and "Erschaffen" follow the flag alone. The other three buttons also need at least one
// alien, so enabling an empty tab leaves them off.
void TAlienTab::SetEditingEnabled(bool enabled) {
    for (QWidget* control : std::initializer_list<QWidget*>{list_, add_})
        control->setEnabled(enabled);
    EnableButtons(enabled && session_.CurrentData.Aliens.Count() > 0);
}

// The third column shows base names, so every row is redrawn; withStatus plays no part.
void TAlienTab::BaseNamesChanged(bool /*withStatus*/) {
    for (int number = 0; number < list_->topLevelItemCount(); ++number) ShowRow(number);
    panel_->RefreshBases();
}

// Does nothing when the row or the record is missing, e.g. for -1.
void TAlienTab::ShowRow(int number) {
    QTreeWidgetItem* row = list_->topLevelItem(number);
    const TAlienTeil* alien = session_.CurrentData.Aliens.Find(number);
    if (row == nullptr || alien == nullptr) return;
    row->setText(0, ToQString(AlienRaceText(session_, *alien)));
    row->setText(1, ToQString(AlienRankText(session_, *alien)));
    row->setText(2, ToQString(AlienBaseText(session_, *alien)));
}

void TAlienTab::EnableButtons(bool enabled) {
    for (QPushButton* button : {remove_, change_, restore_}) button->setEnabled(enabled);
}

int TAlienTab::CurrentAlien() const {
    QTreeWidgetItem* row = list_->currentItem();
    return row != nullptr ? list_->indexOfTopLevelItem(row) : -1;
}

// Modified is saved before CreateAlien changes it, so that a cancelled creation can give it back.
// A null result changes nothing. The panel opens with added set, so "Abbrechen" takes the alien
// back.
void TAlienTab::KAddClick() {
    modifiedBeforeAdd_ = session_.Modified;
    const TAlienTeil* alien = CreateAlien(session_);
    if (alien == nullptr) return;
    const int number = alien->number;
    {
        const QSignalBlocker quiet(list_);
        new QTreeWidgetItem(list_, QStringList{QString(), QString(), QString()});
        ShowRow(number);
        list_->setCurrentItem(list_->topLevelItem(number));
    }
    EnableButtons(true);
    panel_->Open(number, true);
    host_.StepMade(kResStepAlienAdded);
}

// After the removal, the whole list is rebuilt from the session, which selects the first row and
// sets the buttons from the new count.
void TAlienTab::KDelClick() {
    const int number = CurrentAlien();
    if (number < 0) return;
    RemoveAlien(session_, number);
    host_.TransfersChanged();
    ShowData();
    host_.StepMade(kResStepAlienRemoved);
}

void TAlienTab::KEigenClick() {
    if (CurrentAlien() >= 0) panel_->Open(CurrentAlien(), false);
}

void TAlienTab::KRestoreClick() {
    const int number = CurrentAlien();
    if (number < 0) return;
    RestoreAlien(session_, number);
    ShowRow(number);
    host_.StepMade(kResStepAlienRestored);
}

}  // namespace vorlan
