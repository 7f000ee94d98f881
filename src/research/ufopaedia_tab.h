#pragma once

#include <array>
#include <vector>

#include "research/ufopaedia.h"
#include "widgets/editor_tab.h"

class QPushButton;

namespace vorlan {

class Session;
class TUfopaediaPanel;

// "UFOpädie": one button per category; each opens the panel with the category's entries.
class TUfopaediaTab : public TEditorTab {
    Q_OBJECT

  public:
    TUfopaediaTab(QWidget& sheet, Session& session, TEditorHost& host);

    std::vector<CaptionRow> Captions() const override;
    void SetEditingEnabled(bool enabled) override;

    // Ufopadie_tree1Click .. Ufopadie_tree9Click.
    void ShowUfopaediaCategory(int category);

  private:
    std::array<QPushButton*, kUfopaediaCategories> buttons_{};
    TUfopaediaPanel* panel_ = nullptr;
};

}  // namespace vorlan
