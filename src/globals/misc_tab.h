#pragma once

#include "widgets/editor_tab.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vorlan {

class Session;

// "Verschiedenes": the save's name, the cash and the game's date and time.
class TMiscTab : public TEditorTab {
    Q_OBJECT

  public:
    TMiscTab(QWidget& sheet, Session& session, TEditorHost& host);

    std::vector<CaptionRow> Captions() const override;
    std::vector<NameListFill> NameLists() const override;
    // Both columns and the inputs, after a load or save.
    void ShowData() override;
    // The current column.
    void GlobalValuesChanged() override;
    std::vector<QWidget*> ControlsWriting(int file) const override;

    void NOkClick();
    void NRestoreClick();
    void VOkClick();
    void VRestoreClick();
    void ZOkClick();
    void ZRestoreClick();
    // Day, month or year changed by the user: the weekday list follows.
    void DateEdited();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* BuildNameBox();
    QWidget* BuildMoneyBox();
    QWidget* BuildTimeBox();

    Session& session_;
    QWidget* nameBox_ = nullptr;
    QWidget* moneyBox_ = nullptr;
    QLabel* oNameV_ = nullptr;
    QLabel* aNameV_ = nullptr;
    QLineEdit* nNameV_ = nullptr;
    QLabel* oGeldV_ = nullptr;
    QLabel* aGeldV_ = nullptr;
    QLineEdit* nGeldV_ = nullptr;
    QLabel* oDatumV_ = nullptr;
    QLabel* oZeitV_ = nullptr;
    QLabel* aDatumV_ = nullptr;
    QLabel* aZeitV_ = nullptr;
    QComboBox* nDatumV1_ = nullptr;
    QLineEdit* nDatumV2_ = nullptr;
    QComboBox* nDatumV3_ = nullptr;
    QLineEdit* nDatumV4_ = nullptr;
    QLineEdit* nZeitV1_ = nullptr;
    QLineEdit* nZeitV2_ = nullptr;
    QLineEdit* nZeitV3_ = nullptr;
    QPushButton* zOk_ = nullptr;
};

}  // namespace vorlan
