#pragma once

#include <QDialog>
#include <QString>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vorlan {

// "Spielstand prüfen": the findings of the open slot, grouped by base and by tab, beside the
// editor window. It stays open while the player edits and is filled anew after every step, so a
// mended finding leaves the list at once. Choosing a finding asks the window to show its record.
class TSaveCheckPanel : public QDialog {
    Q_OBJECT

  public:
    // One finding as listed: the base and tab it is grouped under with their headings, its text
    // and the record it names.
    struct Row {
        int base = 0;
        QString baseHeading;
        int tab = 0;
        QString tabHeading;
        QString text;
        int record = -1;
    };
    // The panel's own words, from the language file.
    struct Words {
        QString title;
        // Above the list: that there are no findings, or how many and how to use them.
        QString summary;
        QString show;
        QString close;
    };

    explicit TSaveCheckPanel(QWidget* parent);

    // Rows come grouped: those of one base together, within it those of one tab together.
    void Fill(const std::vector<Row>& rows, const Words& words);

  signals:
    // The player chose the finding at `record` of tab `tab`.
    void findingChosen(int tab, int record);

  private:
    // Fills the list; returns the finding whose text is `chosen`, if one is.
    QTreeWidgetItem* AddRows(const std::vector<Row>& rows, const QString& chosen);
    void Choose(const QTreeWidgetItem* item);

    QLabel* summary_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QPushButton* show_ = nullptr;
    QPushButton* close_ = nullptr;
};

}  // namespace vorlan
