/*
 * Builds the category page with nine buttons and stacks it with the entry panel in the sheet's
 * overlay layout. Each button opens the panel for its own category. The button's current caption
 * becomes the panel's heading.
 */
#include "research/ufopaedia_tab.h"

#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "research/ufopaedia_panel.h"
#include "widgets/view_only.h"

namespace vorlan {

namespace {

constexpr std::array<const char*, kUfopaediaCategories> kButtonNames = {
    "Ufopadie_tree1", "Ufopadie_tree2", "Ufopadie_tree3", "Ufopadie_tree4", "Ufopadie_tree5",
    "Ufopadie_tree6", "Ufopadie_tree7", "Ufopadie_tree8", "Ufopadie_tree9"};
// "&&" makes a button show one ampersand, not an access key.
constexpr std::array<const char*, kUfopaediaCategories> kButtonCaptions = {
    "XCOM - RAUMSCHIFFE && BEWAFFNUNG",
    "SCHWERE WAFFENTRÄGER",
    "WAFFEN UND AUSRÜSTUNG",
    "AUSSERIRDISCHE ARTEFAKTE",
    "STÜTZPUNKT - EINRICHTUNGEN",
    "AUSSERIRDISCHE LEBENSFORMEN",
    "AUSSERIRDISCHENFORSCHUNG",
    "UFO - TEILE",
    "UFOs"};
// Button k takes caption row 202 + k, so the ninth button, "UFOs", gets row 210.
constexpr int kFirstCaption = 202;  // CaptionTable

}  // namespace

TUfopaediaTab::TUfopaediaTab(QWidget& sheet, Session& session, TEditorHost& host)
    : TEditorTab(sheet, host) {
    auto* categories = new QWidget;
    auto* column = new QVBoxLayout(categories);
    for (int k = 0; k < kUfopaediaCategories; ++k) {
        QPushButton* button = MakeButton(kButtonNames[k], QString::fromUtf8(kButtonCaptions[k]));
        button->setMinimumWidth(320);
        column->addWidget(button, 0, Qt::AlignHCenter);
        // k is captured by value, so each button keeps its own category index.
        connect(button, &QPushButton::clicked, this, [this, k] { ShowUfopaediaCategory(k); });
        buttons_[k] = button;
        // A slot that is only viewed still shows its entries.
        MarkViewOnly(*button);
    }
    column->addStretch(1);

    QStackedLayout* stack = PanelOverlayLayout(sheet);
    stack->addWidget(categories);
    panel_ = new TUfopaediaPanel(&sheet, host, session);
    stack->addWidget(panel_);
    AddPanel(*panel_);
}

std::vector<CaptionRow> TUfopaediaTab::Captions() const {
    std::vector<CaptionRow> rows;
    for (int k = 0; k < kUfopaediaCategories; ++k)
        rows.push_back({kFirstCaption + k, kButtonNames[k]});
    return rows;
}

void TUfopaediaTab::SetEditingEnabled(bool enabled) {
    for (QPushButton* button : buttons_) button->setEnabled(enabled);
}

void TUfopaediaTab::ShowUfopaediaCategory(int category) {
    // Passes the button's current text, so the heading follows whatever caption the button
    // carries. The category must lie in 0..8.
    panel_->Open(category, buttons_[static_cast<std::size_t>(category)]->text());
}

}  // namespace vorlan
