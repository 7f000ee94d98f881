#pragma once

#include <vector>

#include "research/research_edit.h"
#include "widgets/sub_panel.h"

class QLabel;
class QListWidget;
class QTreeWidget;

namespace vorlan {

class Session;

// RPanel: the facility kinds (RCListe) or the production items (RLListe) with a check for each
// that the player may build or make. The checks reach the data only with "OK".
class TResearchUnlockPanel : public TSubPanel {
    Q_OBJECT

  public:
    TResearchUnlockPanel(QWidget* parent, TEditorHost& host, Session& session);

    std::vector<CaptionRow> Captions() const override;
    std::vector<NameListFill> NameLists() const override;

    // The names of both lists, after every load and save.
    void Fill();
    // ShowUnlockPanel: nothing happens when the kind's file was not read.
    void Open(UnlockKind kind);

    void RAllSelectClick() { Apply(CheckAction::All); }
    void RAlldeSelectClick() { Apply(CheckAction::None); }
    void RSelDeSelClick() { Apply(CheckAction::Invert); }
    void RTRestoreClick();
    void ROkClick();
    void RCancelClick();

  private:
    std::vector<bool> Checks() const;
    void ShowChecks(const std::vector<bool>& checks);
    void Apply(CheckAction action);

    Session& session_;
    UnlockKind kind_ = UnlockKind::Production;
    QLabel* heading_ = nullptr;
    QListWidget* facilities_ = nullptr;
    QTreeWidget* production_ = nullptr;
};

}  // namespace vorlan
