#pragma once

#include <QObject>
#include <QString>
#include <vector>

#include "text/caption_table.h"
#include "text/name_list.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace vorlan {

class TEditorHost;
class TSubPanel;

// What every tab of the editor window offers the window: the rows of its controls for the caption
// table and the name lists, the refresh after a load or save, and what it shows of the notices the
// window passes on from the other tabs. A new tab derives from this, builds its controls into its
// sheet, tells the window through the host what it changed, and is added to the window's tabs.
class TEditorTab : public QObject {
    Q_OBJECT

  public:
    TEditorTab(QWidget& sheet, TEditorHost& host);

    virtual std::vector<CaptionRow> Captions() const { return {}; }
    virtual std::vector<NameListFill> NameLists() const { return {}; }
    // The tab's rows together with those of its panels.
    std::vector<CaptionRow> AllCaptions() const;
    std::vector<NameListFill> AllNameLists() const;

    // Fills the tab from the session; the window calls it after every load and save.
    virtual void ShowData() {}
    // The controls of this tab that a sub-panel's lock disables.
    virtual void SetEditingEnabled(bool /*enabled*/) {}
    // The controls (or panels) whose edits a save writes into the game file `file`
    // (GameFileIndex): view-only while the file, or one its writing depends on, is missing or
    // too short.
    virtual std::vector<QWidget*> ControlsWriting(int /*file*/) const { return {}; }
    // The notices of TEditorHost, passed on to every tab.
    virtual void BaseNamesChanged(bool /*withStatus*/) {}
    virtual void TransfersChanged() {}
    virtual void CraftListChanged() {}
    virtual void GlobalValuesChanged() {}
    // The page control changed its active tab.
    virtual void ActiveTabChanged() {}
    // Selects the record `record` of the tab's list and shows it, as a click on its row would; a
    // record the tab does not list changes nothing. What the number counts is the tab's own:
    // the soldier's or alien's record, the craft's or transfer's row, the base slot, the topic.
    virtual void SelectRecord(int /*record*/) {}
    // The record the tab's fields show, named as its list names it (a soldier's name, a base's),
    // so that a question about those fields can say whose they are; empty on a tab of no records.
    virtual QString RecordName() const { return {}; }

  protected:
    // The sheet the tab is built into.
    QWidget& Sheet() const;
    // A panel over this tab, whose captions and name lists go with the tab's.
    void AddPanel(const TSubPanel& panel) { panels_.push_back(&panel); }

    TEditorHost& host_;

  private:
    std::vector<const TSubPanel*> panels_;
};

// Controls as the tabs make them: each carries its designer name as its object name. They get
// their parent when a layout takes them.
QLabel* MakeLabel(const QString& name, const QString& text);
// A blue label that shows a value.
QLabel* MakeValue(const QString& name);
QLineEdit* MakeEdit(const QString& name, int maxLength);
QPushButton* MakeButton(const QString& name, const QString& text);
// A drop-down list the user can only choose from.
QComboBox* MakeList(const QString& name);
// A panel's bold heading.
QLabel* MakeHeading(const QString& name, const QString& text);
// Item names with their quantities ("Inventar", "Menge"), as the stores panels list them.
QTreeWidget* MakeQuantityList(const QString& name, QWidget* parent);
// What a stores panel shows of its selected row: the item's name, wrapped.
QLabel* MakeSelectedRowLabel(const QString& name);
// Makes row `row` of the list current and scrolls it into view; a row the list lacks changes
// nothing.
void SelectListRow(QTreeWidget& list, int row);
// The text of the list's current row in `column`; empty when no row is current.
QString CurrentRowText(const QTreeWidget& list, int column = 0);

}  // namespace vorlan
