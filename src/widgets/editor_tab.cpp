/*
 * Gathers a tab's caption rows and name lists together with those of the panels registered over
 * it, and provides the helpers that build the tabs' controls, each carrying its designer name as
 * object name, plus two helpers for the current row of a tree list. A tab is a QObject child of
 * its sheet, so Qt deletes it with the sheet and Sheet() finds the sheet again as its parent.
 */
#include "widgets/editor_tab.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "widgets/sub_panel.h"

namespace vorlan {

// The sheet becomes the QObject parent, which both owns the tab and is what Sheet() reads back.
TEditorTab::TEditorTab(QWidget& sheet, TEditorHost& host) : QObject(&sheet), host_(host) {}

QWidget& TEditorTab::Sheet() const {
    // The cast holds only while the parent is still the sheet the constructor was given.
    return *static_cast<QWidget*>(parent());
}

std::vector<CaptionRow> TEditorTab::AllCaptions() const {
    // The tab's own rows come first, then each panel's in the order AddPanel registered them.
    std::vector<CaptionRow> rows = Captions();
    for (const TSubPanel* panel : panels_) {
        const std::vector<CaptionRow> own = panel->Captions();
        rows.insert(rows.end(), own.begin(), own.end());
    }
    return rows;
}

std::vector<NameListFill> TEditorTab::AllNameLists() const {
    std::vector<NameListFill> fills = NameLists();
    for (const TSubPanel* panel : panels_) {
        // The panel's list is a local copy, so its entries are moved into the result rather than
        // copied.
        std::vector<NameListFill> own = panel->NameLists();
        std::move(own.begin(), own.end(), std::back_inserter(fills));
    }
    return fills;
}

QLabel* MakeLabel(const QString& name, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    return label;
}

QLabel* MakeValue(const QString& name) {
    QLabel* label = MakeLabel(name, QString());
    // Values are the player's texts: a save name such as "<b>Nord" is never taken as markup.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet("color: blue");
    // The player can select and copy a value, but the label offers no editing.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLineEdit* MakeEdit(const QString& name, int maxLength) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    return edit;
}

QPushButton* MakeButton(const QString& name, const QString& text) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    return button;
}

QComboBox* MakeList(const QString& name) {
    auto* list = new QComboBox;
    list->setObjectName(name);
    list->setEditable(false);
    // The names arrive from the language file after the window is built.
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

QLabel* MakeHeading(const QString& name, const QString& text) {
    QLabel* label = MakeLabel(name, text);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QTreeWidget* MakeQuantityList(const QString& name, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setColumnCount(2);
    list->setHeaderLabels({"Inventar", "Menge"});
    list->setRootIsDecorated(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The names take the room the panel gives the list; the quantities keep theirs.
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    return list;
}

QLabel* MakeSelectedRowLabel(const QString& name) {
    QLabel* label = MakeLabel(name, QString());
    label->setWordWrap(true);
    label->setMinimumHeight(44);
    // Top alignment keeps a short name at the top of the label's minimum height.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QString CurrentRowText(const QTreeWidget& list, int column) {
    const QTreeWidgetItem* item = list.currentItem();
    // With no current row the result is an empty string, not a crash on a null item.
    return item != nullptr ? item->text(column) : QString();
}

void SelectListRow(QTreeWidget& list, int row) {
    QTreeWidgetItem* item = list.topLevelItem(row);
    // topLevelItem gives null for a row out of range, a negative one included, so SelectRecord(-1)
    // leaves the selection as it was.
    if (item == nullptr) return;
    list.setCurrentItem(item);
    // Scrolling after making the row current brings a row far down the list into view.
    list.scrollToItem(item);
}

}  // namespace vorlan
