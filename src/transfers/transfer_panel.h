#pragma once

#include "widgets/sub_panel.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vorlan {

class Session;

// "Transfer Eigenschaften" (TransPanel): item, type, origin, destination, quantity and hours of
// one transfer of items, scientists or engineers.
class TTransferPanel : public TSubPanel {
    Q_OBJECT

  public:
    TTransferPanel(QWidget* parent, TEditorHost& host, Session& session);

    std::vector<CaptionRow> Captions() const override;

    // "Ändern" on a transfer; a new transfer's panel can only be closed with "OK".
    // "Ändern", or "Zufügen" with `added`: then "Abbrechen" and Escape ask the tab to take the
    // transfer back (addCancelled).
    void Open(int number, bool added);
    // The base boxes list the seller (origin only) and the existing bases.
    void RefreshBases();
    void TCB2Change();
    void TEOkClick();
    void TECancelClick();

  signals:
    void addCancelled();
    // The transfer changed, so its row shows it again.
    void transferChanged(int number);

  private:
    void SelectBases();

    Session& session_;
    int number_ = -1;
    // The panel shows a transfer added just now, which "OK" keeps and "Abbrechen" takes back.
    bool added_ = false;
    QComboBox* object_ = nullptr;
    QComboBox* type_ = nullptr;
    QComboBox* origin_ = nullptr;
    QComboBox* destination_ = nullptr;
    QLineEdit* quantity_ = nullptr;
    QLineEdit* hours_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace vorlan
