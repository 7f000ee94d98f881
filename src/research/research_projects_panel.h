#pragma once

#include <QPixmap>
#include <array>
#include <vector>

#include "model/spiel_daten.h"
#include "widgets/sub_panel.h"

class QLineEdit;
class QTreeWidget;

namespace vorlan {

class Session;
class TPictureButton;

// ProjectPanel: the research projects of one base, chosen with the eight base pictures as on the
// bases tab; scientists and days of the selected project are edited below the list.
class TResearchProjectsPanel : public TSubPanel {
    Q_OBJECT

  public:
    TResearchProjectsPanel(QWidget* parent, TEditorHost& host, Session& session);

    std::vector<CaptionRow> Captions() const override;

    // The topic rows, after every load and save; the panel starts again at base slot 0.
    void Fill();
    // ShowProjects: nothing happens for a slot without a base or without PROJECT.DAT. Returns
    // whether the panel shows the slot.
    bool ShowProjects(int slot);
    int ProjectBase() const { return projectBase_; }
    // "Originalwerte" and "Alle Projekte fertigstellen" while the panel is open.
    void RestoreShownBase();
    void CompleteShownBase();
    void Close() { ClosePanel(); }
    // The pictures' status and the hints with the base names.
    void BaseNamesChanged(bool withStatus);

    void ProjectListeChange();
    void ProjOkClick();

  private:
    void ShowRow(int row);
    void ShowSlotPicture(int slot);
    // Every picture as its slot's status, the shown base framed.
    void ShowStatusPictures();

    Session& session_;
    int projectBase_ = 0;
    int projectRow_ = 0;
    int framedSlot_ = -1;
    std::array<QPixmap, 2> status_;
    std::array<QPixmap, kBaseSlots> slotPictures_;
    std::array<TPictureButton*, kBaseSlots> pictures_{};
    QTreeWidget* list_ = nullptr;
    QLineEdit* scientists_ = nullptr;
    QLineEdit* days_ = nullptr;
};

}  // namespace vorlan
