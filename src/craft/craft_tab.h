#pragma once

#include <vector>

#include "craft/craft_tab_state.h"
#include "widgets/editor_tab.h"

class QPushButton;
class QTreeWidget;

namespace vorlan {

class TCraftChangePanel;
class TCraftStoresPanel;

// "Abfangjäger" (TFTD: the subs): one row per craft. "Ändern" opens the change panel over the
// list, and that panel the stores panel.
class TCraftTab : public TEditorTab {
    Q_OBJECT

  public:
    TCraftTab(QWidget& sheet, Session& session, TEditorHost& host);

    std::vector<CaptionRow> Captions() const override;
    // ShowCraftList, after every load and save.
    void ShowData() override;
    void SetEditingEnabled(bool enabled) override;
    // The whole sheet, with its panels, for CRAFT.DAT.
    std::vector<QWidget*> ControlsWriting(int file) const override;
    // The base box of the change panel and the "Stützpunkt" column of every row.
    void BaseNamesChanged(bool withStatus) override;
    void SelectRecord(int record) override { SelectListRow(*list_, record); }
    QString RecordName() const override { return CurrentRowText(*list_); }
    // A transfer's destination shows in the "Stützpunkt" column.
    void TransfersChanged() override;

    int CurrentCraft() const { return state_.currentCraft; }

    void JListeChange();
    void JAddClick();
    void JDelClick();
    void JEigenClick();
    void JFillClick();
    void JRestoreClick();

  private:
    void ShowCraftList();
    // The row of the current craft.
    void ShowCraftRow();
    // The "Stützpunkt" column of every row.
    void ShowCraftBases();
    void EnableButtons();
    // The current craft changed in what other tabs show of it.
    void CraftChanged();
    // "Abbrechen" of the panel of a craft just added: the craft goes again.
    void AddCancelled();

    CraftTabState state_;
    // Modified before "Zufügen", which a cancelled addition gives back.
    bool modifiedBeforeAdd_ = false;
    QTreeWidget* list_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* change_ = nullptr;
    QPushButton* fill_ = nullptr;
    QPushButton* restore_ = nullptr;
    TCraftChangePanel* changePanel_ = nullptr;
    TCraftStoresPanel* storesPanel_ = nullptr;
};

}  // namespace vorlan
