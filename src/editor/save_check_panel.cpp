/*
 * Lists the findings of the slot as a one-column tree, base headings over tab headings over
 * findings. Fill rebuilds it after each step through AddRows, keeping the chosen finding by its
 * text and keeping the scroll position. Findings carry tab and record in item data, which headings
 * lack, and a chosen finding, by activation or the show button, becomes findingChosen.
 */
#include "editor/save_check_panel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vorlan {

namespace {

// Where a finding's row keeps the tab and the record it names; group rows hold no tab.
constexpr int kTabRole = Qt::UserRole;
constexpr int kRecordRole = Qt::UserRole + 1;
constexpr QSize kPanelSize(760, 380);

}  // namespace

TSaveCheckPanel::TSaveCheckPanel(QWidget* parent) : QDialog(parent) {
    setObjectName("SaveCheck");
    resize(kPanelSize);
    summary_ = new QLabel;
    summary_->setObjectName("SaveCheckSummary");
    summary_->setWordWrap(true);
    tree_ = new QTreeWidget;
    tree_->setObjectName("SaveCheckList");
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    // A finding is one sentence, shown whole: a list narrower than the longest scrolls sideways.
    tree_->setTextElideMode(Qt::ElideNone);
    // No stretch and sizing to contents make the column as wide as the longest finding, so the
    // list scrolls sideways rather than cut it.
    tree_->header()->setStretchLastSection(false);
    tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    show_ = new QPushButton;
    show_->setObjectName("SaveCheckShow");
    close_ = new QPushButton;
    close_->setObjectName("SaveCheckClose");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(show_);
    buttons->addWidget(close_);
    auto* column = new QVBoxLayout(this);
    column->addWidget(summary_);
    column->addWidget(tree_, 1);
    column->addLayout(buttons);

    connect(tree_, &QTreeWidget::itemActivated, this,
            [this](const QTreeWidgetItem* item) { Choose(item); });
    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](const QTreeWidgetItem* item) {
        // Only a finding can be shown; a heading or no row disables the button.
        show_->setEnabled(item != nullptr && item->data(0, kTabRole).isValid());
    });
    connect(show_, &QPushButton::clicked, this, [this] { Choose(tree_->currentItem()); });
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
}

void TSaveCheckPanel::Fill(const std::vector<Row>& rows, const Words& words) {
    setWindowTitle(words.title);
    show_->setText(words.show);
    close_->setText(words.close);
    summary_->setText(words.summary);
    // The list is filled anew after every step, also one a cancelled panel took back: the
    // finding the player chose stays chosen, and the list where he scrolled it.
    const QTreeWidgetItem* current = tree_->currentItem();
    // Only a finding's text is kept; a heading chosen before is not chosen again.
    const QString chosen =
        current != nullptr && current->data(0, kTabRole).isValid() ? current->text(0) : QString();
    // Read before AddRows clears the tree.
    const int scrolled = tree_->verticalScrollBar()->value();
    QTreeWidgetItem* again = AddRows(rows, chosen);
    tree_->setVisible(!rows.empty());
    tree_->expandAll();
    if (again != nullptr) {
        // Blocked, so the currentItemChanged handler does not run; the show button is set by hand
        // below instead, enabled only when a finding was chosen again.
        const QSignalBlocker quiet(tree_);
        tree_->setCurrentItem(again);
    }
    // Restored after the rows are added and expanded.
    tree_->verticalScrollBar()->setValue(scrolled);
    show_->setEnabled(again != nullptr);
}

QTreeWidgetItem* TSaveCheckPanel::AddRows(const std::vector<Row>& rows, const QString& chosen) {
    tree_->clear();
    QTreeWidgetItem* found = nullptr;
    QTreeWidgetItem* base = nullptr;
    QTreeWidgetItem* tab = nullptr;
    const Row* previous = nullptr;
    for (const Row& row : rows) {
        // Two bases of one name are still two groups.
        if (previous == nullptr || previous->base != row.base) {
            base = new QTreeWidgetItem(tree_, {row.baseHeading});
            tab = nullptr;
        }
        // A new base always starts a new tab group, even with the same tab number; previous is
        // read only once tab is set, so the first row never reads it.
        if (tab == nullptr || previous->tab != row.tab)
            tab = new QTreeWidgetItem(base, {row.tabHeading});
        previous = &row;
        auto* finding = new QTreeWidgetItem(tab, {row.text});
        finding->setData(0, kTabRole, row.tab);
        finding->setData(0, kRecordRole, row.record);
        finding->setToolTip(0, row.text);
        // The first finding with the chosen text wins: of two findings with one text only the
        // first is chosen again, and an empty text matches none.
        if (found == nullptr && !chosen.isEmpty() && row.text == chosen) found = finding;
    }
    return found;
}

void TSaveCheckPanel::Choose(const QTreeWidgetItem* item) {
    if (item == nullptr || !item->data(0, kTabRole).isValid()) return;
    emit findingChosen(item->data(0, kTabRole).toInt(), item->data(0, kRecordRole).toInt());
}

}  // namespace vorlan
