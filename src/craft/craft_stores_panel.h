#pragma once

#include <vector>

#include "widgets/sub_panel.h"

class QLabel;
class QLineEdit;
class QTreeWidget;

namespace vorlan {

struct CraftTabState;

// "Raumschiffinventar ändern" (RInvPanel): what the current craft carries, edited in the list and
// taken over only with "Übernehmen" or "OK".
class TCraftStoresPanel : public TSubPanel {
    Q_OBJECT

  public:
    TCraftStoresPanel(QWidget* parent, TEditorHost& host, CraftTabState& state);

    std::vector<CaptionRow> Captions() const override;
    std::vector<NameListFill> NameLists() const override;

    // "Inventar" of the change panel.
    void Open();

    void RInvListeChange();
    void RInvB1Click();
    void RInvDoClick();
    void RInvOkClick();
    void RInvCancelClick();

  signals:
    void closed();

  private:
    void ShowSelectedRow();

    CraftTabState& state_;
    std::vector<int> rows_;
    int selectedRow_ = -1;
    QTreeWidget* list_ = nullptr;
    QLabel* selected_ = nullptr;
    QLineEdit* value_ = nullptr;
};

}  // namespace vorlan
