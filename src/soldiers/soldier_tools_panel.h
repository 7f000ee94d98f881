#pragma once

#include <array>
#include <vector>

#include "soldiers/soldier_edit.h"
#include "widgets/sub_panel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace vorlan {

struct SoldierTabState;

// "Extrafunktionen" (SSonderPanel) over the soldier panel: random values from ranges of the
// user's or of the games' recruits, for the shown soldier or all of them, and copies of the shown
// soldier's values, or of everything, onto another soldier.
class TSoldierToolsPanel : public TSubPanel {
    Q_OBJECT

  public:
    TSoldierToolsPanel(QWidget* parent, TEditorHost& host, SoldierTabState& state);

    std::vector<CaptionRow> Captions() const override;
    std::vector<NameListFill> NameLists() const override;

    // ResetSoldierTools, after every load and save: the recruits' ranges in the edits, every
    // initial value ticked, "Werte" and "Diesen Soldaten".
    void Reset();
    // The shown soldier's values in the column "Akt. Werte".
    void ShowCurrentValues();
    // The copy targets: every soldier in list order.
    void FillCopyTargets();
    void Open();

    void SSonderOkClick();
    void SSB1Click();
    void SSB2Click();
    void KopierenClick();

  signals:
    void closed();
    // "Alles" gave the soldier of this index a new name and letter.
    void soldierRenamed(int index);

  private:
    struct ToolRow {
        std::array<int, 2> entries;  // initial and improvement, -1 for none
        std::array<QLineEdit*, 2> from{};
        std::array<QLineEdit*, 2> to{};
        std::array<QCheckBox*, 2> active{};
        std::array<QLabel*, 2> value{};
    };

    void ShowBounds();
    RandomFill TickedFill() const;
    void Fill(const RandomBounds& bounds);

    SoldierTabState& state_;
    RandomBounds bounds_ = RecruitBounds();
    std::vector<ToolRow> rows_;
    QComboBox* what_ = nullptr;
    QComboBox* target_ = nullptr;
    QComboBox* whom_ = nullptr;
};

}  // namespace vorlan
