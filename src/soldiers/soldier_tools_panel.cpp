/*
 * Builds the soldier tab's tools panel and runs its actions. The panel has a copy row, then one
 * grid row per entry of kToolRows with range edits, tick boxes and the current values, then the
 * random-fill buttons. Each grid row is kept as a ToolRow, which holds the stat indexes and the
 * row's widgets, and every action walks rows_. The current soldier, the session and the random
 * source come from the shared SoldierTabState. bounds_ holds the ranges that the random fills use;
 * Reset and SSB2Click set it back to RecruitBounds.
 */
#include "soldiers/soldier_tools_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/list_updating.h"
#include "session/step_names.h"
#include "soldiers/soldier_edit.h"
#include "soldiers/soldier_tab_state.h"
#include "text/qt_text.h"
#include "widgets/editor_tab.h"
#include "widgets/input_field.h"

namespace vorlan {

namespace {

// initial and gain index both the soldier's stats and bounds_; gain is -1 when the row has no gain
// column. label is the object name and caption the text shown.
struct ToolDesign {
    int initial;
    int gain;
    const char* label;
    const char* caption;
};

// The order here sets the grid order and the caption indexes in Captions, from 136 for the first
// row to 145 for the tenth. The last two rows have no gain entry, so their gain side gets no edits
// and no tick box, only a value label that always shows 0.
constexpr std::array<ToolDesign, 10> kToolRows = {{
    {0, 10, "Label68", "Zeiteinheiten"},
    {2, 12, "Label67", "Energie"},
    {1, 11, "Label66", "Gesundheit"},
    {9, 19, "Label65", "Mut"},
    {3, 13, "Label64", "Reaktion"},
    {5, 15, "Label63", "Schu\xdfgen."},
    {6, 16, "Label62", "Wurfgen."},
    {4, 14, "Label61", "St\xe4rke"},
    {7, -1, "Label60", "PSI - St\xe4rke"},
    {8, -1, "Label55", "PSI - F\xe4higk."},
}};

// The combo items "Alle Soldaten" / "Diesen Soldaten" and "Werte" / "Alles".
constexpr int kAllSoldiers = 0;
// kAllSoldiers and kThisSoldier are indexes into whom_, and kCopyEverything is an index into
// what_. They only hold while the addItems calls in the constructor keep their order.
constexpr int kThisSoldier = 1;
constexpr int kCopyEverything = 1;

// Returns the label so that the call can sit inside addWidget.
QLabel* Bold(QLabel* label) {
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

}  // namespace

// Grid rows: 0 copy heading, 1 copy controls, 2 fill heading, 3 whom_, 4 column headings, 5 to 14
// the stat rows, 15 an empty stretch row and 16 the buttons. The grid has nine columns.
TSoldierToolsPanel::TSoldierToolsPanel(QWidget* parent, TEditorHost& host, SoldierTabState& state)
    : TSubPanel(parent, host, "SSonderPanel"), state_(state) {
    SetStepName(kResStepSoldierTools);
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    // NameLists names SSCB1 and SSCB3 but not SSCB2; the items of target_ come from
    // FillCopyTargets.
    what_ = MakeList("SSCB3");
    what_->addItems({"Werte", "Alles"});
    target_ = MakeList("SSCB2");
    target_->setMaxVisibleItems(16);
    target_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    whom_ = MakeList("SSCB1");
    whom_->addItems({"Alle Soldaten", "Diesen Soldaten"});
    QPushButton* copy = MakeButton("Kopieren", "Kopieren");

    grid->addWidget(Bold(MakeLabel("Label58", "kopieren nach")), 0, 0, 1, 9);
    grid->addWidget(what_, 1, 0);
    grid->addWidget(target_, 1, 1, 1, 6);
    grid->addWidget(copy, 1, 7, 1, 2);
    grid->addWidget(Bold(MakeLabel("Label57", "mit Zufallswerten auffüllen.")), 2, 0, 1, 9);
    grid->addWidget(whom_, 3, 0);
    const std::array<std::pair<const char*, const char*>, 5> headings = {{
        {"Label69", "Eigenschaft"},
        {"Label70", "Grundwerte"},
        {"Label71", "Zusatzswerte"},
        {"Label72", "Aktiviert"},
        {"Label73", "Akt. Werte"},
    }};
    for (std::size_t i = 0; i < headings.size(); ++i) {
        // The first heading takes column 0. Heading i then takes column 1 + 2*(i-1) and spans two
        // columns: 1, 3, 5 and 7. These are the stat rows' pairs of initial edits, gain edits,
        // tick boxes and value labels.
        const int column = i == 0 ? 0 : 1 + 2 * (static_cast<int>(i) - 1);
        grid->addWidget(Bold(MakeLabel(headings[i].first, ToQString(headings[i].second))), 4,
                        column, 1, i == 0 ? 1 : 2);
    }
    for (std::size_t i = 0; i < kToolRows.size(); ++i) {
        const ToolDesign& design = kToolRows[i];
        const int line = 5 + static_cast<int>(i);
        // n is one-based. The first row's edits are "SSE1a"/"SSE1b" for the initial side and
        // "SSE1c"/"SSE1d" for the gain side; its tick boxes are "SSC1a"/"SSC1b" and its value
        // labels "SSL1a"/"SSL1b".
        const QString n = QString::number(i + 1);
        ToolRow row{{design.initial, design.gain}};
        grid->addWidget(MakeLabel(design.label, ToQString(design.caption)), line, 0);
        const std::array<QString, 2> sides = {"a", "b"};
        for (std::size_t side = 0; side < 2; ++side) {
            // On an unused side, from, to and active stay null. Every reader therefore checks
            // entries[side] >= 0 before it touches them. value is created for both sides either
            // way.
            const bool used = row.entries[side] >= 0;
            const QString fromName = "SSE" + n + (side == 0 ? "a" : "c");
            const QString toName = "SSE" + n + (side == 0 ? "b" : "d");
            if (used) {
                row.from[side] = MakeEdit(fromName, 3);
                row.to[side] = MakeEdit(toName, 3);
                for (QLineEdit* edit : {row.from[side], row.to[side]}) {
                    edit->setFixedWidth(40);
                    SetNumberField(*edit, 0, kMostStat);
                }
                grid->addWidget(row.from[side], line, 1 + 2 * static_cast<int>(side));
                grid->addWidget(row.to[side], line, 2 + 2 * static_cast<int>(side));
                row.active[side] = new QCheckBox;
                row.active[side]->setObjectName("SSC" + n + sides[side]);
                grid->addWidget(row.active[side], line, 5 + static_cast<int>(side));
            }
            row.value[side] = MakeValue("SSL" + n + sides[side]);
            row.value[side]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row.value[side]->setText("0");
            grid->addWidget(row.value[side], line, 7 + static_cast<int>(side));
        }
        // The row is stored by value; the widget pointers stay valid because the layout reparents
        // the widgets to this panel.
        rows_.push_back(row);
    }
    QPushButton* random = MakeButton("SSB1", "Zufallswerte");
    QPushButton* recruits = MakeButton("SSB2", "Zufallswerte (Originalgrenzen)");
    QPushButton* close = MakeButton("SSonderOk", "Schließen");
    SetCancelButton(*close);
    auto* buttons = new QHBoxLayout;
    // The grid's narrow spacing would make the two long buttons touch.
    buttons->setSpacing(8);
    buttons->addWidget(random);
    buttons->addWidget(recruits);
    buttons->addStretch(1);
    buttons->addWidget(close);
    // The buttons span all nine columns. The empty row 15 takes the spare height, and column 0
    // takes the spare width, so the fixed-width edits do not grow.
    grid->addLayout(buttons, 16, 0, 1, 9);
    grid->setRowStretch(15, 1);
    grid->setColumnStretch(0, 1);

    connect(copy, &QPushButton::clicked, this, &TSoldierToolsPanel::KopierenClick);
    connect(random, &QPushButton::clicked, this, &TSoldierToolsPanel::SSB1Click);
    connect(recruits, &QPushButton::clicked, this, &TSoldierToolsPanel::SSB2Click);
    connect(close, &QPushButton::clicked, this, &TSoldierToolsPanel::SSonderOkClick);
}

// The buttons and headings have fixed indexes. The row labels follow from 136 in kToolRows order,
// so reordering kToolRows changes which index each label gets.
std::vector<CaptionRow> TSoldierToolsPanel::Captions() const {
    std::vector<CaptionRow> rows{{103, "Kopieren"},  {104, "SSB1"},    {105, "SSB2"},
                                 {106, "SSonderOk"}, {129, "Label58"}, {130, "Label57"},
                                 {131, "Label69"},   {132, "Label70"}, {133, "Label71"},
                                 {134, "Label72"},   {135, "Label73"}};
    int index = 136;
    for (const ToolDesign& design : kToolRows) rows.emplace_back(index++, design.label);
    return rows;
}

std::vector<NameListFill> TSoldierToolsPanel::NameLists() const {
    return {{"SSCB1", NameListKind::Items, {{NameTable::Data, 428, 2, 20}}},
            {"SSCB3", NameListKind::Items, {{NameTable::Data, 426, 2, 20}}}};
}

// Every row has an initial entry, so active[0] exists in each row. The gain tick boxes keep their
// state.
void TSoldierToolsPanel::Reset() {
    what_->setCurrentIndex(0);
    whom_->setCurrentIndex(kThisSoldier);
    bounds_ = RecruitBounds();
    ShowBounds();
    for (const ToolRow& row : rows_) row.active[0]->setChecked(true);
}

// from shows the bound's minimum. to shows RandomRangeTop for that entry, not a field of the
// bound.
void TSoldierToolsPanel::ShowBounds() {
    for (const ToolRow& row : rows_) {
        for (std::size_t side = 0; side < 2; ++side) {
            const int entry = row.entries[side];
            if (entry < 0) continue;
            const RandomBound& bound = bounds_[static_cast<std::size_t>(entry)];
            row.from[side]->setText(QString::number(bound.minimum));
            row.to[side]->setText(QString::number(RandomRangeTop(entry, bound)));
        }
    }
}

// With no current soldier, every label shows 0. A side without an entry always shows 0.
void TSoldierToolsPanel::ShowCurrentValues() {
    const TSoldatTeil* soldier = state_.Current();
    for (const ToolRow& row : rows_) {
        for (std::size_t side = 0; side < 2; ++side) {
            const int entry = row.entries[side];
            const int value = soldier != nullptr && entry >= 0
                                  ? soldier->stats[static_cast<std::size_t>(entry)]
                                  : 0;
            row.value[side]->setText(QString::number(value));
        }
    }
}

// Items are added in record order, so a combo index is a record index; KopierenClick hands it to
// CopySoldier as such. With no soldiers the index becomes -1.
void TSoldierToolsPanel::FillCopyTargets() {
    const ListUpdate updating;
    target_->clear();
    for (const auto& soldier : state_.session.CurrentData.Soldiers.Records())
        target_->addItem(ToQString(soldier->name));
    target_->setCurrentIndex(target_->count() > 0 ? 0 : -1);
}

// The values are refreshed first, because the current soldier may have changed since the panel was
// last shown.
void TSoldierToolsPanel::Open() {
    ShowCurrentValues();
    OpenPanel();
}

void TSoldierToolsPanel::SSonderOkClick() {
    ClosePanel();
    emit closed();
}

// enabled is indexed by stat entry. Entries that no row names keep RandomFill's defaults.
RandomFill TSoldierToolsPanel::TickedFill() const {
    RandomFill fill;
    fill.allSoldiers = whom_->currentIndex() == kAllSoldiers;
    for (const ToolRow& row : rows_) {
        for (std::size_t side = 0; side < 2; ++side) {
            if (row.entries[side] >= 0)
                fill.enabled[static_cast<std::size_t>(row.entries[side])] =
                    row.active[side]->isChecked();
        }
    }
    return fill;
}

// Nothing happens without a current soldier, even when "Alle Soldaten" is chosen.
void TSoldierToolsPanel::Fill(const RandomBounds& bounds) {
    TSoldatTeil* soldier = state_.Current();
    if (soldier == nullptr) return;
    FillRandomValues(state_.session, *soldier, bounds, TickedFill(), state_.random);
    ShowCurrentValues();
}

// Each used side's edits go through ReadRandomRange together with that entry's bound, and the
// resulting from/to is written back into the edits. The fill then runs with bounds_.
void TSoldierToolsPanel::SSB1Click() {
    for (const ToolRow& row : rows_) {
        for (std::size_t side = 0; side < 2; ++side) {
            const int entry = row.entries[side];
            if (entry < 0) continue;
            const RandomRange range = ReadRandomRange(entry, FromQString(row.from[side]->text()),
                                                      FromQString(row.to[side]->text()),
                                                      bounds_[static_cast<std::size_t>(entry)]);
            row.from[side]->setText(QString::number(range.from));
            row.to[side]->setText(QString::number(range.to));
        }
    }
    Fill(bounds_);
}

// The recruit ranges become bounds_ again, so later fills use them as well. The edits are not
// refreshed here.
void TSoldierToolsPanel::SSB2Click() {
    bounds_ = RecruitBounds();
    Fill(bounds_);
}

// target can be -1 when target_ is empty; CopySoldier decides what happens then. After a copy of
// "Alles" the target's name has changed, so the combo is refilled, which also moves its selection
// back to the first soldier.
void TSoldierToolsPanel::KopierenClick() {
    const TSoldatTeil* soldier = state_.Current();
    if (soldier == nullptr) return;
    const int target = target_->currentIndex();
    const bool everything = what_->currentIndex() == kCopyEverything;
    if (!CopySoldier(state_.session, *soldier, target,
                     everything ? SoldierCopy::Everything : SoldierCopy::Values)) {
        return;
    }
    if (everything) {
        emit soldierRenamed(target);
        FillCopyTargets();
    }
}

}  // namespace vorlan
