/*
 * Builds the sub-panel that edits one alien's race, rank and base, and passes its OK and Cancel to
 * the alien file functions through the editor host. Open fills the boxes from the current alien
 * and shows the panel. OK applies the choices with ChangeAlien inside the host's limit check and
 * emits alienChanged. Cancel of a panel opened for a newly created alien emits addCancelled so
 * that the creation can be undone. The widgets' object names tie them to the captions and name
 * lists declared by Captions and NameLists.
 */
#include "containment/alien_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "bases/base_list.h"
#include "containment/alien_file.h"
#include "session/session.h"
#include "session/step_names.h"
#include "text/qt_text.h"
#include "widgets/editor_host.h"
#include "widgets/editor_tab.h"

namespace vorlan {

TAlienPanel::TAlienPanel(QWidget* parent, TEditorHost& host, Session& session)
    : TSubPanel(parent, host, "KPanel"), session_(session) {
    SetStepName(kResStepAlienChanged);
    auto* grid = new QGridLayout(this);
    QLabel* title = MakeLabel("Label132", "Alien Eigenschaften");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    // These object names are what NameLists refers to, so a name changed here must also change
    // there.
    race_ = MakeList("KCB1");
    rank_ = MakeList("KCB2");
    base_ = MakeList("KCB3");
    grid->addWidget(title, 0, 0, 1, 2);
    grid->addWidget(MakeLabel("KLRasse", "Alienrasse"), 1, 0);
    grid->addWidget(race_, 1, 1);
    grid->addWidget(MakeLabel("KLRang", "Rang"), 2, 0);
    grid->addWidget(rank_, 2, 1);
    grid->addWidget(MakeLabel("KLBasis", "Stützpunkt"), 3, 0);
    grid->addWidget(base_, 3, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);
    auto* buttons = new QHBoxLayout;
    QPushButton* ok = MakeButton("KEOk", "OK");
    cancel_ = MakeButton("KECancel", "Abbrechen");
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel_);
    grid->addLayout(buttons, 5, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, &TAlienPanel::KEOkClick);
    connect(cancel_, &QPushButton::clicked, this, &TAlienPanel::KECancelClick);
    SetCancelButton(*cancel_);
}

// Each row pairs a text entry number with the object name of a label or button built in the
// constructor.
std::vector<CaptionRow> TAlienPanel::Captions() const {
    return {{172, "KECancel"}, {173, "KEOk"},   {179, "Label132"},
            {169, "KLRasse"},  {170, "KLRang"}, {171, "KLBasis"}};
}

std::vector<NameListFill> TAlienPanel::NameLists() const {
    // Race items come from data-name entries 20 onward, kAlienRaces of them, so item k is race k +
    // 1, matching AlienRaceText; ranks likewise start at entry 32.
    return {{"KCB1", NameListKind::Items, {{NameTable::Data, 20, kAlienRaces}}},
            {"KCB2", NameListKind::Items, {{NameTable::Data, 32, kAlienRanks}}}};
}

void TAlienPanel::RefreshBases() {
    // When base names cannot be built, the box is simply left empty.
    const auto names = BaseBoxNames(session_.CurrentData).value_or(std::vector<std::string>{});
    base_->clear();
    for (const std::string& name : names) base_->addItem(ToQString(name));
}

void TAlienPanel::Open(int number, bool added) {
    const TAlienTeil* alien = session_.CurrentData.Aliens.Find(number);
    if (alien == nullptr) return;
    // number_ is set only after the alien is found, so an unknown number leaves the panel as it
    // was.
    number_ = number;
    RefreshBases();
    // Without the location files, or while the alien is on its way, its base is not the box's to
    // change.
    const bool placed =
        session_.FileOk[kLocDat] && session_.FileOk[kBaseDat] && alien->location != kAlienInTransit;
    base_->setEnabled(placed);
    if (placed) {
        // A location that names no base shows no choice, so that "OK" keeps it.
        base_->setCurrentIndex(-1);
        const int slot = BaseSlotOfLocation(session_.CurrentData, alien->location);
        // Every item is checked and the last match wins; with no match the box keeps -1.
        for (int item = 0; item < base_->count(); ++item) {
            if (BaseSlotOfItem(session_.CurrentData, item) == slot) base_->setCurrentIndex(item);
        }
    } else {
        // The disabled box shows a single entry: the alien's base text, such as the in-transit
        // text.
        base_->addItem(ToQString(AlienBaseText(session_, *alien)));
        base_->setCurrentIndex(base_->count() - 1);
    }
    // A race or rank out of range shows no choice, and ChangeAlien then ignores the -1 and keeps
    // the stored value.
    race_->setCurrentIndex(alien->race >= 1 && alien->race <= kAlienRaces ? alien->race - 1 : -1);
    rank_->setCurrentIndex(alien->rank >= 1 && alien->rank <= kAlienRanks ? alien->rank - 1 : -1);
    added_ = added;
    OpenPanel();
}

void TAlienPanel::KEOkClick() {
    // A base is passed only when the box is enabled and has a choice; otherwise the location
    // stays.
    const std::optional<int> baseItem = base_->isEnabled() && base_->currentIndex() >= 0
                                            ? std::optional(base_->currentIndex())
                                            : std::nullopt;
    // If the host refuses the edit, the panel stays open and added_ is kept, so Cancel can still
    // undo the creation.
    if (!host_.EditWithinLimits([&] {
            ChangeAlien(session_, number_, race_->currentIndex(), rank_->currentIndex(), baseItem);
        })) {
        return;
    }
    // After OK the alien counts as kept, so a later close does not discard it.
    added_ = false;
    emit alienChanged(number_);
    ClosePanel();
}

void TAlienPanel::KECancelClick() {
    // The record goes while the lock still holds, so that closing joins its removal to the step
    // that added it and the two leave no step behind.
    if (added_) {
        added_ = false;
        emit addCancelled();
    }
    ClosePanel();
}

}  // namespace vorlan
