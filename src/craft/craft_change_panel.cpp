/*
 * Edits the current craft of a CraftTabState in a sub-panel whose values reach the record only on
 * "OK". Open fills the widgets from CraftChangeInputOf. JEOkClick gathers them into a
 * CraftChangeInput and hands it to AcceptCraftChange inside the host's EditWithinLimits. The type
 * and weapon boxes run one item ahead of the record values, and the maxima labels are recomputed
 * from the chosen type and weapons. added_ marks a craft added just now, so cancelling emits
 * addCancelled. "Inventar" hides the panel for the stores panel, and ShowAgain brings it back.
 */
#include "craft/craft_change_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "craft/craft_edit.h"
#include "craft/craft_tab_state.h"
#include "session/step_names.h"
#include "text/qt_text.h"
#include "text/text_table.h"
#include "widgets/editor_host.h"
#include "widgets/editor_tab.h"
#include "widgets/input_field.h"
#include "widgets/view_only.h"

namespace vorlan {

TCraftChangePanel::TCraftChangePanel(QWidget* parent, TEditorHost& host, CraftTabState& state)
    : TSubPanel(parent, host, "JPanel"), state_(state) {
    SetStepName(kResStepCraftChanged);
    auto* grid = new QGridLayout(this);
    grid->addWidget(MakeHeading("Label135", "Jäger Eigenschaften"), 0, 0, 1, 5);

    type_ = MakeList("JCB1");
    number_ = MakeEdit("JE1", 3);
    base_ = MakeList("JCB3");
    status_ = MakeList("JCB2");
    transfer_ = new QCheckBox("befindet sich im Transfer");
    transfer_->setObjectName("JTrans");
    grid->addWidget(type_, 1, 0, 1, 2);
    grid->addWidget(number_, 1, 2);
    grid->addWidget(base_, 1, 3, 1, 2);
    grid->addWidget(status_, 2, 0, 1, 2);
    grid->addWidget(transfer_, 2, 3, 1, 2);

    weapon1_ = MakeList("JCB4");
    weapon2_ = MakeList("JCB5");
    ammo1_ = MakeEdit("JE3", 5);
    ammo2_ = MakeEdit("JE4", 5);
    fuel_ = MakeEdit("JE2", 5);
    damage_ = MakeEdit("JE5", 5);
    fuelMax_ = MakeLabel("JL1", QString());
    ammo1Max_ = MakeLabel("JL2", QString());
    ammo2Max_ = MakeLabel("JL3", QString());
    damageMax_ = MakeLabel("JL4", QString());
    grid->addWidget(MakeLabel("Label137", "Waffe 1 :"), 3, 0);
    grid->addWidget(weapon1_, 3, 1);
    grid->addWidget(MakeLabel("Label139", "Munition :"), 3, 2);
    grid->addWidget(ammo1_, 3, 3, Qt::AlignLeft);
    grid->addWidget(ammo1Max_, 3, 4);
    grid->addWidget(MakeLabel("Label138", "Waffe 2 :"), 4, 0);
    grid->addWidget(weapon2_, 4, 1);
    grid->addWidget(MakeLabel("Label140", "Munition :"), 4, 2);
    grid->addWidget(ammo2_, 4, 3, Qt::AlignLeft);
    grid->addWidget(ammo2Max_, 4, 4);
    // A field and its maximum, which follows it closely as the ammunition's does.
    const auto withMaximum = [](QLineEdit* field, QLabel* maximum) {
        auto* line = new QHBoxLayout;
        line->addWidget(field);
        line->addWidget(maximum);
        line->addStretch(1);
        return line;
    };
    grid->addWidget(MakeLabel("Label141", "Treibstoff :"), 5, 0);
    grid->addLayout(withMaximum(fuel_, fuelMax_), 5, 1, 1, 4);
    grid->addWidget(MakeLabel("Label142", "Schaden :"), 6, 0);
    grid->addLayout(withMaximum(damage_, damageMax_), 6, 1, 1, 4);
    grid->setRowStretch(7, 1);

    auto* buttons = new QHBoxLayout;
    QPushButton* stores = MakeButton("JEInv", "Inventar");
    MarkViewOnly(*stores);
    cancel_ = MakeButton("JECancel", "Abbrechen");
    QPushButton* ok = MakeButton("JEOk", "OK");
    buttons->addWidget(stores);
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    buttons->addWidget(ok);
    grid->addLayout(buttons, 8, 0, 1, 5);
    number_->setMaximumWidth(48);
    // Held to the left of their cells, the narrow fields leave the weapon boxes' column free to
    // widen to the longest name; the maxima stand right beside the fields.
    for (QLineEdit* edit : {fuel_, ammo1_, ammo2_, damage_}) edit->setMaximumWidth(72);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);

