/*
 * Builds the research tab: a tree with one row per listed topic showing its researched,
 * researchable and artefact columns, two combo boxes that edit the flags of the loaded row, and a
 * row of buttons. researchRow_ records the row whose flags the combo boxes show. RCB1Change writes
 * both flags for that row, and ShowFlags or ShowAllFlags redraw from the data. The projects panel
 * and the unlock panel are opened from the buttons. While the projects panel is open, RProjekte
 * closes it, RFacil completes the shown base's projects and RRestore restores that base; their
 * captions are swapped on opening and put back on closing.
 */
#include "research/research_tab.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "research/research_columns.h"
#include "research/research_edit.h"
#include "research/research_projects_panel.h"
#include "research/research_unlock_panel.h"
#include "session/session.h"
#include "session/step_names.h"
#include "text/dialogs.h"
#include "text/qt_text.h"
#include "text/text_format.h"
#include "text/text_table.h"
#include "widgets/editor_host.h"
#include "widgets/sub_panel.h"
#include "widgets/view_only.h"

namespace vorlan {

namespace {

constexpr std::array<int, 4> kColumnWidths = {237, 67, 67, 91};
// CaptionTable: the two buttons while the projects panel is open, and again after it.
constexpr int kCompleteCaption = 247;
constexpr int kBackCaption = 248;
constexpr int kFacilCaption = 230;
constexpr int kProjectsCaption = 228;
constexpr int kRestoreCaption = 232;
// ResTable: the title of a question.
constexpr int kResQuestionTitle = 32;

// Yes or no text from the research table for the flag columns, with German words as fallback.
QString YesNo(const Session& session, bool yes) {
    return ToQString(yes ? GetTextOr(*session.ResTable, 4, "Ja")
                         : GetTextOr(*session.ResTable, 5, "Nein"));
}

// The current text goes in as the caption that stays when the caption table has nothing for the
// entry.
QString CaptionOr(const Session& session, int entry, const QString& present) {
    return ToQString(CaptionText(*session.CaptionTable, {entry, {}}, FromQString(present)));
}

}  // namespace

// The projects panel shares the upper area with the tree, and the button row stays below that
// area. The unlock panel shares the whole sheet with the main area.
TResearchTab::TResearchTab(QWidget& sheet, Session& session, TEditorHost& host)
    : TEditorTab(sheet, host), session_(session) {
    auto* tree = new QWidget;
    QLabel* heading = MakeLabel("Label153", "Forschungsbaum");
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    tree_ = new QTreeWidget;
    tree_->setObjectName("FBaumListe");
    tree_->setRootIsDecorated(false);
    tree_->setHeaderLabels({"Forschungsgebiet", "Erforscht", "Erforschbar", "Artefakt benötigt"});
    FitColumns(*tree_, kColumnWidths);
    for (int column = 1; column < 4; ++column) {
        tree_->headerItem()->setTextAlignment(column, Qt::AlignCenter);
    }
    researched_ = MakeList("RCB1");
    researchable_ = MakeList("RCB2");
    artefact_ = MakeLabel("ArtLab", "Das Artefakt wird auch benötigt !");
    artefact_->setStyleSheet("color: red");
    artefact_->hide();
    auto* flags = new QHBoxLayout;
    flags->addWidget(researched_);
    flags->addWidget(researchable_);
    flags->addWidget(artefact_);
    flags->addStretch(1);
    auto* treeColumn = new QVBoxLayout(tree);
    treeColumn->setContentsMargins(0, 0, 0, 0);
    treeColumn->addWidget(heading);
    treeColumn->addWidget(tree_, 1);
    treeColumn->addLayout(flags);

    auto* main = new QWidget;
    auto* upper = new QWidget;
    QStackedLayout* upperStack = PanelOverlayLayout(*upper);
    upperStack->addWidget(tree);
    projectsPanel_ = new TResearchProjectsPanel(upper, host, session);
    upperStack->addWidget(projectsPanel_);

    projects_ = MakeButton("RProjekte", "Forschungsprojekte");
    // The button that opened the projects closes them again.
    projectsPanel_->SetCancelButton(*projects_);
    production_ = MakeButton("RProdukt", "Produktion");
    facilities_ = MakeButton("RFacil", "Basiseinrichtungen");
    all_ = MakeButton("RAll", "Alles erforscht");
    restore_ = MakeButton("RRestore", "Originalwerte");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {projects_, production_, facilities_, all_, restore_}) {
        buttons->addWidget(button);
    }
    auto* mainColumn = new QVBoxLayout(main);
    mainColumn->addWidget(upper, 1);
    mainColumn->addLayout(buttons);

    QStackedLayout* sheetStack = PanelOverlayLayout(sheet);
    sheetStack->addWidget(main);
    unlockPanel_ = new TResearchUnlockPanel(&sheet, host, session);
    sheetStack->addWidget(unlockPanel_);
    AddPanel(*unlockPanel_);
    AddPanel(*projectsPanel_);

