/*
 * Shows and edits the research projects of one base at a time, chosen with one picture button per
 * base slot. ShowProjects frames the chosen picture in yellow, fills each topic row with that
 * base's scientists, days and status, opens the panel and reloads the two edits for the selected
 * row. Selecting a row copies its two numbers into the edits, and OK passes them to AcceptProject
 * through the host's EditWithinLimits. projectBase_, projectRow_ and framedSlot_ carry the shown
 * base, the loaded row and the framed picture between these steps. Fill rebuilds the rows after a
 * load and resets the base to slot 0 with no frame.
 */
#include "research/research_projects_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "bases/base_grid_widget.h"
#include "bases/base_list.h"
#include "bases/base_picture_widget.h"
#include "research/research_columns.h"
#include "research/research_edit.h"
#include "session/session.h"
#include "session/step_names.h"
#include "text/qt_text.h"
#include "widgets/editor_host.h"
#include "widgets/editor_tab.h"
#include "widgets/input_field.h"

namespace vorlan {

namespace {

// Edge length in pixels of each square base picture button, used for both width and height.
constexpr int kPictureSize = 26;

}  // namespace

// Every slot picture starts as status_[1] and is only corrected once Fill runs ShowStatusPictures.
// Object names count from one, so slot 0 becomes ProjPic1, and each click passes its own slot to
// ShowProjects.
TResearchProjectsPanel::TResearchProjectsPanel(QWidget* parent, TEditorHost& host, Session& session)
    : TSubPanel(parent, host, "ProjectPanel"), session_(session) {
    SetStepName(kResStepProjects);
    status_ = {StatusPicture(0), StatusPicture(1)};
    QLabel* heading = MakeLabel("Label155", "Forschungsprojekte");
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    auto* pictures = new QHBoxLayout;
    pictures->setSpacing(5);
    for (int slot = 0; slot < kBaseSlots; ++slot) {
        auto* picture = new TPictureButton(this);
        picture->setObjectName(QString("ProjPic%1").arg(slot + 1));
        picture->setFixedSize(kPictureSize, kPictureSize);
        slotPictures_[slot] = status_[1];
        picture->setPixmap(slotPictures_[slot]);
        connect(picture, &TPictureButton::clicked, this, [this, slot] { ShowProjects(slot); });
        pictures->addWidget(picture);
        pictures_[slot] = picture;
    }
    pictures->addStretch(1);

    list_ = new QTreeWidget;
    list_->setObjectName("ProjectListe");
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels({"Forschungsprojekt", "Forscher", "Tage", "Status"});
    FitColumns(*list_, std::array{227, 55, 55, 105});
    list_->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    list_->headerItem()->setTextAlignment(2, Qt::AlignCenter);

    scientists_ = MakeEdit("ProjForscher", 3);
    days_ = MakeEdit("ProjTage", 5);
    for (QLineEdit* edit : {scientists_, days_}) edit->setFixedWidth(64);
    QLabel* scientistsLabel = MakeLabel("Label158", "Eingesetzte Wissenschaftler");
    QLabel* daysLabel = MakeLabel(
        "Label159", "Tage, die ein Wissenschaftler benötigt, um diese Erfindung fertigzustellen");
    daysLabel->setWordWrap(true);
    QPushButton* ok = MakeButton("ProjOk", "OK");

    auto* edits = new QGridLayout;
    edits->addWidget(scientistsLabel, 0, 0);
    edits->addWidget(scientists_, 0, 1);
    edits->addWidget(daysLabel, 1, 0);
    edits->addWidget(days_, 1, 1);
    edits->addWidget(ok, 1, 2);
    edits->setColumnStretch(0, 1);

    auto* column = new QVBoxLayout(this);
    column->addWidget(heading);
    column->addLayout(pictures);
    column->addWidget(list_, 1);
    column->addLayout(edits);

    connect(list_, &QTreeWidget::currentItemChanged, this,
            &TResearchProjectsPanel::ProjectListeChange);
    connect(ok, &QPushButton::clicked, this, &TResearchProjectsPanel::ProjOkClick);
    // Scientists accept whole numbers from 0 to kMaxScientists and days from 0 to kMaxDays.
    SetNumberField(*scientists_, 0, kMaxScientists);
    SetNumberField(*days_, 0, kMaxDays);
    TakeOverWith(*ok, {scientists_, days_});
}

// Each row pairs a caption table entry with an object name, plus a column index for the list's
// header labels.
std::vector<CaptionRow> TResearchProjectsPanel::Captions() const {
    return {{222, "ProjectListe", 0}, {223, "ProjectListe", 1}, {224, "ProjectListe", 2},
            {225, "ProjectListe", 3}, {239, "ProjOk"},          {242, "Label155"},
            {243, "Label158"},        {244, "Label159"}};
}

// Signals stay blocked while the rows are rebuilt, so ProjectListeChange never runs on a
// half-filled list. Resetting framedSlot_ to -1 makes ShowStatusPictures frame no picture until a
// slot is chosen again.
void TResearchProjectsPanel::Fill() {
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (int row = 0; row < ListedTopicRows(session_.GameKind); ++row) {
        const int topic = TopicOfRow(row, session_.GameKind);
        auto* item = new QTreeWidgetItem(
            list_,
            {ToQString(GetTextFmt(*session_.DataTable, TopicNameEntry(topic, session_.GameKind))),
             QString(), QString(), QString()});
        item->setTextAlignment(1, Qt::AlignCenter);
        item->setTextAlignment(2, Qt::AlignCenter);
    }
    projectBase_ = 0;
    framedSlot_ = -1;
    ShowStatusPictures();
}

// status_[0] marks a slot whose base exists and status_[1] one without. The framed slot is given
// its yellow frame again because its picture has just been replaced by the plain status picture.
void TResearchProjectsPanel::ShowStatusPictures() {
    for (int slot = 0; slot < kBaseSlots; ++slot) {
        slotPictures_[slot] = status_[BaseExists(session_.CurrentData, slot) ? 0 : 1];
        if (slot == framedSlot_) FramePicture(slotPictures_[slot], Qt::yellow);
        ShowSlotPicture(slot);
    }
}

// When the precondition fails, this returns false before touching frame or base, so the previous
// base stays shown.
bool TResearchProjectsPanel::ShowProjects(int slot) {
    if (!CanShowProjects(session_, slot)) return false;
    // The previously framed picture goes back to a black frame before the new one turns yellow.
    // When both are the same slot, yellow is drawn last and wins.
    if (framedSlot_ >= 0) {
        FramePicture(slotPictures_[framedSlot_], Qt::black);
        ShowSlotPicture(framedSlot_);
    }
    FramePicture(slotPictures_[slot], Qt::yellow);
    ShowSlotPicture(slot);
    framedSlot_ = slot;
    projectBase_ = slot;
    for (int row = 0; row < list_->topLevelItemCount(); ++row) ShowRow(row);
    OpenPanel();
    // Selected anew, so that the edits show this base's values of the row.
    const QSignalBlocker quiet(list_);
    list_->setCurrentItem(nullptr);
    // projectRow_ is cleared so ProjectListeChange does not skip the row as already loaded. With
    // projectRow_ at 3, row 3 is selected again and its scientists and days are read from the new
    // base. If the row was -1, topLevelItem returns null and the edits stay as they are.
    const int row = projectRow_;
    projectRow_ = -1;
    list_->setCurrentItem(list_->topLevelItem(row));
    ProjectListeChange();
    return true;
}

// Column 1 shows projectCounts and column 2 projectValues of the topic behind the row, and column
// 3 shows the status text from the research table. Nothing changes when the base or the row is
// missing.
void TResearchProjectsPanel::ShowRow(int row) {
    const TBasisTeil* base = session_.CurrentData.Bases.Find(projectBase_);
    QTreeWidgetItem* item = list_->topLevelItem(row);
    if (base == nullptr || item == nullptr) return;
    const auto topic = static_cast<std::size_t>(TopicOfRow(row, session_.GameKind));
    item->setText(1, QString::number(base->projectCounts[topic]));
    item->setText(2, QString::number(base->projectValues[topic]));
    const ProjectStatus status = ProjectStatusOfRow(session_.CurrentData, row, session_.GameKind);
    item->setText(3, ToQString(GetTextFmt(*session_.ResTable, status)));
}

void TResearchProjectsPanel::ShowSlotPicture(int slot) {
    pictures_[slot]->setPixmap(slotPictures_[slot]);
}

// Returns early when no row is current or the row is already the one loaded, so the edits keep
// what was typed.
void TResearchProjectsPanel::ProjectListeChange() {
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    if (row < 0 || row == projectRow_) return;
    const TBasisTeil* base = session_.CurrentData.Bases.Find(projectBase_);
    if (base == nullptr) return;
    const auto topic = static_cast<std::size_t>(TopicOfRow(row, session_.GameKind));
    scientists_->setText(QString::number(base->projectCounts[topic]));
    days_->setText(QString::number(base->projectValues[topic]));
    projectRow_ = row;
}

// When EditWithinLimits returns false, the edits keep the typed text. Otherwise the row is redrawn
// and the edits are reloaded with the values now stored for the topic.
void TResearchProjectsPanel::ProjOkClick() {
    if (projectRow_ < 0) return;
    if (!host_.EditWithinLimits([&] {
            AcceptProject(session_, projectBase_, projectRow_, FromQString(scientists_->text()),
                          FromQString(days_->text()));
        })) {
        return;
    }
    ShowRow(projectRow_);
    const TBasisTeil* base = session_.CurrentData.Bases.Find(projectBase_);
    const auto topic = static_cast<std::size_t>(TopicOfRow(projectRow_, session_.GameKind));
    scientists_->setText(QString::number(base->projectCounts[topic]));
    days_->setText(QString::number(base->projectValues[topic]));
}

// ShowProjects redraws every row and reloads the edits after the data change.
void TResearchProjectsPanel::RestoreShownBase() {
    RestoreProjects(session_, projectBase_);
    ShowProjects(projectBase_);
}

void TResearchProjectsPanel::CompleteShownBase() {
    CompleteProjects(session_, projectBase_);
    ShowProjects(projectBase_);
}

// Slots without a base keep whatever hint they had before.
void TResearchProjectsPanel::BaseNamesChanged(bool withStatus) {
    if (withStatus) ShowStatusPictures();
    for (int slot = 0; slot < kBaseSlots; ++slot) {
        if (const TBasisTeil* base = session_.CurrentData.Bases.Find(slot)) {
            pictures_[slot]->setToolTip(PlainToolTip(ToQString(base->name)));
        }
    }
}

}  // namespace vorlan
