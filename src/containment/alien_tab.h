#pragma once

#include "widgets/editor_tab.h"

class QPushButton;
class QTreeWidget;

namespace vorlan {

class Session;
class TAlienPanel;

// "Klimazellen": the live aliens of every base, created, removed, changed and restored here.
class TAlienTab : public TEditorTab {
    Q_OBJECT

  public:
    TAlienTab(QWidget& sheet, Session& session, TEditorHost& host);

    std::vector<CaptionRow> Captions() const override;
    // FillAlienList, after every load and save.
    void ShowData() override;
    void SetEditingEnabled(bool enabled) override;
    // RefreshAlienRows and the panel's base box.
    void BaseNamesChanged(bool withStatus) override;
    void SelectRecord(int record) override { SelectListRow(*list_, record); }

    void KAddClick();
    void KDelClick();
    void KEigenClick();
    void KRestoreClick();

  private:
    void ShowRow(int number);
    void EnableButtons(bool enabled);
    // The alien of the selected row (CurrentAlien), -1 for none.
    int CurrentAlien() const;

    Session& session_;
    // Modified before "Erschaffen", which a cancelled creation gives back.
    bool modifiedBeforeAdd_ = false;
    QTreeWidget* list_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* change_ = nullptr;
    QPushButton* restore_ = nullptr;
    TAlienPanel* panel_ = nullptr;
};

}  // namespace vorlan
