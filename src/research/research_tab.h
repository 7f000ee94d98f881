#pragma once

#include <QString>
#include <vector>

#include "widgets/editor_tab.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace vorlan {

class Session;
class TResearchProjectsPanel;
class TResearchUnlockPanel;

// "Forschung": the research tree with a researched and a researchable flag per topic, the unlock
// panel for production and facilities, and the projects panel with every base's projects.
class TResearchTab : public TEditorTab {
    Q_OBJECT

  public:
    TResearchTab(QWidget& sheet, Session& session, TEditorHost& host);

    std::vector<CaptionRow> Captions() const override;
    std::vector<NameListFill> NameLists() const override;
    // ShowResearchTab, after every load and save.
    void ShowData() override;
    void SetEditingEnabled(bool enabled) override;
    // The flags with "Alles erforscht" for RESEARCH.DAT; the buttons that open the panels of
    // projects and production for theirs. "Basiseinrichtungen" also completes the projects
    // shown, so it stays: its panel says nothing without FACIL.DAT.
    std::vector<QWidget*> ControlsWriting(int file) const override;
    void BaseNamesChanged(bool withStatus) override;
    // The record is a research topic.
    void SelectRecord(int record) override;

    void FBaumListeChange();
    void RCB1Change();
    void RAllClick();
    void RRestoreClick();
    void RProduktClick();
    void RFacilClick();
    void RProjekteClick();

  private:
    void ShowFlags(int row);
    void ShowAllFlags();
    bool ProjectsOpen() const;

    Session& session_;
    int researchRow_ = -1;
    // The captions of RFacil, RProjekte and RRestore before the projects panel took them over.
    QString facilCaption_;
    QString projectsCaption_;
    QString restoreCaption_;

    QTreeWidget* tree_ = nullptr;
    QComboBox* researched_ = nullptr;
    QComboBox* researchable_ = nullptr;
    QLabel* artefact_ = nullptr;
    QPushButton* projects_ = nullptr;
    QPushButton* production_ = nullptr;
    QPushButton* facilities_ = nullptr;
    QPushButton* all_ = nullptr;
    QPushButton* restore_ = nullptr;
    TResearchUnlockPanel* unlockPanel_ = nullptr;
    TResearchProjectsPanel* projectsPanel_ = nullptr;
};

}  // namespace vorlan
