/*
 * Puts the names of each fill into the window's control that has that object name. The texts come
 * from NameListItems and are turned into QString. The control's widget class then decides how they
 * land. A hint takes only the first text, while the other kinds clear the control and add every
 * text.
 */
#include "text/name_list_fill.h"

#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>

#include "text/qt_text.h"

namespace vorlan {
namespace {

void Fill(QObject* control, NameListKind kind, const std::vector<std::string>& items) {
    if (kind == NameListKind::Hint) {
        // An empty item list leaves the existing tool tip in place.
        if (auto* widget = qobject_cast<QWidget*>(control); widget != nullptr && !items.empty()) {
            widget->setToolTip(ToQString(items.front()));
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->clear();
        for (const std::string& item : items) combo->addItem(ToQString(item));
        // Index -1 leaves the selection list with nothing chosen after the refill.
        combo->setCurrentIndex(-1);
    } else if (auto* list = qobject_cast<QListWidget*>(control)) {
        list->clear();
        for (const std::string& item : items) list->addItem(ToQString(item));
    } else if (auto* view = qobject_cast<QTreeWidget*>(control)) {
        view->clear();
        for (const std::string& item : items) {
            // Built with the view as parent, the row goes in as a top-level item owned by the
            // view, and its second column stays empty.
            new QTreeWidgetItem(view, QStringList{ToQString(item), QString()});
        }
    }
}

}  // namespace

void FillNameLists(QWidget& window, std::span<const NameListFill> fills, const NameTables& tables,
                   int gameKind) {
    for (const NameListFill& fill : fills) {
        // findChild searches all descendants of the window. A control of any class other than
        // those Fill knows is found but left untouched.
        QObject* control = window.findChild<QObject*>(QString::fromStdString(fill.control));
        if (control != nullptr) Fill(control, fill.kind, NameListItems(fill, tables, gameKind));
    }
}

}  // namespace vorlan
