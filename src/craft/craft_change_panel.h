#pragma once

#include <string>
#include <vector>

#include "widgets/sub_panel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vorlan {

struct CraftTabState;

// "Jäger Eigenschaften" (JPanel): type, number, base, status, weapons, ammunition, fuel, damage
// and transfer of the current craft, taken over only with "OK".
class TCraftChangePanel : public TSubPanel {
    Q_OBJECT

  public:
    TCraftChangePanel(QWidget* parent, TEditorHost& host, CraftTabState& state);

    std::vector<CaptionRow> Captions() const override;
    std::vector<NameListFill> NameLists() const override;

    // "Ändern", or "Zufügen" with `added`: then "Abbrechen" and Escape ask the tab to take the
    // craft back (addCancelled).
    void Open(bool added);
    // The bases the base box offers, in BaseOrder order.
    void FillBases(const std::vector<std::string>& names);
    // Back over the tab when the stores panel closes; the panel kept its lock meanwhile.
    void ShowAgain();

    void ShowCraftMaxima();
    void JEOkClick();
    void JECancelClick();
    void JEInvClick();

  signals:
    void accepted();
    void storesWanted();
    void addCancelled();

  private:
    CraftTabState& state_;
    QComboBox* type_ = nullptr;
    QLineEdit* number_ = nullptr;
    QComboBox* base_ = nullptr;
    QComboBox* status_ = nullptr;
    QComboBox* weapon1_ = nullptr;
    QComboBox* weapon2_ = nullptr;
    QLineEdit* fuel_ = nullptr;
    QLineEdit* ammo1_ = nullptr;
    QLineEdit* ammo2_ = nullptr;
    QLineEdit* damage_ = nullptr;
    QLabel* fuelMax_ = nullptr;
    QLabel* ammo1Max_ = nullptr;
    QLabel* ammo2Max_ = nullptr;
    QLabel* damageMax_ = nullptr;
    QCheckBox* transfer_ = nullptr;
    QPushButton* cancel_ = nullptr;
    // The panel shows a craft added just now, which "OK" keeps and "Abbrechen" takes back.
    bool added_ = false;
};

}  // namespace vorlan
