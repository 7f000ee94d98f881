#pragma once

#include "widgets/sub_panel.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace vorlan {

struct BaseTabState;

// "Extrafunktionen" (BInvSonder): copies the shown base's layout to another base, saves the whole
// base to a file of the editor's own and loads such a file into the base.
class TBaseExtraPanel : public TSubPanel {
    Q_OBJECT

  public:
    TBaseExtraPanel(QWidget* parent, TEditorHost& host, BaseTabState& state);

    std::vector<CaptionRow> Captions() const override;

    // "Extrafunktionen" opens the panel and closes it again.
    void Toggle();

    void BSonderB1Click();
    void FileSelSClick();
    void BSonderB2Click();
    void FileSelLClick();
    void BSonderB3Click();

  signals:
    // A base file changed the shown base.
    void baseLoaded();

  private:
    BaseTabState& state_;
    QComboBox* target_ = nullptr;
    QLineEdit* saveName_ = nullptr;
    QLineEdit* loadName_ = nullptr;
    QCheckBox* takeName_ = nullptr;
    QCheckBox* takeStores_ = nullptr;
    QCheckBox* takeLayout_ = nullptr;
};

}  // namespace vorlan
