/*
 * Shows changed values as a three-column tree, section, tab and record headings over rows of
 * field, old and new value. Fill rebuilds the tree from rows given grouped; each value row carries
 * its tab and record in item data, which group rows lack, and Choose turns a chosen value row into
 * recordChosen. The Use given at construction decides the buttons: beside the window they show a
 * record or close, for a question they accept or reject the dialog.
 */
#include "editor/changes_panel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vorlan {

namespace {

// Where a value's row keeps the tab and the record it belongs to; group rows hold no tab.
constexpr int kTabRole = Qt::UserRole;
// Group rows get no data, so an invalid kTabRole marks a heading.
constexpr int kRecordRole = Qt::UserRole + 1;
constexpr QSize kPanelSize(760, 420);

QTreeWidgetItem* Group(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& heading) {
    auto* item = parent != nullptr ? new QTreeWidgetItem(parent, {heading})
                                   : new QTreeWidgetItem(tree, {heading});
    // The heading spans all three columns and is bold.
    item->setFirstColumnSpanned(true);
    QFont bold = item->font(0);
    bold.setBold(true);
    item->setFont(0, bold);
    return item;
}

}  // namespace

TChangesPanel::TChangesPanel(QWidget* parent, Use use) : QDialog(parent), use_(use) {
    setObjectName(use == Use::Beside ? "ChangesPanel" : "ChangesQuestion");
    resize(kPanelSize);
    summary_ = new QLabel;
    summary_->setObjectName("ChangesSummary");
    summary_->setWordWrap(true);
    tree_ = new QTreeWidget;
    tree_->setObjectName("ChangesList");
    tree_->setColumnCount(3);
    tree_->setTextElideMode(Qt::ElideNone);
    // The names and the old values as wide as they are; the new values take the rest.
    tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree_->header()->setStretchLastSection(true);
    accept_ = new QPushButton;
    accept_->setObjectName("ChangesAccept");
    close_ = new QPushButton;
    close_->setObjectName("ChangesClose");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(accept_);
    buttons->addWidget(close_);
    auto* column = new QVBoxLayout(this);
    column->addWidget(summary_);
    column->addWidget(tree_, 1);
    column->addLayout(buttons);

    if (use == Use::Beside) {
        connect(tree_, &QTreeWidget::itemActivated, this,
                [this](const QTreeWidgetItem* item) { Choose(item); });
        connect(tree_, &QTreeWidget::currentItemChanged, this, [this](const QTreeWidgetItem* item) {
            // Only a value row can be shown; a heading or no row disables the button.
            accept_->setEnabled(item != nullptr && item->data(0, kTabRole).isValid());
        });
        connect(accept_, &QPushButton::clicked, this, [this] { Choose(tree_->currentItem()); });
        connect(close_, &QPushButton::clicked, this, &QDialog::close);
    } else {
        // As a question, the dialog's result carries the answer: accepted for going on, rejected
        // for closing.
        connect(accept_, &QPushButton::clicked, this, &QDialog::accept);
        connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    }
}

void TChangesPanel::Fill(const std::vector<Row>& rows, const Words& words) {
    setWindowTitle(words.title);
    summary_->setText(words.summary);
    tree_->setHeaderLabels({words.columns[0], words.columns[1], words.columns[2]});
    accept_->setText(words.accept);
    close_->setText(words.close);
    // An empty accept word hides that button.
    accept_->setVisible(!words.accept.isEmpty());
    tree_->clear();
    tree_->setVisible(!rows.empty());
    QTreeWidgetItem* section = nullptr;
    QTreeWidgetItem* tab = nullptr;
    QTreeWidgetItem* record = nullptr;
    const Row* previous = nullptr;
    for (const Row& row : rows) {
        const bool newSection = previous == nullptr || previous->section != row.section;
        if (newSection) {
            section = row.section.isEmpty() ? nullptr : Group(tree_, nullptr, row.section);
            tab = nullptr;
        }
        // On the first row newSection has just set tab to null, so previous is never read before
        // it is set; a new section always starts a new tab group, even for the same tab.
        if (tab == nullptr || previous->tab != row.tab) {
            tab = Group(tree_, section, row.tabHeading);
            record = nullptr;
        }
        // A record group is reused only for the same record number and heading: rows (tab 1,
        // record 3, "X"), (tab 1, record 3, "X"), (tab 2, record -1, "") give tab 1 over X with
        // two values, and tab 2 with one value right under it.
        const bool sameRecord = record != nullptr && previous->record == row.record &&
                                previous->recordHeading == row.recordHeading;
        // Values of the tab's own (the date, the save's name) stand right under the tab.
        if (!sameRecord)
            record = row.recordHeading.isEmpty() ? tab : Group(tree_, tab, row.recordHeading);
        previous = &row;
        auto* value = new QTreeWidgetItem(record, {row.field, row.before, row.after});
        value->setData(0, kTabRole, row.tab);
        value->setData(0, kRecordRole, row.record);
    }
    tree_->expandAll();
    // Clearing left no current row, so nothing can be shown until the player picks a value.
    if (use_ == Use::Beside) accept_->setEnabled(false);
}

void TChangesPanel::Choose(const QTreeWidgetItem* item) {
    if (item == nullptr || !item->data(0, kTabRole).isValid()) return;
    emit recordChosen(item->data(0, kTabRole).toInt(), item->data(0, kRecordRole).toInt());
}

}  // namespace vorlan
