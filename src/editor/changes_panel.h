#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vorlan {

// "Änderungen ansehen": the values that differ between two states of the slot, grouped by tab and
// record, each with its value before and after. Beside the editor window it follows every step,
// undo and redo; choosing a row asks the window to show its record. Opened for a question (before
// a save, beside the changed-on-disk question) it is modal and answers with its buttons.
class TChangesPanel : public QDialog {
    Q_OBJECT

  public:
    // One changed value; rows of one section, tab and record come together. A section heading
    // (what the game changed, what the player changed) groups the tabs when given.
    struct Row {
        QString section;
        int tab = 0;
        QString tabHeading;
        int record = -1;
        QString recordHeading;
        QString field;
        QString before;
        QString after;
    };
    // The panel's own words, from the language file.
    struct Words {
        QString title;
        QString summary;
        std::array<QString, 3> columns;
        // The buttons: showing the chosen record (or, for a question, going on) and closing.
        QString accept;
        QString close;
    };
    // Beside the window, the first button shows the chosen row's record; for a question it
    // accepts the dialog.
    enum class Use { Beside, Question };

    explicit TChangesPanel(QWidget* parent, Use use = Use::Beside);

    void Fill(const std::vector<Row>& rows, const Words& words);

  signals:
    // The player chose the change of record `record` on tab `tab`.
    void recordChosen(int tab, int record);

  private:
    void Choose(const QTreeWidgetItem* item);

    Use use_;
    QLabel* summary_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QPushButton* accept_ = nullptr;
    QPushButton* close_ = nullptr;
};

}  // namespace vorlan