    connect(tree_, &QTreeWidget::currentItemChanged, this, &TResearchTab::FBaumListeChange);
    // activated fires only on a user's choice, not on setCurrentIndex, so FBaumListeChange can
    // load the combo boxes without writing data. Both boxes lead to RCB1Change, which writes both
    // flags.
    connect(researched_, &QComboBox::activated, this, &TResearchTab::RCB1Change);
    connect(researchable_, &QComboBox::activated, this, &TResearchTab::RCB1Change);
    connect(projects_, &QPushButton::clicked, this, &TResearchTab::RProjekteClick);
    // Their panels show a slot that is only viewed, too.
    for (QPushButton* looking : {production_, facilities_}) MarkViewOnly(*looking);
    connect(production_, &QPushButton::clicked, this, &TResearchTab::RProduktClick);
    connect(facilities_, &QPushButton::clicked, this, &TResearchTab::RFacilClick);
    connect(all_, &QPushButton::clicked, this, &TResearchTab::RAllClick);
    connect(restore_, &QPushButton::clicked, this, &TResearchTab::RRestoreClick);
}

std::vector<CaptionRow> TResearchTab::Captions() const {
    return {{218, "FBaumListe", 0}, {219, "FBaumListe", 1}, {220, "FBaumListe", 2},
            {221, "FBaumListe", 3}, {228, "RProjekte"},     {229, "RProdukt"},
            {230, "RFacil"},        {231, "RAll"},          {232, "RRestore"},
            {240, "Label153"},      {241, "ArtLab"}};
}

std::vector<NameListFill> TResearchTab::NameLists() const {
    return {{"RCB1", NameListKind::Items, {{NameTable::Res, 6}, {NameTable::Res, 9}}},
            {"RCB2", NameListKind::Items, {{NameTable::Res, 33}, {NameTable::Res, 34}}}};
}

// Signals are blocked while the tree is rebuilt, and researchRow_ is reset so that selecting row 0
// loads the combo boxes. setCurrentItem then fires FBaumListeChange itself. The direct call after
// it returns early through the researchRow_ guard and only matters when no signal arrives.
void TResearchTab::ShowData() {
    unlockPanel_->Fill();
    {
        const QSignalBlocker quiet(tree_);
        tree_->clear();
        for (int row = 0; row < ListedTopicRows(session_.GameKind); ++row) {
            const int topic = TopicOfRow(row, session_.GameKind);
            auto* item = new QTreeWidgetItem(
                tree_,
                {ToQString(
                     GetTextFmt(*session_.DataTable, TopicNameEntry(topic, session_.GameKind))),
                 QString(), QString(), YesNo(session_, ArtefactNeeded(topic, session_.GameKind))});
            for (int column = 1; column < 4; ++column) {
                item->setTextAlignment(column, Qt::AlignCenter);
            }
            ShowFlags(row);
        }
    }
    // The projects panel is refilled here too, so its rows and slot pictures match the newly
    // loaded data.
    projectsPanel_->Fill();
    researchRow_ = -1;
    tree_->setCurrentItem(tree_->topLevelItem(0));
    FBaumListeChange();
}

// Columns 1 and 2 show the researched and researchable flags of the topic behind the row.
void TResearchTab::ShowFlags(int row) {
    QTreeWidgetItem* item = tree_->topLevelItem(row);
    if (item == nullptr) return;
    const auto topic = static_cast<std::size_t>(TopicOfRow(row, session_.GameKind));
    item->setText(1, YesNo(session_, session_.CurrentData.Researched[topic]));
    item->setText(2, YesNo(session_, session_.CurrentData.Researchable[topic]));
}

bool TResearchTab::ProjectsOpen() const {
    return projectsPanel_->IsOpen();
}

void TResearchTab::SetEditingEnabled(bool enabled) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{tree_, researched_, researchable_, production_, all_}) {
        control->setEnabled(enabled);
    }
    // The projects panel works with these three: closing it, its originals and completing.
    const bool projectButtons = enabled || ProjectsOpen();
    for (QPushButton* button : {projects_, facilities_, restore_}) {
        button->setEnabled(projectButtons);
    }
}

// Maps a file id to the controls whose edits write that file; any other id yields none.
std::vector<QWidget*> TResearchTab::ControlsWriting(int file) const {
    switch (file) {
        case kResearchDat:
            return {researched_, researchable_, all_};
        case kProjectDat:
            return {projects_};
        case kProductDat:
            return {production_};
        default:
            return {};
    }
}

void TResearchTab::BaseNamesChanged(bool withStatus) {
    projectsPanel_->BaseNamesChanged(withStatus);
}

// Row order depends on the game kind, so each row is mapped to its topic and compared with the
// record.
void TResearchTab::SelectRecord(int record) {
    for (int row = 0; row < tree_->topLevelItemCount(); ++row) {
        if (TopicOfRow(row, session_.GameKind) == record) SelectListRow(*tree_, row);
    }
}

