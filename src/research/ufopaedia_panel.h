#pragma once

#include <vector>

#include "research/research_edit.h"
#include "widgets/sub_panel.h"

class QLabel;
class QListWidget;

namespace vorlan {

class Session;

// PadiePanel: the entries of one UFOpaedia category, checked where the player can read them. The
// checks reach the data with "OK"; "Gesamte UFOpädie freischalten" unlocks every entry at once.
class TUfopaediaPanel : public TSubPanel {
    Q_OBJECT

  public:
    TUfopaediaPanel(QWidget* parent, TEditorHost& host, Session& session);

    std::vector<CaptionRow> Captions() const override;

    // ShowUfopaediaCategory; the heading shows the category button's caption.
    void Open(int category, const QString& buttonCaption);

    void PAuswahlClick() { Apply(CheckAction::All); }
    void PAbwahlClick() { Apply(CheckAction::None); }
    void PInvertClick() { Apply(CheckAction::Invert); }
    void PGUfoPClick();
    void POkClick();
    void PCancelClick();
    void PRestoreClick();

  private:
    std::vector<bool> Checks() const;
    void ShowChecks(const std::vector<bool>& checks);
    void Apply(CheckAction action);

    Session& session_;
    QLabel* heading_ = nullptr;
    QListWidget* list_ = nullptr;
};

}  // namespace vorlan
