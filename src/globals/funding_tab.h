#pragma once

#include <array>

#include "model/spiel_daten.h"
#include "widgets/editor_tab.h"

class QComboBox;
class QLineEdit;
class QWidget;

namespace vorlan {

class Session;

// "Zuschußgelder": each country's funding for one chosen month and the side it is on.
class TFundingTab : public TEditorTab {
    Q_OBJECT

  public:
    TFundingTab(QWidget& sheet, Session& session, TEditorHost& host);

    std::vector<CaptionRow> Captions() const override;
    std::vector<NameListFill> NameLists() const override;
    // ShowFunding: the pacts, and the game's month chosen and shown.
    void ShowData() override;

    void ShowFundingMonth(int month);
    void GCBMonatChange();
    void GOkClick();
    void GRestoreClick();

  private:
    void ShowPacts();

    Session& session_;
    std::array<QLineEdit*, kCountries> edits_{};
    std::array<QComboBox*, kCountries> pacts_{};
    QComboBox* month_ = nullptr;
};

}  // namespace vorlan
