#pragma once

#include <array>
#include <string>

#include "widgets/editor_tab.h"

class QLabel;
class QWidget;

namespace vorlan {

class Session;

// "Information": the save's global values as loaded or saved beside the values being edited.
class TInfoTab : public TEditorTab {
    Q_OBJECT

  public:
    TInfoTab(QWidget& sheet, Session& session, TEditorHost& host);

    std::vector<CaptionRow> Captions() const override;
    // The open slot and the global values, after a load or save.
    void ShowData() override;
    // The current column of the values Verschiedenes changed.
    void GlobalValuesChanged() override;
    // The base-name labels: the current column always; with status also the original column (the
    // refresh with status follows a load or save, when both columns agree), both coloured by
    // whether the base exists.
    void BaseNamesChanged(bool withStatus) override;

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
    std::array<QLabel*, 8> oBase_{};
    std::array<QLabel*, 8> aBase_{};
};

}  // namespace vorlan
