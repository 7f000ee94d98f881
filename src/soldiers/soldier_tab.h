#pragma once

#include <QPixmap>
#include <array>
#include <utility>
#include <vector>

#include "soldiers/soldier_tab_state.h"
#include "soldiers/soldier_texts.h"
#include "widgets/editor_tab.h"

class QCheckBox;
class QFrame;
class QRadioButton;
class QScrollBar;
class QTreeWidget;

namespace vorlan {

class TSoldierToolsPanel;

// "Soldaten": the soldiers of the save in a list, the chosen one in the panel "Eigenschaften der
// Soldaten"; changes take effect with "Übernehmen". The extra functions (random values, copies)
// open a panel over it.
class TSoldierTab : public TEditorTab {
    Q_OBJECT

  public:
    TSoldierTab(QWidget& sheet, Session& session, TEditorHost& host);

    std::vector<CaptionRow> Captions() const override;
    std::vector<NameListFill> NameLists() const override;
    // StartSoldierTab, after every load and save.
    void ShowData() override;
    void SetEditingEnabled(bool enabled) override;
    void BaseNamesChanged(bool withStatus) override;
    void SelectRecord(int record) override { SelectListRow(*list_, record); }
    QString RecordName() const override { return CurrentRowText(*list_); }
    void CraftListChanged() override { FillSoldierCraftChoice(); }
    // A transfer made, ended or revived elsewhere changes what "Im Transfer" shows.
    void TransfersChanged() override { BaseNamesChanged(false); }

    // The craft box: item 0 is "no craft"; the craft tab's list joins it later.
    void FillSoldierCraftChoice();
    // Tests roll their own dice.
    void SetRandomSource(RandomSource random) { state_.random = std::move(random); }

    void ShowSoldier(bool toolsOpen);
    void DrawSoldierBars(bool live);
    void SelectSoldierCraft();

    void SViewChange();
    void SOkClick();
    void SRestoreClick();
    void SDelClick();
    void SAddClick();
    void SAdd2Click();
    void SSonderClick();
    void RBMClick();
    void SoldatChange();

  protected:
    // The canvas grew or shrank: the list takes the height, the counters and buttons stay below it.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct ValueRow {
        int initial;
        int gain;  // -1 for the psionic rows, which have none
        QLineEdit* initialEdit = nullptr;
        QLineEdit* gainEdit = nullptr;
        QLabel* c = nullptr;
        QLabel* d = nullptr;
        QLabel* e = nullptr;
        QLabel* f = nullptr;
    };

    void BuildList(QWidget& sheet);
    void BuildPanel(QWidget& sheet);
    void BuildValueRows();
    void AddSoldierRow(const TSoldatTeil& soldier);
    void RefreshRow(const TSoldatTeil& soldier);
    void FillBaseBox();
    void ShowCounters();
    void AddNewSoldier(bool random);
    void SelectRow(int row);

    SoldierTabState state_;
    std::array<QPixmap, 8> pictures_;
    std::vector<ValueRow> rows_;
    QTreeWidget* list_ = nullptr;
    // What lies below the list on the canvas, each with its place at the design size.
    std::vector<std::pair<QWidget*, int>> belowList_;
    QFrame* panel_ = nullptr;
    // Over the columns of the value rows.
    std::array<QLabel*, 3> headings_{};
    QLabel* alive_ = nullptr;
    QLabel* dead_ = nullptr;
    QLabel* total_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* rank_ = nullptr;
    QComboBox* armour_ = nullptr;
    QComboBox* base_ = nullptr;
    QComboBox* craft_ = nullptr;
    QCheckBox* inTransfer_ = nullptr;
    QLineEdit* kills_ = nullptr;
    QLineEdit* missions_ = nullptr;
    QLineEdit* recovery_ = nullptr;
    QCheckBox* psiTraining_ = nullptr;
    QRadioButton* male_ = nullptr;
    QRadioButton* female_ = nullptr;
    QScrollBar* look_ = nullptr;
    QLabel* picture_ = nullptr;
    QPushButton* delButton_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QPushButton* add2Button_ = nullptr;
    QPushButton* extraButton_ = nullptr;
    QPushButton* restoreButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
    TSoldierToolsPanel* tools_ = nullptr;
    // The craft box's items as LOC.DAT records, item 0 "no craft" (-1).
    std::vector<std::int16_t> craftChoice_{-1};
    // The shown soldier's craft is not among the box's items: "Übernehmen" keeps it unless the
    // user picks one.
    bool craftUnlisted_ = false;
};

}  // namespace vorlan
