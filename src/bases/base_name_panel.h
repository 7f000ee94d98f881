#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;

namespace vorlan {

struct BaseTabState;

// "Stützpunkname ändern" (BNCpanel): renames the shown base.
class TBaseNamePanel : public QFrame {
    Q_OBJECT

  public:
    TBaseNamePanel(QWidget* parent, BaseTabState& state);

    // "Stützpunktname".
    void Open();
    void BNCdoClick();
    void BNCokClick();
    void BNCcancelClick();

  signals:
    // The shown base has a new name.
    void nameChanged();

  private:
    BaseTabState& state_;
    QLabel* originalName_ = nullptr;
    QLabel* currentName_ = nullptr;
    QLineEdit* newName_ = nullptr;
};

}  // namespace vorlan
