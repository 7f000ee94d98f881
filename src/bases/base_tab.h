#pragma once

#include <QPixmap>
#include <array>
#include <vector>

#include "bases/base_tab_state.h"
#include "widgets/editor_tab.h"

class QLabel;
class QTreeWidget;
class QListWidget;
class QPushButton;

namespace vorlan {

class TBaseExtraPanel;
class TBaseNamePanel;
class TBaseStoresPanel;
class TBasisMatrix;
class TPictureButton;

// "Stützpunkte": one base at a time, chosen with the eight picture buttons; facilities are painted
// into its 6 x 6 grid with the mouse. The stores, the name and the extra functions open panels
// over the tab.
class TBaseTab : public TEditorTab {
    Q_OBJECT

  public:
    TBaseTab(QWidget& sheet, Session& session, TEditorHost& host);

    std::vector<CaptionRow> Captions() const override;
    std::vector<NameListFill> NameLists() const override;
    // StartBaseTab, after every load and save.
    void ShowData() override;
    void SetEditingEnabled(bool enabled) override;
    // The whole sheet for BASE.DAT.
    std::vector<QWidget*> ControlsWriting(int file) const override;
    // The two base boxes, the shown base's name, the pictures' hints and, with status, the
    // pictures themselves.
    void BaseNamesChanged(bool withStatus) override;
    // The grid's preview of the chosen facility goes with every change of tab.
    void ActiveTabChanged() override { BaseMouseMove(); }
    // The record is a base slot.
    void SelectRecord(int record) override;
    QString RecordName() const override;

    // "ChangeBase".
    void SelectBase(int slot);
    void DrawCell(int cell);
    int CurrentSlot() const { return state_.currentSlot; }

    void BasisTeilClick();
    void BauzeitSChange();
    void BasisMatrixMouseMove(int x, int y);
    void BasisMatrixMouseUp(Qt::MouseButton button, int x, int y);
    // The mouse left the grid.
    void BaseMouseMove();
    void BFertigClick();
    void BRestoreClick();
    void InventarBClick();
    void SNameBClick();
    void BSonderClick();

  protected:
    // The overview and the stores panel follow the sheet's size.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void LoadTiles();
    void FitToSheet();
    void BuildGrid(QWidget& sheet);
    void BuildSide(QWidget& sheet);
    void ShowSlotPicture(int slot);
    void DrawAllCells();
    // The staff and facility counts of the selected base, beside the grid.
    void ShowSummary();
    int SelectedEntry() const;

    QWidget& sheet_;
    BaseTabState state_;
    bool quantitiesReset_ = false;
    int framedSlot_ = -1;

    std::vector<QPixmap> tiles_;
    int tilesGameKind_ = -1;
    std::array<QPixmap, 2> status_;
    std::array<QPixmap, 8> slotPictures_;
    std::array<TPictureButton*, 8> basePics_{};
    std::array<QLabel*, 36> cells_{};
    TBasisMatrix* matrix_ = nullptr;
    QLabel* placePart_ = nullptr;
    QLabel* selPart_ = nullptr;
    QLabel* selPartL_ = nullptr;
    QLabel* nameS1_ = nullptr;
    QLabel* nameS2_ = nullptr;
    QListWidget* facilities_ = nullptr;
    QLabel* summaryL_ = nullptr;
    QTreeWidget* summary_ = nullptr;
    QLineEdit* buildDays_ = nullptr;
    QPushButton* nameButton_ = nullptr;
    QPushButton* storesButton_ = nullptr;
    QPushButton* finishButton_ = nullptr;
    QPushButton* extraButton_ = nullptr;
    QPushButton* restoreButton_ = nullptr;
    TBaseStoresPanel* storesPanel_ = nullptr;
    TBaseNamePanel* namePanel_ = nullptr;
    TBaseExtraPanel* extraPanel_ = nullptr;
};

}  // namespace vorlan