// Index 0 of each combo box stands for yes and 1 for no. Returns early when nothing is current or
// the row is already loaded. The artefact label appears only for topics that need it.
void TResearchTab::FBaumListeChange() {
    const int row = tree_->indexOfTopLevelItem(tree_->currentItem());
    if (row < 0 || row == researchRow_) return;
    const auto topic = static_cast<std::size_t>(TopicOfRow(row, session_.GameKind));
    researched_->setCurrentIndex(session_.CurrentData.Researched[topic] ? 0 : 1);
    researchable_->setCurrentIndex(session_.CurrentData.Researchable[topic] ? 0 : 1);
    artefact_->setVisible(ArtefactNeeded(static_cast<int>(topic), session_.GameKind));
    researchRow_ = row;
}

// researchRow_ stays -1 until a row has been loaded, so a choice made before that writes nothing.
void TResearchTab::RCB1Change() {
    if (researchRow_ < 0) return;
    // A topic marked researched while a base still researches it leaves that project running.
    if (!host_.EditWithinLimits([&] {
            SetResearchFlags(session_, researchRow_, researched_->currentIndex() == 0,
                             researchable_->currentIndex() == 0);
        })) {
        // A refused edit reloads every row and both combo boxes from the data, undoing the choice
        // on screen.
        ShowAllFlags();
        return;
    }
    // Only the edited row's columns change, so only that row is redrawn.
    ShowFlags(researchRow_);
    host_.StepMade(kResStepResearch);
}

void TResearchTab::RAllClick() {
    // Ending the projects of every base reaches far beyond the topic on show: ask first.
    const int ending = ProjectsEndedByResearchAll(session_.CurrentData, session_.GameKind);
    const TText& res = *session_.ResTable;
    // The question text is formatted with the number of projects that would end, and its own
    // formatted text serves as fallback.
    const std::string question = FormatText(
        GetTextOr(res, kResResearchAllQuestion, GetTextFmt(res, kResResearchAllQuestion)),
        {std::int64_t{ending}});
    // With ending at 0 no question is asked. With 3, the question names 3, and any answer but Yes
    // leaves the data untouched.
    if (ending > 0 &&
        session_.dialogs.Box(question, GetTextFmt(*session_.ResTable, kResQuestionTitle),
                             Dialogs::Buttons::YesNo,
                             Dialogs::Icon::Question) != Dialogs::Answer::Yes) {
        return;
    }
    // Flags are redrawn only when ResearchAll reports a change, but the step is recorded either
    // way.
    if (ResearchAll(session_)) ShowAllFlags();
    host_.StepMade(kResStepResearchAll);
}

void TResearchTab::ShowAllFlags() {
    for (int row = 0; row < tree_->topLevelItemCount(); ++row) ShowFlags(row);
    // The combo boxes too: a later change of one of them writes both.
    const int row = researchRow_;
    // Clearing researchRow_ lets FBaumListeChange reload the same row. When that item is already
    // current, setCurrentItem emits nothing, which is why the call follows directly.
    researchRow_ = -1;
    tree_->setCurrentItem(tree_->topLevelItem(row));
    FBaumListeChange();
}

void TResearchTab::RRestoreClick() {
    // With the projects panel open, the button restores only the shown base, and no research step
    // is recorded.
    if (ProjectsOpen()) {
        projectsPanel_->RestoreShownBase();
        return;
    }
    RestoreResearch(session_);
    ShowAllFlags();
    host_.StepMade(kResStepResearchRestored);
}

void TResearchTab::RProduktClick() {
    unlockPanel_->Open(UnlockKind::Production);
}

void TResearchTab::RFacilClick() {
    // The same button completes the shown base's projects while the projects panel is open.
    if (ProjectsOpen()) {
        projectsPanel_->CompleteShownBase();
    } else {
        unlockPanel_->Open(UnlockKind::Facilities);
    }
}

void TResearchTab::RProjekteClick() {
    // The old captions are read before ShowProjects but stored only once it succeeds. A slot that
    // cannot be shown therefore leaves the captions and the stored texts as they were.
    if (!ProjectsOpen()) {
        const QString facil = facilities_->text();
        const QString projects = projects_->text();
        if (!projectsPanel_->ShowProjects(projectsPanel_->ProjectBase())) return;
        facilCaption_ = facil;
        projectsCaption_ = projects;
        restoreCaption_ = restore_->text();
        facilities_->setText(CaptionOr(session_, kCompleteCaption, facil));
        projects_->setText(CaptionOr(session_, kBackCaption, projects));
        // The restore button names the shown base, using the research table with a German
        // fallback.
        restore_->setText(ToQString(GetTextOr(*session_.ResTable, kResRestoreShownBase,
                                              "Originalwerte dieses St\xFCtzpunkts")));
        return;
    }
    // The captions they had before, unless the table has its own.
    facilities_->setText(CaptionOr(session_, kFacilCaption, facilCaption_));
    projects_->setText(CaptionOr(session_, kProjectsCaption, projectsCaption_));
    restore_->setText(CaptionOr(session_, kRestoreCaption, restoreCaption_));
    projectsPanel_->Close();
}

}  // namespace vorlan
