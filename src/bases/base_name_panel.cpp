/*
 * Builds and drives the panel that renames the base chosen on the bases tab, reading that base
 * through the shared BaseTabState. Open shows the name from the original data and the current
 * name, and seeds the edit with the current one; BNCdoClick passes the typed name to RenameBase
 * and tells the host the names changed. BNCokClick is apply then close; BNCcancelClick only
 * closes.
 */
#include "bases/base_name_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "bases/base_edit.h"
#include "bases/base_tab_state.h"
#include "session/step_names.h"
#include "text/qt_text.h"
#include "widgets/editor_host.h"
#include "widgets/editor_tab.h"
#include "widgets/input_field.h"

namespace vorlan {

TBaseNamePanel::TBaseNamePanel(QWidget* parent, TEditorHost& host, BaseTabState& state)
    : TSubPanel(parent, host, "BNCpanel"), state_(state) {
    SetStepName(kResStepBaseName);
    auto* grid = new QGridLayout(this);
    QLabel* title = MakeLabel("Label22", "Stützpunkname ändern");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    originalName_ = MakeValue("BNConame");
    currentName_ = MakeValue("BNCaname");
    newName_ = MakeEdit("BNCnname", static_cast<int>(kBaseNameEditLength));
    SetNameField(*newName_);
    grid->addWidget(title, 0, 0, 1, 2);
    grid->addWidget(MakeLabel("Label23", "Original Name :"), 1, 0);
    grid->addWidget(originalName_, 1, 1);
    grid->addWidget(MakeLabel("Label24", "Aktueller Name :"), 2, 0);
    grid->addWidget(currentName_, 2, 1);
    grid->addWidget(MakeLabel("Label25", "Neuer Name :"), 3, 0);
    grid->addWidget(newName_, 3, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);

    auto* buttons = new QHBoxLayout;
    QPushButton* ok = MakeButton("BNCok", "OK");
    QPushButton* accept = MakeButton("BNCdo", "Übernehmen");
    QPushButton* cancel = MakeButton("BNCcancel", "Abbrechen");
    buttons->addWidget(ok);
    buttons->addWidget(accept);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 5, 0, 1, 2);

    connect(ok, &QPushButton::clicked, this, &TBaseNamePanel::BNCokClick);
    connect(accept, &QPushButton::clicked, this, &TBaseNamePanel::BNCdoClick);
    connect(cancel, &QPushButton::clicked, this, &TBaseNamePanel::BNCcancelClick);
    TakeOverWith(*accept, {newName_});
    SetCancelButton(*cancel);
}

std::vector<CaptionRow> TBaseNamePanel::Captions() const {
    return {{71, "BNCok"},   {72, "BNCdo"},   {73, "BNCcancel"}, {85, "Label22"},
            {86, "Label23"}, {87, "Label24"}, {88, "Label25"}};
}

void TBaseNamePanel::Open() {
    const TBasisTeil* base = state_.CurrentBase();
    // Without a chosen base the panel stays closed.
    if (base == nullptr) return;
    OpenPanel();
    const TBasisTeil* original = state_.session.OriginalData.Bases.Find(state_.currentSlot);
    // A slot absent from the original data shows an empty original name rather than failing.
    originalName_->setText(original != nullptr ? ToQString(original->name) : QString());
    currentName_->setText(ToQString(base->name));
    // The edit starts from the current name, so pressing OK untouched passes the current name back
    // to RenameBase.
    newName_->setText(ToQString(base->name));
}

void TBaseNamePanel::BNCdoClick() {
    const TBasisTeil* base = state_.CurrentBase();
    if (base == nullptr) return;
    RenameBase(state_.session, state_.currentSlot, FromQString(newName_->text()));
    // Read back from the record, so the label shows what RenameBase stored rather than the typed
    // text.
    currentName_->setText(ToQString(base->name));
    // Called after every apply, even when the name did not change.
    host_.BaseNamesChanged(false);
}

void TBaseNamePanel::BNCcancelClick() {
    ClosePanel();
}

void TBaseNamePanel::BNCokClick() {
    // Closes even when no base was chosen and nothing was applied.
    BNCdoClick();
    BNCcancelClick();
}

}  // namespace vorlan