    // Changing the type or a weapon redraws the maxima at once, so the labels match the selection
    // before "OK".
    connect(type_, &QComboBox::currentIndexChanged, this, &TCraftChangePanel::ShowCraftMaxima);
    connect(weapon1_, &QComboBox::currentIndexChanged, this, &TCraftChangePanel::ShowCraftMaxima);
    connect(weapon2_, &QComboBox::currentIndexChanged, this, &TCraftChangePanel::ShowCraftMaxima);
    connect(stores, &QPushButton::clicked, this, &TCraftChangePanel::JEInvClick);
    connect(cancel_, &QPushButton::clicked, this, &TCraftChangePanel::JECancelClick);
    connect(ok, &QPushButton::clicked, this, &TCraftChangePanel::JEOkClick);
    // The record holds the number in a byte and the other values in 16 bits each.
    SetNumberField(*number_, 0, 255);
    for (QLineEdit* edit : {fuel_, ammo1_, ammo2_, damage_}) SetNumberField(*edit, 0, 65535);
    TakeOverWith(*ok, {number_, fuel_, ammo1_, ammo2_, damage_});
    SetCancelButton(*cancel_);
}

std::vector<CaptionRow> TCraftChangePanel::Captions() const {
    return {{258, "JEInv"},    {259, "JECancel"}, {260, "JEOk"},     {271, "Label135"},
            {272, "Label137"}, {273, "Label138"}, {274, "Label139"}, {275, "Label140"},
            {276, "Label141"}, {277, "Label142"}, {281, "JTrans"}};
}

// Item 0 of the type box is ResTable entry 13, followed by kCraftTypes type names, so item = type
// + 1. Both weapon boxes hold kCraftWeapons + 1 entries with item = weapon + 1, so item 0 stands
// for -1. The five status items equal status values 0 to 4.
std::vector<NameListFill> TCraftChangePanel::NameLists() const {
    return {
        {"JCB1",
         NameListKind::Items,
         {{NameTable::Res, 13, 1}, {NameTable::Data, 197, kCraftTypes, 6}}},
        {"JCB2", NameListKind::Items, {{NameTable::Data, 203, 5, 6}}},
        {"JCB4", NameListKind::Items, {{NameTable::Data, 415, kCraftWeapons + 1, 20}}},
        {"JCB5", NameListKind::Items, {{NameTable::Data, 415, kCraftWeapons + 1, 20}}},
    };
}

// The previous choice is kept by index when the new list still has it. Otherwise the first base is
// chosen, or none for an empty list. E.g. index 3 with two new names falls back to 0.
void TCraftChangePanel::FillBases(const std::vector<std::string>& names) {
    const int chosen = base_->currentIndex();
    base_->clear();
    for (const std::string& name : names) base_->addItem(ToQString(name));
    if (chosen >= 0 && chosen < base_->count()) {
        base_->setCurrentIndex(chosen);
    } else {
        base_->setCurrentIndex(base_->count() > 0 ? 0 : -1);
    }
}

