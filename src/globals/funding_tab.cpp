/*
 * Lays out the funding sheet: for each country a name label, an amount edit, a dollar label, a
 * pact label and a pact list, split into two halves side by side, with the month list and the
 * Originalwerte and Übernehmen buttons below. ShowData fills pacts and month from
 * session.CurrentData; choosing another month refills only the amount edits, dropping typing not
 * yet accepted. The buttons pass the widgets' state to GOk or GRestore, redisplay the result and
 * report the step to the host.
 */
#include "globals/funding_tab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <string_view>

#include "globals/funding.h"
#include "session/session.h"
#include "session/step_names.h"
#include "text/qt_text.h"
#include "widgets/editor_host.h"
#include "widgets/input_field.h"
#include "widgets/view_only.h"

namespace vorlan {
namespace {

// The designer names of each country row's labels, in record order of DIPLOM.DAT.
struct CountryRow {
    // country is the shown name; the other three are the names the labels are created with and
    // that Captions keys its rows by.
    std::string_view country;
    std::string_view countryName;
    std::string_view dollar;
    std::string_view pact;
};
// Index c is both the country of GOk's rows and record c of DIPLOM.DAT, and c + 1 numbers the
// widget names, so the order must follow the file.
constexpr std::array<CountryRow, kCountries> kRows = {{
    {"USA", "Label56", "Label98", "Label97"},
    {"Russland", "Label74", "Label102", "Label99"},
    {"Großbritanien", "Label76", "Label104", "Label105"},
    {"Frankreich", "Label77", "Label103", "Label106"},
    {"Deutschland", "Label81", "Label112", "Label114"},
    {"Italien", "Label83", "Label111", "Label113"},
    {"Spanien", "Label80", "Label108", "Label109"},
    {"China", "Label78", "Label107", "Label110"},
    {"Japan", "Label95", "Label115", "Label123"},
    {"Indien", "Label91", "Label116", "Label124"},
    {"Brasilien", "Label90", "Label117", "Label125"},
    {"Australien", "Label89", "Label118", "Label126"},
    {"Nigeria", "Label88", "Label119", "Label127"},
    {"Südafrika", "Label87", "Label120", "Label128"},
    {"Ägypten", "Label86", "Label121", "Label129"},
    {"Kanada", "Label84", "Label122", "Label130"},
}};
// ResTable: the game counts in thousands of dollars.
constexpr int kThousandsNote = 55;
constexpr int kRowsPerColumn = kCountries / 2;
// Each half fills five columns; the sixth, column 5, stays empty and becomes the gap between the
// halves.
constexpr int kColumnsPerRow = 6;

// A string_view need not end in a zero byte, so its length is passed along.
QString Name(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

TFundingTab::TFundingTab(QWidget& sheet, Session& session, TEditorHost& host)
    : TEditorTab(sheet, host), session_(session) {
    auto* column = new QVBoxLayout(&sheet);
    auto* grid = new QGridLayout;
    for (int c = 0; c < kCountries; ++c) {
        const CountryRow& row = kRows[static_cast<std::size_t>(c)];
        const QString number = QString::number(c + 1);
        QLineEdit* edit = MakeEdit("GE" + number, 10);
        QComboBox* pact = MakeList("GCB" + number);
        edits_[static_cast<std::size_t>(c)] = edit;
        pacts_[static_cast<std::size_t>(c)] = pact;
        const int line = c % kRowsPerColumn;
        const int first = (c / kRowsPerColumn) * kColumnsPerRow;
        QLabel* country = MakeLabel(Name(row.countryName), Name(row.country));
        // The longest name ("Großbritannien") would touch its field with the grid's spacing alone.
        country->setContentsMargins(0, 0, 6, 0);
        grid->addWidget(country, line, first);
        grid->addWidget(edit, line, first + 1);
        grid->addWidget(MakeLabel(Name(row.dollar), "Dollar"), line, first + 2);
        grid->addWidget(MakeLabel(Name(row.pact), "Hat einen Vertrag mit"), line, first + 3);
        grid->addWidget(pact, line, first + 4);
        // The edit takes dollars, 0 to 32,767,000, the stored thousands times 1000.
        SetNumberField(*edit, 0, kMostFunding * 1000, kThousandsNote);
        // A narrow window scrolls the sheet rather than cutting an amount or a choice: each field
        // keeps room for the largest amount, each list for its longest entry.
        const QString largest = QString::number(kMostFunding * 1000);
        // Room for one digit more than the largest amount, plus both frame edges and 8 pixels.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(largest + "0") +
                              2 * edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8);
        pact->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    // A gap keeps the two halves apart.
    grid->setColumnMinimumWidth(kColumnsPerRow - 1, 16);
    column->addLayout(grid);
    column->addStretch(1);

    auto* bottom = new QHBoxLayout;
    month_ = MakeList("GCBMonat");
    // Which month is shown, not a value of the save.
    MarkViewOnly(*month_);
    month_->setMaxVisibleItems(12);
    QPushButton* restore = MakeButton("GRestore", "Originalwerte");
    QPushButton* accept = MakeButton("GOk", "Übernehmen");
    bottom->addWidget(MakeLabel("Label96", "Aktueller Monat"));
    bottom->addWidget(month_);
    bottom->addStretch(1);
    bottom->addWidget(restore);
    bottom->addWidget(accept);
    column->addLayout(bottom);

    // Only the month list reacts to a change; the amount edits and pact lists take effect through
    // Übernehmen.
    connect(month_, &QComboBox::currentIndexChanged, this, &TFundingTab::GCBMonatChange);
    connect(restore, &QPushButton::clicked, this, &TFundingTab::GRestoreClick);
    connect(accept, &QPushButton::clicked, this, &TFundingTab::GOkClick);
    for (QLineEdit* edit : edits_) TakeOverWith(*accept, {edit});
    for (QComboBox* pact : pacts_) TakeOverWith(*accept, {pact});
}

std::vector<CaptionRow> TFundingTab::Captions() const {
    // All dollar labels share caption 150 and all pact labels 151; country names take 152 + c, up
    // to 167 with 16 countries, just below the month label's 168.
    std::vector<CaptionRow> rows = {{148, "GRestore"}, {149, "GOk"}};
    for (const CountryRow& row : kRows) {
        rows.push_back({150, row.dollar});
        rows.push_back({151, row.pact});
    }
    for (int c = 0; c < kCountries; ++c) {
        rows.push_back({152 + c, kRows[static_cast<std::size_t>(c)].countryName});
    }
    rows.push_back({168, "Label96"});
    return rows;
}

std::vector<NameListFill> TFundingTab::NameLists() const {
    std::vector<NameListFill> fills = {
        {"GCBMonat", NameListKind::Items, {{NameTable::Data, 0, 12}}}};
    for (int c = 1; c <= kCountries; ++c) {
        // The item order must follow PactItem: index 0 is X-Com, index 1 the aliens.
        fills.push_back({"GCB" + std::to_string(c),
                         NameListKind::Items,
                         {{NameTable::Data, 441, 1, 20, 0, "der X-Com"},
                          {NameTable::Data, 442, 1, 20, 0, "den Aliens"}}});
    }
    return fills;
}

void TFundingTab::ShowPacts() {
    for (int c = 0; c < kCountries; ++c) {
        pacts_[static_cast<std::size_t>(c)]->setCurrentIndex(
            PactItem(session_.CurrentData.Pact[static_cast<std::size_t>(c)]));
    }
}

void TFundingTab::ShowData() {
    ShowPacts();
    const int month = session_.CurrentData.Month;
    {
        // Blocked so that setting the index does not call GCBMonatChange; the call below then
        // shows the month once, also when the index did not change.
        const QSignalBlocker quiet(month_);
        // A month outside the list gives -1, and FundingText then leaves every edit empty.
        month_->setCurrentIndex(month >= 0 && month < month_->count() ? month : -1);
    }
    ShowFundingMonth(month_->currentIndex());
}

void TFundingTab::ShowFundingMonth(int month) {
    for (int c = 0; c < kCountries; ++c) {
        edits_[static_cast<std::size_t>(c)]->setText(
            ToQString(FundingText(session_.CurrentData, c, month)));
    }
}

void TFundingTab::GCBMonatChange() {
    ShowFundingMonth(month_->currentIndex());
}

void TFundingTab::GOkClick() {
    FundingInput rows;
    for (std::size_t c = 0; c < rows.size(); ++c) {
        rows[c].text = FromQString(edits_[c]->text());
        // An unselected list gives -1, which GOk leaves as it was.
        rows[c].pactItem = pacts_[c]->currentIndex();
    }
    const int month = month_->currentIndex();
    // With month -1 GOk takes only the pacts.
    GOk(session_, month, rows);
    // The redisplay shows what was stored: a typed 1234567 comes back as 1234000.
    ShowFundingMonth(month);
    host_.StepMade(kResStepFunding);
}

void TFundingTab::GRestoreClick() {
    const int month = month_->currentIndex();
    GRestore(session_, month);
    // GRestore resets every pact, so the lists are refreshed as well as the month's amounts.
    ShowPacts();
    ShowFundingMonth(month);
    host_.StepMade(kResStepFundingRestored);
}

}  // namespace vorlan
