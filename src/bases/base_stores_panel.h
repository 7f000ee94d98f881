#pragma once

#include <vector>

#include "widgets/sub_panel.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace vorlan {

struct BaseTabState;

// "Stützpunkinventar ändern" (BInv): the stores and staff of the shown base, edited in the list
// and taken over into the base record only with "Übernehmen" or "OK".
class TBaseStoresPanel : public TSubPanel {
    Q_OBJECT

  public:
    TBaseStoresPanel(QWidget* parent, TEditorHost& host, BaseTabState& state);

    std::vector<CaptionRow> Captions() const override;
    std::vector<NameListFill> NameLists() const override;

    // "Inventar".
    void Open();
    // The quantities before any base was opened.
    void ResetQuantities();

    void InvListeChange();
    void InvTakeClick();
    void InvSonderClick();
    void InvSOK1Click();
    void InvSOK2Click();
    // False when the player kept the stores as they were.
    bool BInvDoClick();
    void BInvCancelClick();
    void BInvOkClick();

  private:
    void ShowRows();
    void ShowSelectedRow();

    BaseTabState& state_;
    std::vector<int> rows_;
    int selectedRow_ = 0;

    QTreeWidget* list_ = nullptr;
    QLabel* selInv_ = nullptr;
    QLineEdit* invVal_ = nullptr;
    QPushButton* take_ = nullptr;
    QPushButton* accept_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QFrame* special_ = nullptr;
    QComboBox* mode_ = nullptr;
    QLineEdit* amount_ = nullptr;
    QComboBox* target_ = nullptr;
};

}  // namespace vorlan
