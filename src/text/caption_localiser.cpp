#include "text/caption_localiser.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>

#include "text/qt_text.h"

namespace vorlan {
namespace {

QObject* FindControl(QWidget& window, std::string_view name) {
    const QString wanted = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    if (window.objectName() == wanted) return &window;
    return window.findChild<QObject*>(wanted);
}

// The page of a tab sheet: the sheet itself, or the scroll area that holds it as the tab's page.
QWidget* PageOf(QWidget* sheet) {
    QWidget* viewport = sheet->parentWidget();
    auto* area =
        viewport != nullptr ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
    return area != nullptr && area->widget() == sheet ? area : sheet;
}

// A tab sheet's text is its tab's caption in the page control that holds it.
QTabWidget* PageControlOf(QWidget* page) {
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    if (stack == nullptr) return nullptr;
    auto* pages = qobject_cast<QTabWidget*>(stack->parentWidget());
    return (pages != nullptr && pages->indexOf(page) >= 0) ? pages : nullptr;
}

// Reads the text a row addresses and writes the new one back; a control of a kind without text is
// left alone.
template <typename Change>
void ChangeText(QObject* control, int column, Change change) {
    if (auto* list = qobject_cast<QTreeWidget*>(control)) {
        if (column < 0 || column >= list->columnCount()) return;
        QTreeWidgetItem* header = list->headerItem();
        header->setText(column, change(header->text(column)));
    } else if (auto* action = qobject_cast<QAction*>(control)) {
        action->setText(change(action->text()));
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(change(label->text()));
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(change(button->text()));
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(change(group->title()));
    } else if (auto* widget = qobject_cast<QWidget*>(control)) {
        if (QTabWidget* pages = PageControlOf(PageOf(widget))) {
            const int tab = pages->indexOf(PageOf(widget));
            pages->setTabText(tab, change(pages->tabText(tab)));
        } else if (widget->isWindow()) {
            widget->setWindowTitle(change(widget->windowTitle()));
        }
    }
}

}  // namespace

void LocaliseCaptions(QWidget& window, const TText& table, std::span<const CaptionRow> rows) {
    for (const CaptionRow& row : rows) {
        QObject* control = FindControl(window, row.control);
        if (control == nullptr) continue;
        ChangeText(control, row.column, [&](const QString& present) {
            return ToQString(CaptionText(table, row, FromQString(present)));
        });
    }
}

}  // namespace vorlan
