#pragma once

#include "widgets/editor_tab.h"

class QPushButton;
class QTreeWidget;

namespace vorlan {

class Session;
class TTransferPanel;

// "Transferliste": everything under way to a base. Purchases and moves of items and staff are
// added, changed, removed and restored here; craft, soldiers and live aliens are only shown.
class TTransferTab : public TEditorTab {
    Q_OBJECT

  public:
    TTransferTab(QWidget& sheet, Session& session, TEditorHost& host);

    std::vector<CaptionRow> Captions() const override;
    // FillTransferList, after every load and save.
    void ShowData() override;
    void SetEditingEnabled(bool enabled) override;
    // RefreshTransferRows and the panel's base boxes.
    void BaseNamesChanged(bool withStatus) override;
    void SelectRecord(int record) override { SelectListRow(*list_, record); }
    QString RecordName() const override { return CurrentRowText(*list_); }
    // The soldier and craft tabs made or ended a transfer.
    void TransfersChanged() override;

    void TAddClick();
    void TDelClick();
    void TEigenClick();
    void TRestoreClick();
    void T1StundeClick();

  private:
    void ShowTransferRow(int number);
    // TListeChange: what the buttons allow for the selected transfer.
    void EnableButtons();
    // The transfer of the selected row (CurrentTransfer), -1 for none.
    int CurrentTransfer() const;

    Session& session_;
    bool enabled_ = true;
    // Modified before "Zufügen", which a cancelled addition gives back.
    bool modifiedBeforeAdd_ = false;
    QTreeWidget* list_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    QPushButton* change_ = nullptr;
    QPushButton* oneHour_ = nullptr;
    QPushButton* restore_ = nullptr;
    // Why "Entfernen" and "Ändern" are greyed for the selected transfer.
    QLabel* protectedHint_ = nullptr;
    TTransferPanel* panel_ = nullptr;
};

}  // namespace vorlan
