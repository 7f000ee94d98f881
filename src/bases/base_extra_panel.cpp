#include "bases/base_extra_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "bases/base_file.h"
#include "bases/base_list.h"
#include "bases/base_tab_host.h"
#include "session/editor_tab.h"
#include "text/dialogs.h"
#include "text/qt_text.h"

namespace vorlan {

namespace {

// ResTable numbers.
constexpr int kLayoutCopiedText = 23;
constexpr int kNoLayoutTargetText = 24;
constexpr int kBaseLoadedText = 28;

QLabel* BoldLabel(const QString& name, const QString& text) {
    QLabel* label = MakeLabel(name, text);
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

TBaseExtraPanel::TBaseExtraPanel(QWidget* parent, BaseTabState& state)
    : QFrame(parent), state_(state) {
    setObjectName("BInvSonder");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);

    auto* grid = new QGridLayout(this);
    target_ = MakeList("BSonderCB1");
    saveName_ = MakeEdit("BSonderFileS", 32767);
    loadName_ = MakeEdit("BSonderFileL", 32767);
    QPushButton* copy = MakeButton("BSonderB1", "Kopieren");
    QPushButton* pickSave = MakeButton("FileSelS", "...");
    QPushButton* save = MakeButton("BSonderB2", "Speichern");
    QPushButton* pickLoad = MakeButton("FileSelL", "...");
    QPushButton* load = MakeButton("BSonderB3", "Laden");
    for (QPushButton* pick : {pickSave, pickLoad}) pick->setFixedWidth(28);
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
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(7, 1);

    connect(copy, &QPushButton::clicked, this, &TBaseExtraPanel::BSonderB1Click);
    connect(pickSave, &QPushButton::clicked, this, &TBaseExtraPanel::FileSelSClick);
    connect(save, &QPushButton::clicked, this, &TBaseExtraPanel::BSonderB2Click);
    connect(pickLoad, &QPushButton::clicked, this, &TBaseExtraPanel::FileSelLClick);
    connect(load, &QPushButton::clicked, this, &TBaseExtraPanel::BSonderB3Click);
    hide();
}

void TBaseExtraPanel::BSonderB1Click() {
    Session& session = state_.session;
    const auto slot = BaseSlotOfItem(session.CurrentData, target_->currentIndex());
    TBasisTeil* target = slot ? session.CurrentData.Bases.Find(*slot) : nullptr;
    const TBasisTeil* base = state_.CurrentBase();
    if (target == nullptr || base == nullptr) {
        session.dialogs.Message(GetTextFmt(*session.ResTable, kNoLayoutTargetText));
        return;
    }
    CopyBaseFields(*target, *base, BasePart::Layout);
    session.Modified = true;
    session.dialogs.Message(GetTextFmt(*session.ResTable, kLayoutCopiedText));
}

void TBaseExtraPanel::FileSelSClick() {
    const std::string path = state_.session.dialogs.SaveFileName(std::string(), std::string());
    if (!path.empty()) saveName_->setText(PathToQString(path));
}

void TBaseExtraPanel::FileSelLClick() {
    const std::string path = state_.session.dialogs.OpenFileName(std::string(), std::string());
    if (!path.empty()) loadName_->setText(PathToQString(path));
}

void TBaseExtraPanel::BSonderB2Click() {
    const TBasisTeil* base = state_.CurrentBase();
    if (base == nullptr) return;
    Session& session = state_.session;
    SaveBaseToFile(*base, PathFromQString(saveName_->text()),
                   {session.dialogs, *session.ErrorTable, *session.ResTable});
}

void TBaseExtraPanel::BSonderB3Click() {
    TBasisTeil* base = state_.CurrentBase();
    if (base == nullptr) return;
    Session& session = state_.session;
    const BaseFileChoice choice{takeName_->isChecked(), takeStores_->isChecked(),
                                takeLayout_->isChecked()};
    if (!LoadBaseFromFile(*base, PathFromQString(loadName_->text()), choice,
                          {session.dialogs, *session.ErrorTable, *session.ResTable})) {
        return;
    }
    emit baseLoaded();
    session.Modified = true;
    state_.host.refreshBaseNames(false);
    session.dialogs.Message(GetTextFmt(*session.ResTable, kBaseLoadedText));
}

}  // namespace vorlan
