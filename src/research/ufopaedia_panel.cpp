/*
 * Shows the entries of one UFOpaedia category as a checkable list and carries the player's checks
 * between it and the session. Open fills the list from the DataTable names, makes the category the
 * open one and shows the current data's checks. The select, deselect, invert and restore buttons
 * change only the list. Only "OK" writes the checks back, while the unlock button changes the data
 * at once.
 */
#include "research/ufopaedia_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "research/ufopaedia.h"
#include "session/session.h"
#include "session/step_names.h"
#include "text/qt_text.h"
#include "widgets/editor_tab.h"

namespace vorlan {

TUfopaediaPanel::TUfopaediaPanel(QWidget* parent, TEditorHost& host, Session& session)
    : TSubPanel(parent, host, "PadiePanel"), session_(session) {
    SetStepName(kResStepUfopaedia);
    heading_ = MakeLabel("PBaumLabel", QString());
    // Plain text, so a caption holding markup characters is shown as written.
    heading_->setTextFormat(Qt::PlainText);
    heading_->setAlignment(Qt::AlignCenter);
    QFont font = heading_->font();
    font.setBold(true);
    font.setUnderline(true);
    heading_->setFont(font);
    list_ = new QListWidget;
    list_->setObjectName("PCListe");

    auto* buttons = new QGridLayout;
    const auto add = [&](const char* name, const char* text, void (TUfopaediaPanel::*click)(),
                         int row, int column) {
        QPushButton* button = MakeButton(name, text);
        buttons->addWidget(button, row, column);
        connect(button, &QPushButton::clicked, this, click);
        return button;
    };
    add("PAuswahl", "Alles auswählen", &TUfopaediaPanel::PAuswahlClick, 0, 0);
    add("PAbwahl", "Alles abwählen", &TUfopaediaPanel::PAbwahlClick, 0, 1);
    add("PInvert", "Alles umkehren", &TUfopaediaPanel::PInvertClick, 0, 2);
    add("PRestore", "Originalwerte", &TUfopaediaPanel::PRestoreClick, 0, 3);
    add("PGUfoP", "Gesamte UFOpädie freischalten", &TUfopaediaPanel::PGUfoPClick, 1, 0);
    add("POk", "OK", &TUfopaediaPanel::POkClick, 1, 2);
    // Row 0 holds four buttons, row 1 the unlock button, OK and Cancel, with column 1 of row 1
    // left free.
    SetCancelButton(*add("PCancel", "Abbrechen", &TUfopaediaPanel::PCancelClick, 1, 3));
    // The long caption takes two cells.
    if (QLayoutItem* item = buttons->itemAtPosition(1, 0)) {
        QWidget* wide = item->widget();
        buttons->removeWidget(wide);
        buttons->addWidget(wide, 1, 0, 1, 2);
    }

    auto* column = new QVBoxLayout(this);
    column->addWidget(heading_);
    column->addWidget(list_, 1);
    column->addLayout(buttons);
}

std::vector<CaptionRow> TUfopaediaPanel::Captions() const {
    // Rows follow the caption table's order, not the grid's: PRestore takes 217 though it sits at
    // the end of row 0.
    return {{211, "PAuswahl"}, {212, "PAbwahl"}, {213, "PInvert"}, {214, "PGUfoP"},
            {215, "POk"},      {216, "PCancel"}, {217, "PRestore"}};
}

void TUfopaediaPanel::Open(int category, const QString& buttonCaption) {
    // For example, "XCOM - RAUMSCHIFFE && BEWAFFNUNG" is shown as "XCOM - RAUMSCHIFFE &
    // BEWAFFNUNG".
    heading_->setText(ToQString(ShownCaption(FromQString(buttonCaption))));
    list_->clear();
    const int first = UfopaediaStart(category, session_.GameKind);
    for (int j = 0; j < UfopaediaCategoryEntries(category, session_.GameKind); ++j) {
        // Row j names entry first + j. For a category starting at entry 10 with GameKind 1, row 2
        // reads DataTable entry 214 + 6 + 12 = 232.
        auto* item = new QListWidgetItem(
            ToQString(
                GetTextFmt(*session_.DataTable, UfopaediaNameEntry(first + j, session_.GameKind))),
            list_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    }
    OpenUfopaediaCategory(session_, category);
    // The rows must exist before this, since ShowChecks only touches rows already in the list.
    ShowChecks(UfopaediaChecks(session_.CurrentData, category, session_.GameKind));
    OpenPanel();
}

std::vector<bool> TUfopaediaPanel::Checks() const {
    std::vector<bool> checks;
    for (int row = 0; row < list_->count(); ++row) {
        // One value per row in row order, the same order as the entries AcceptUfopaediaChecks
        // receives.
        checks.push_back(list_->item(row)->checkState() == Qt::Checked);
    }
    return checks;
}

void TUfopaediaPanel::ShowChecks(const std::vector<bool>& checks) {
    // Stops at the shorter of list and vector, so extra rows keep their state.
    for (int row = 0; row < list_->count() && row < static_cast<int>(checks.size()); ++row) {
        list_->item(row)->setCheckState(checks[static_cast<std::size_t>(row)] ? Qt::Checked
                                                                              : Qt::Unchecked);
    }
}

// Works on the list alone, so nothing reaches the data until "OK".
void TUfopaediaPanel::Apply(CheckAction action) {
    std::vector<bool> checks = Checks();
    ApplyCheckAction(checks, action);
    ShowChecks(checks);
}

void TUfopaediaPanel::PGUfoPClick() {
    // The data is unlocked here, so a following "Abbrechen" does not undo it. Checking every row
    // then makes the list match.
    UnlockWholeUfopaedia(session_);
    PAuswahlClick();
}

void TUfopaediaPanel::POkClick() {
    AcceptUfopaediaChecks(session_, Checks());
    PCancelClick();
}

// Closes without writing, so unaccepted changes to the list are dropped.
void TUfopaediaPanel::PCancelClick() {
    ClosePanel();
}

void TUfopaediaPanel::PRestoreClick() {
    // Only shown, not written: "OK" is still needed to put the original checks back into the data.
    ShowChecks(UfopaediaChecks(session_.OriginalData, session_.CurrentData.UfopaediaSection,
                               session_.GameKind));
}

}  // namespace vorlan
