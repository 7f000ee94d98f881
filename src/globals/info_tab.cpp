/*
 * Shows the save's global values in two columns, the values as loaded or saved beside the values
 * being edited, with eight base-name rows below them. The constructor builds one grid and keeps
 * the value labels in fields. ShowData fills the original column from the session's OriginalData
 * and then calls GlobalValuesChanged for the current column; GlobalValuesChanged also runs alone
 * after an edit. BaseNamesChanged fills the base rows from the current data. Captions pairs
 * numbers with the object names the constructor gives the labels.
 */
#include "globals/info_tab.h"

#include <QGridLayout>
#include <QLabel>
#include <array>

#include "bases/base_list.h"
#include "globals/global_files.h"
#include "session/session.h"
#include "text/qt_text.h"

namespace vorlan {
namespace {

constexpr int kBaseLabels = 8;

QString Text(std::string_view windows1252) {
    return ToQString(windows1252);
}

}  // namespace

TInfoTab::TInfoTab(QWidget& sheet, Session& session, TEditorHost& host)
    : TEditorTab(sheet, host), session_(session) {
    auto* grid = new QGridLayout(&sheet);
    // Row 0 is a header: the open slot's caption, set bold, then one caption over each value
    // column.
    select_ = MakeLabel("Select", "Spielstand Nr. ");
    grid->addWidget(select_, 0, 0);
    QFont bold = select_->font();
    bold.setBold(true);
    select_->setFont(bold);
    grid->addWidget(MakeLabel("Label1", "Original - Werte"), 0, 1);
    grid->addWidget(MakeLabel("Label2", "Aktuelle - Werte"), 0, 2);

    // One row a value: its caption, the original column and the current column.
    const auto addRow = [&](int row, const char* label, const QString& caption, const char* name,
                            QLabel*& original, QLabel*& current) {
        grid->addWidget(MakeLabel(label, caption), row, 0);
        // Object names put O or A before name, so "Geld" gives OGeld and AGeld.
        original = MakeValue(QString("O") + name);
        current = MakeValue(QString("A") + name);
        grid->addWidget(original, row, 1);
        grid->addWidget(current, row, 2);
    };
    addRow(1, "Label3", "Spielstandname", "Name", oName_, aName_);
    addRow(2, "Label4", "Gesamtvermögen", "Geld", oGeld_, aGeld_);
    addRow(3, "Label5", "Uhrzeit", "Zeit", oZeit_, aZeit_);
    addRow(4, "Label6", "Datum", "Datum", oDatum_, aDatum_);

    // Row 5 stays empty: it sets the bases apart from the save's values.
    for (int n = 1; n <= kBaseLabels; ++n) {
        // Base n goes to grid row 5 + n and array slot n - 1, so base 3 sits in row 8 as oBase_[2]
        // and aBase_[2].
        const QString number = QString::number(n);
        grid->addWidget(MakeLabel("Base" + number, QString("Stützpunkt Nr. ") + number + " :"),
                        5 + n, 0);
        const auto slot = static_cast<std::size_t>(n - 1);
        oBase_[slot] = MakeValue("OBase" + number);
        aBase_[slot] = MakeValue("ABase" + number);
        grid->addWidget(oBase_[slot], 5 + n, 1);
        grid->addWidget(aBase_[slot], 5 + n, 2);
    }
    // Two value columns side by side, each wide enough for a long date, the rest left empty.
    grid->setHorizontalSpacing(24);
    grid->setColumnMinimumWidth(1, 260);
    grid->setColumnMinimumWidth(2, 260);
    grid->setColumnStretch(3, 1);
    grid->setRowMinimumHeight(5, 28);
    // Row 14, just under the last base row, takes all spare height, so the rows stay packed at the
    // top.
    grid->setRowStretch(6 + kBaseLabels, 1);
}

std::vector<CaptionRow> TInfoTab::Captions() const {
    std::vector<CaptionRow> rows = {{15, "Label1"}, {16, "Label2"}, {17, "Label3"},
                                    {18, "Label4"}, {19, "Label5"}, {20, "Label6"}};
    static constexpr std::array<std::string_view, kBaseLabels> kBases = {
        "Base1", "Base2", "Base3", "Base4", "Base5", "Base6", "Base7", "Base8"};
    for (int n = 1; n <= kBaseLabels; ++n) {
        // The eight base rows share number 22 and differ only by n, which Numbered takes along
        // with a %d format; Base3 gets n = 3.
        rows.push_back(CaptionRow::Numbered(22, kBases[static_cast<std::size_t>(n - 1)], n,
                                            "St\xFCtzpunkt Nr. %d :"));
    }
    return rows;
}

void TInfoTab::ShowData() {
    select_->setText(Text(SlotCaption(*session_.CaptionTable, session_.OpenSlot)));
    const TSpielDaten& original = session_.OriginalData;
    oName_->setText(Text(original.SaveName));
    oGeld_->setText(Text(
        CashText(original.Money, ThousandsSeparator(*session_.ResTable), *session_.CaptionTable)));
    oZeit_->setText(Text(TimeText(original, *session_.CaptionTable)));
    oDatum_->setText(Text(DateText(original, *session_.DataTable)));
    // Ends with the current column, so one call after a load or save fills both columns.
    GlobalValuesChanged();
}

void TInfoTab::GlobalValuesChanged() {
    const TSpielDaten& current = session_.CurrentData;
    aName_->setText(Text(current.SaveName));
    aGeld_->setText(Text(
        CashText(current.Money, ThousandsSeparator(*session_.ResTable), *session_.CaptionTable)));
    aZeit_->setText(Text(TimeText(current, *session_.CaptionTable)));
    aDatum_->setText(Text(DateText(current, *session_.DataTable)));
}

void TInfoTab::BaseNamesChanged(bool withStatus) {
    for (int slot = 0; slot < kBaseLabels; ++slot) {
        const TBasisTeil* base = session_.CurrentData.Bases.Find(slot);
        // The loop stops at the first slot for which Find returns null, so that row and all later
        // rows keep their old text.
        if (base == nullptr) return;
        QLabel* original = oBase_[static_cast<std::size_t>(slot)];
        QLabel* current = aBase_[static_cast<std::size_t>(slot)];
        current->setText(Text(base->name));
        // Without status only the current text changes, and the colours stay as last set.
        if (!withStatus) continue;
        original->setText(Text(base->name));
        const QString colour =
            BaseExists(session_.CurrentData, slot) ? "color: green;" : "color: red;";
        original->setStyleSheet(colour);
        current->setStyleSheet(colour);
    }
}

}  // namespace vorlan
