/*
 * Builds the Extrafunktionen panel of the bases tab and runs its three actions on the slot in
 * state_. It copies the current base's layout to the base chosen in target_, saves the current
 * base to a file, and loads a file into it with the parts ticked in the three boxes. The copy and
 * the load run inside host_.EditWithinLimits. The save does not, as it changes no data.
 */
#include "bases/base_extra_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "bases/base_edit.h"
#include "bases/base_tab_state.h"
#include "session/step_names.h"
#include "text/dialogs.h"
#include "text/qt_text.h"
#include "widgets/editor_host.h"
#include "widgets/editor_tab.h"
#include "widgets/view_only.h"

namespace vorlan {

namespace {

QLabel* BoldLabel(const QString& name, const QString& text) {
    QLabel* label = MakeLabel(name, text);
    // Bold is set on a copy of the label's font, which takes effect only once setFont writes it
    // back.
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QCheckBox* MakeCheck(const QString& name, const QString& text) {
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    return box;
}

}  // namespace

TBaseExtraPanel::TBaseExtraPanel(QWidget* parent, TEditorHost& host, BaseTabState& state)
    : TSubPanel(parent, host, "BInvSonder"), state_(state) {
    SetStepName(kResStepBaseExtra);
    auto* grid = new QGridLayout(this);
    target_ = MakeList("BSonderCB1");
    saveName_ = MakeEdit("BSonderFileS", 32767);
    loadName_ = MakeEdit("BSonderFileL", 32767);
    QPushButton* copy = MakeButton("BSonderB1", "Kopieren");
    QPushButton* pickSave = MakeButton("FileSelS", "...");
    QPushButton* save = MakeButton("BSonderB2", "Speichern");
    QPushButton* pickLoad = MakeButton("FileSelL", "...");
    QPushButton* load = MakeButton("BSonderB3", "Laden");
    // Both "..." buttons are held to 28 pixels, so the path fields in the stretched column 0 get
    // the width.
    for (QPushButton* pick : {pickSave, pickLoad}) pick->setFixedWidth(28);
    // A base file is written outside the slot: a slot that is only viewed can still give a base.
    for (QWidget* exporting : std::initializer_list<QWidget*>{saveName_, pickSave, save}) {
        MarkViewOnly(*exporting);
    }
    takeName_ = MakeCheck("BSBox1", "Name");
    takeStores_ = MakeCheck("BSBox2", "Inventar");
    takeLayout_ = MakeCheck("BSBox3", "Komponenten");

    grid->addWidget(BoldLabel("Label30", "Stützpunktkomponente kopieren nach"), 0, 0, 1, 3);
    grid->addWidget(target_, 1, 0, 1, 2);
    grid->addWidget(copy, 1, 2);
    grid->addWidget(BoldLabel("Label31", "Kompletten Stützpunkt speichern unter"), 2, 0, 1, 3);
    grid->addWidget(saveName_, 3, 0);
    grid->addWidget(pickSave, 3, 1);
    grid->addWidget(save, 3, 2);
    grid->addWidget(BoldLabel("Label32", "Stützpunkt einladen"), 4, 0, 1, 3);
    grid->addWidget(loadName_, 5, 0);
    grid->addWidget(pickLoad, 5, 1);
    grid->addWidget(load, 5, 2);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(takeName_);
    boxes->addWidget(takeStores_);
    boxes->addWidget(takeLayout_);
    grid->addLayout(boxes, 6, 0, 1, 3);
    // Column 0 takes all spare width, and the empty row 7 takes spare height so the rows stay at
    // the top.
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(7, 1);

    connect(copy, &QPushButton::clicked, this, &TBaseExtraPanel::BSonderB1Click);
    connect(pickSave, &QPushButton::clicked, this, &TBaseExtraPanel::FileSelSClick);
    connect(save, &QPushButton::clicked, this, &TBaseExtraPanel::BSonderB2Click);
    connect(pickLoad, &QPushButton::clicked, this, &TBaseExtraPanel::FileSelLClick);
    connect(load, &QPushButton::clicked, this, &TBaseExtraPanel::BSonderB3Click);
}

std::vector<CaptionRow> TBaseExtraPanel::Captions() const {
    // Each row pairs a text number with one of the object names given to the widgets in the
    // constructor.
    return {{68, "BSonderB1"}, {69, "BSonderB2"}, {70, "BSonderB3"},
            {82, "Label30"},   {83, "Label31"},   {84, "Label32"},
            {93, "BSBox1"},    {94, "BSBox2"},    {95, "BSBox3"}};
}

void TBaseExtraPanel::Toggle() {
    if (IsOpen()) {
        ClosePanel();
    } else {
        OpenPanel();
    }
}

void TBaseExtraPanel::BSonderB1Click() {
    // Only the layout is copied here, never the stores. The combo's row index goes to
    // CopyToBaseOfItem, which finds the target base and reports the copy or a missing target
    // itself.
    host_.EditWithinLimits([&] {
        CopyToBaseOfItem(state_.session, state_.currentSlot, target_->currentIndex(),
                         BaseCopy::Layout);
    });
}

void TBaseExtraPanel::FileSelSClick() {
    const std::string path = state_.session.dialogs.SaveFileName(std::string(), std::string());
    // An empty path leaves whatever is already in the field.
    if (!path.empty()) saveName_->setText(PathToQString(path));
}

void TBaseExtraPanel::FileSelLClick() {
    const std::string path = state_.session.dialogs.OpenFileName(std::string(), std::string());
    if (!path.empty()) loadName_->setText(PathToQString(path));
}

void TBaseExtraPanel::BSonderB2Click() {
    const TBasisTeil* base = state_.CurrentBase();
    // Nothing is written while the slot holds no base; SaveBaseToFile reports a failed write
    // itself.
    if (base == nullptr) return;
    SaveBaseToFile(*base, PathFromQString(saveName_->text()), BaseFileTextsOf(state_.session));
}

void TBaseExtraPanel::BSonderB3Click() {
    // The choice is passed on even with no box ticked, as LoadBaseFileInto counts any load as a
    // change.
    const BaseFileChoice choice{takeName_->isChecked(), takeStores_->isChecked(),
                                takeLayout_->isChecked()};
    bool loaded = false;
    const bool kept = host_.EditWithinLimits([&] {
        loaded = LoadBaseFileInto(state_.session, state_.currentSlot,
                                  PathFromQString(loadName_->text()), choice);
    });
    // A refused edit or an unread file ends here, with no redraw and no success message.
    if (!kept || !loaded) return;
    // The tab redraws the base and the names are refreshed before the success message, so it
    // appears only once the loaded base shows everywhere.
    emit baseLoaded();
    host_.BaseNamesChanged(false);
    ReportBaseLoaded(BaseFileTextsOf(state_.session));
}

}  // namespace vorlan
