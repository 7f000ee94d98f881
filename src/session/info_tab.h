#pragma once

#include <array>

#include "session/editor_tab.h"

class QLabel;
class QWidget;

namespace vorlan {

class Session;

// "Information": the save's global values as loaded or saved beside the values being edited.
class TInfoTab : public TEditorTab {
    Q_OBJECT

  public:
    TInfoTab(QWidget& sheet, Session& session);

    std::vector<CaptionRow> Captions() const override;
    // The global-value half of ShowGlobalValues.
    void ShowData() override;
    // Names the open slot.
    void ShowSlot(int slot);

  private:
    Session& session_;
    QLabel* select_ = nullptr;
    QLabel* oName_ = nullptr;
    QLabel* aName_ = nullptr;
    QLabel* oGeld_ = nullptr;
    QLabel* aGeld_ = nullptr;
    QLabel* oZeit_ = nullptr;
    QLabel* aZeit_ = nullptr;
    QLabel* oDatum_ = nullptr;
    QLabel* aDatum_ = nullptr;
};

}  // namespace vorlan
