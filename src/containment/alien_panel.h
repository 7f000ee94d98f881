#pragma once

#include "widgets/sub_panel.h"

class QComboBox;
class QPushButton;

namespace vorlan {

class Session;

// "Alien Eigenschaften" (KPanel): race, rank and base of one alien.
class TAlienPanel : public TSubPanel {
    Q_OBJECT

  public:
    TAlienPanel(QWidget* parent, TEditorHost& host, Session& session);

    std::vector<CaptionRow> Captions() const override;
    std::vector<NameListFill> NameLists() const override;

    // "Ändern" on an alien; a new alien's panel can only be closed with "OK".
    // "Ändern", or "Erschaffen" with `added`: then "Abbrechen" and Escape ask the tab to take the
    // alien back (addCancelled).
    void Open(int number, bool added);
    // The base box lists the existing bases.
    void RefreshBases();
    void KEOkClick();
    void KECancelClick();

  signals:
    void addCancelled();
    // The alien changed, so its row shows it again.
    void alienChanged(int number);

  private:
    Session& session_;
    int number_ = -1;
    // The panel shows an alien created just now, which "OK" keeps and "Abbrechen" takes back.
    bool added_ = false;
    QComboBox* race_ = nullptr;
    QComboBox* rank_ = nullptr;
    QComboBox* base_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace vorlan
