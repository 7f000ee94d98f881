/*
 * One panel serves both unlock kinds: facility kinds in a checkable list, or production items with
 * their category in a checkable tree, with only one of them visible. Fill builds both after a
 * load, and Open shows the current data's checks for a kind. The select buttons and Originalwerte
 * change only the shown checks. ROkClick hands the checks to AcceptUnlockChecks and closes, and
 * kind_ decides which list Checks and ShowChecks read and write.
 */
#include "research/research_unlock_panel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "research/research_columns.h"
#include "research/research_files.h"
#include "session/session.h"
#include "session/step_names.h"
#include "text/qt_text.h"
#include "widgets/editor_tab.h"

namespace vorlan {

namespace {

constexpr int kFacilitiesHeading = 246;  // CaptionTable
constexpr int kProductionHeading = 245;

QString DataName(const Session& session, int entry) {
    return ToQString(GetTextFmt(*session.DataTable, entry));
}

Qt::CheckState StateOf(bool checked) {
    return checked ? Qt::Checked : Qt::Unchecked;
}

}  // namespace

// The production tree starts hidden; Open decides which list shows.
TResearchUnlockPanel::TResearchUnlockPanel(QWidget* parent, TEditorHost& host, Session& session)
    : TSubPanel(parent, host, "RPanel"), session_(session) {
    SetStepName(kResStepUnlock);
    heading_ = MakeLabel("RLabel", "Produktion freischalten");
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);

    facilities_ = new QListWidget;
    facilities_->setObjectName("RCListe");
    production_ = new QTreeWidget;
    production_->setObjectName("RLListe");
    production_->setRootIsDecorated(false);
    production_->setHeaderLabels({"Gegenstand", "Kategorie"});
    FitColumns(*production_, std::array{265, 178});
    production_->hide();

    auto* buttons = new QVBoxLayout;
    // Each button lands in the right-hand column, is connected to its handler and is returned, so
    // the cancel button can be registered with SetCancelButton.
    const auto add = [&](const char* name, const char* text,
                         void (TResearchUnlockPanel::*click)()) {
        QPushButton* button = MakeButton(name, text);
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, click);
        return button;
    };
    add("RAllSelect", "[ + ]", &TResearchUnlockPanel::RAllSelectClick);
    add("RAlldeSelect", "[ - ]", &TResearchUnlockPanel::RAlldeSelectClick);
    add("RSelDeSel", "[+/-]", &TResearchUnlockPanel::RSelDeSelClick);
    // The stretch pushes OK, Abbrechen and Originalwerte to the bottom of the column.
    buttons->addStretch(1);
    add("ROk", "OK", &TResearchUnlockPanel::ROkClick);
    SetCancelButton(*add("RCancel", "Abbrechen", &TResearchUnlockPanel::RCancelClick));
    add("RTRestore", "Originalwerte", &TResearchUnlockPanel::RTRestoreClick);

    auto* lists = new QHBoxLayout;
    lists->addWidget(facilities_, 1);
    lists->addWidget(production_, 1);
    lists->addLayout(buttons);
    auto* column = new QVBoxLayout(this);
    column->addWidget(heading_);
    column->addLayout(lists, 1);
}

std::vector<CaptionRow> TResearchUnlockPanel::Captions() const {
    return {{226, "RLListe", 0}, {227, "RLListe", 1}, {233, "RAllSelect"}, {234, "RAlldeSelect"},
            {235, "RSelDeSel"},  {236, "ROk"},        {237, "RCancel"},    {238, "RTRestore"}};
}

std::vector<NameListFill> TResearchUnlockPanel::NameLists() const {
    return {{"RAllSelect", NameListKind::Hint, {{NameTable::Data, 446, 1, 20}}},
            {"RAlldeSelect", NameListKind::Hint, {{NameTable::Data, 447, 1, 20}}},
            {"RSelDeSel", NameListKind::Hint, {{NameTable::Data, 448, 1, 20}}}};
}

// Both lists are rebuilt with every item checkable and unchecked; Open sets the real checks later.
void TResearchUnlockPanel::Fill() {
    facilities_->clear();
    for (int kind = 0; kind < kFacilityKinds; ++kind) {
        auto* item = new QListWidgetItem(DataName(session_, FacilityNameEntry(kind)), facilities_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    production_->clear();
    for (int entry = 0; entry < ProductionItems(session_.GameKind); ++entry) {
        const int category = ProductionCategory(entry, session_.GameKind);
        auto* item =
            new QTreeWidgetItem(production_, {DataName(session_, ProductionNameEntry(entry)),
                                              DataName(session_, CategoryNameEntry(category))});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
}

// kind_ must be set before ShowChecks, which picks the list by it. The heading keeps its present
// text when the caption table has none for the chosen entry.
void TResearchUnlockPanel::Open(UnlockKind kind) {
    if (!UnlockFileRead(session_, kind)) return;
    kind_ = kind;
    const bool facilities = kind == UnlockKind::Facilities;
    const int heading = facilities ? kFacilitiesHeading : kProductionHeading;
    heading_->setText(ToQString(
        CaptionText(*session_.CaptionTable, {heading, {}}, FromQString(heading_->text()))));
    ShowChecks(UnlockChecks(session_.CurrentData, kind, session_.GameKind));
    facilities_->setVisible(facilities);
    production_->setVisible(!facilities);
    OpenPanel();
}

// One flag per row in list order, from whichever list kind_ selects.
std::vector<bool> TResearchUnlockPanel::Checks() const {
    std::vector<bool> checks;
    if (kind_ == UnlockKind::Facilities) {
        for (int row = 0; row < facilities_->count(); ++row)
            checks.push_back(facilities_->item(row)->checkState() == Qt::Checked);
    } else {
        for (int row = 0; row < production_->topLevelItemCount(); ++row)
            checks.push_back(production_->topLevelItem(row)->checkState(0) == Qt::Checked);
    }
    return checks;
}

// Checks beyond the last row are skipped because the item lookup returns null, and rows beyond the
// last check keep their state.
void TResearchUnlockPanel::ShowChecks(const std::vector<bool>& checks) {
    for (std::size_t i = 0; i < checks.size(); ++i) {
        const int row = static_cast<int>(i);
        if (kind_ == UnlockKind::Facilities) {
            if (QListWidgetItem* item = facilities_->item(row))
                item->setCheckState(StateOf(checks[i]));
        } else if (QTreeWidgetItem* item = production_->topLevelItem(row)) {
            item->setCheckState(0, StateOf(checks[i]));
        }
    }
}

// Works only on the shown checks; the data changes only with OK.
void TResearchUnlockPanel::Apply(CheckAction action) {
    std::vector<bool> checks = Checks();
    ApplyCheckAction(checks, action);
    ShowChecks(checks);
}

// Shows the checks of the original data without writing them; OK still has to take them over.
void TResearchUnlockPanel::RTRestoreClick() {
    ShowChecks(UnlockChecks(session_.OriginalData, kind_, session_.GameKind));
}

// Writes the shown checks of the current kind, then closes through the cancel path.
void TResearchUnlockPanel::ROkClick() {
    AcceptUnlockChecks(session_, kind_, Checks());
    RCancelClick();
}

void TResearchUnlockPanel::RCancelClick() {
    ClosePanel();
}

}  // namespace vorlan