// Without a current craft the panel stays shut. Without usable base files, the base box is
// disabled and holds only the unknown text. With them, a baseItem of -1 leaves the box's selection
// as it was.
void TCraftChangePanel::Open(bool added) {
    Session& session = state_.session;
    if (state_.CurrentCraft() == nullptr) return;
    const CraftChangeInput input = CraftChangeInputOf(session, state_.currentCraft);
    base_->setEnabled(input.baseEnabled);
    if (!input.baseEnabled) {
        base_->clear();
        base_->addItem(ToQString(GetTextOr(*session.ResTable, 3, "Unbekannt")));
        base_->setCurrentIndex(base_->count() - 1);
    } else if (input.baseItem >= 0) {
        base_->setCurrentIndex(input.baseItem);
    }
    transfer_->setEnabled(input.transferEnabled);
    transfer_->setChecked(input.inTransfer);
    type_->setCurrentIndex(input.typeItem);
    // A status without a name is shown as unknown and kept.
    status_->setEditable(input.statusItem < 0);
    // A status outside 0..4 leaves the box disabled at index -1 showing the unknown text.
    // JEOkClick then sends -1, and AcceptCraftChange keeps the record's status.
    status_->setEnabled(input.statusItem >= 0);
    status_->setCurrentIndex(input.statusItem);
    if (input.statusItem < 0)
        status_->setEditText(ToQString(GetTextOr(*session.ResTable, 3, "Unbekannt")));
    weapon1_->setCurrentIndex(input.weapon1Item);
    weapon2_->setCurrentIndex(input.weapon2Item);
    number_->setText(QString::fromStdString(input.number));
    fuel_->setText(QString::fromStdString(input.fuel));
    ammo1_->setText(QString::fromStdString(input.ammo1));
    ammo2_->setText(QString::fromStdString(input.ammo2));
    damage_->setText(QString::fromStdString(input.damage));
    // ShowCraftMaxima is called here too, because currentIndexChanged does not fire when an index
    // is set to the one already shown.
    added_ = added;
    ShowCraftMaxima();
    OpenPanel();
}

// Does nothing once the panel was closed, so a stores panel closing later cannot bring it back.
void TCraftChangePanel::ShowAgain() {
    if (!IsOpen()) return;
    show();
    raise();
}

// The items go in as they are; the text functions subtract one, so item 0 shows "/ 0" and weapon
// item 3 in its box shows "/ 200".
void TCraftChangePanel::ShowCraftMaxima() {
    const Session& session = state_.session;
    fuelMax_->setText(ToQString(CraftFuelMaxText(session, type_->currentIndex())));
    damageMax_->setText(ToQString(CraftDamageMaxText(session, type_->currentIndex())));
    ammo1Max_->setText(ToQString(WeaponAmmoMaxText(weapon1_->currentIndex())));
    ammo2Max_->setText(ToQString(WeaponAmmoMaxText(weapon2_->currentIndex())));
}

// When EditWithinLimits returns false, the panel stays open with added_ unchanged, so "Abbrechen"
// can still take an added craft back.
void TCraftChangePanel::JEOkClick() {
    CraftChangeInput input;
    input.typeItem = type_->currentIndex();
    input.statusItem = status_->isEnabled() ? status_->currentIndex() : -1;
    input.weapon1Item = weapon1_->currentIndex();
    input.weapon2Item = weapon2_->currentIndex();
    input.number = FromQString(number_->text());
    input.fuel = FromQString(fuel_->text());
    input.ammo1 = FromQString(ammo1_->text());
    input.ammo2 = FromQString(ammo2_->text());
    input.damage = FromQString(damage_->text());
    input.baseEnabled = base_->isEnabled();
    input.baseItem = base_->currentIndex();
    input.inTransfer = transfer_->isChecked();
    if (!host_.EditWithinLimits(
            [&] { AcceptCraftChange(state_.session, state_.currentCraft, input); })) {
        return;
    }
    // Cleared before closing, so an accepted added craft is kept.
    added_ = false;
    emit accepted();
    ClosePanel();
}

void TCraftChangePanel::JECancelClick() {
    // The record goes while the lock still holds, so that closing joins its removal to the step
    // that added it and the two leave no step behind.
    if (added_) {
        // Cleared before emitting, so the take-back is asked for at most once.
        added_ = false;
        emit addCancelled();
    }
    ClosePanel();
}

void TCraftChangePanel::JEInvClick() {
    // The stores panel takes the place of this one; the lock of this panel stays on.
    hide();
    emit storesWanted();
}

}  // namespace vorlan
