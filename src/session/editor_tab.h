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

namespace vorlan {

// What every tab of the editor window offers the window: the rows of its controls for the caption
// table and the name lists, the refresh after a load or save, and its share of the editor lock.
// A new tab derives from this, builds its controls into its sheet and is added to the window's
// list of tabs.
class TEditorTab : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    virtual std::vector<CaptionRow> Captions() const { return {}; }
    virtual std::vector<NameListFill> NameLists() const { return {}; }
    // Fills the tab from the session; the window calls it after every load and save.
    virtual void ShowData() {}
    // The controls of this tab that a sub-panel's lock disables.
    virtual void SetEditingEnabled(bool /*enabled*/) {}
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

}  // namespace vorlan
