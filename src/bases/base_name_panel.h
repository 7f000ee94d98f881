/*
 * Declares the rename panel; it holds a reference to the tab's BaseTabState, so that state must
 * outlive the panel, plus raw pointers to child widgets its constructor creates.
 */
#pragma once

#include "widgets/sub_panel.h"

class QLabel;
class QLineEdit;

namespace vorlan {

struct BaseTabState;

// "Stützpunkname ändern" (BNCpanel): renames the shown base.
class TBaseNamePanel : public TSubPanel {
    Q_OBJECT

  public:
    TBaseNamePanel(QWidget* parent, TEditorHost& host, BaseTabState& state);

    std::vector<CaptionRow> Captions() const override;

    // "Stützpunktname".
    void Open();
    void BNCdoClick();
    void BNCokClick();
    void BNCcancelClick();

  private:
    BaseTabState& state_;
    QLabel* originalName_ = nullptr;
    QLabel* currentName_ = nullptr;
    QLineEdit* newName_ = nullptr;
};

}  // namespace vorlan
