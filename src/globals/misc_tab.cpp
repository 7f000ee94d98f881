/*
 * Edits three global values of the save: its name, its cash, and the game's date and time. Each
 * sits in its own group that shows the original value, the current value and an input. Übernehmen
 * hands the input strings to NOk, VOk or ZOk, then tells the host that global values changed and
 * which step was made; Verwerfen copies the current value back into the inputs. ShowData fills the
 * original column, the current column and all inputs after a load or save, while
 * GlobalValuesChanged refreshes only the current column. Typing a day or year, or choosing a
 * month, moves the weekday list to the day WeekdayOf gives.
 */
#include "globals/misc_tab.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

#include "globals/global_files.h"
#include "session/session.h"
#include "session/step_names.h"
#include "text/qt_text.h"
#include "util/decimal.h"
#include "widgets/editor_host.h"
#include "widgets/input_field.h"

namespace vorlan {
namespace {

QString Text(std::string_view windows1252) {
    return ToQString(windows1252);
}

// Sets the object name that Captions lists, GroupBox1 to GroupBox3.
QGroupBox* MakeGroup(const QString& name, const QString& title) {
    auto* group = new QGroupBox(title);
    group->setObjectName(name);
    return group;
}

// Accept and reset sit at the right end of a group's first two lines.
void AddButtons(QGridLayout& grid, QPushButton* accept, QPushButton* reset) {
    grid.addWidget(accept, 0, 3);
    grid.addWidget(reset, 1, 3);
    // Column 2 takes the spare width, which pushes the buttons in column 3 to the right edge.
    grid.setColumnStretch(2, 1);
}

void SelectItem(QComboBox& list, int item) {
    // An item outside the list clears the choice: item 9 in a list of 7 sets index -1, so no item
    // is shown selected.
    list.setCurrentIndex(item >= 0 && item < list.count() ? item : -1);
}

}  // namespace

TMiscTab::TMiscTab(QWidget& sheet, Session& session, TEditorHost& host)
    : TEditorTab(sheet, host), session_(session) {
    auto* column = new QVBoxLayout(&sheet);
    nameBox_ = BuildNameBox();
    // The name and money groups are kept in fields because ControlsWriting returns them whole.
    moneyBox_ = BuildMoneyBox();
    column->addWidget(nameBox_);
    column->addWidget(moneyBox_);
    column->addWidget(BuildTimeBox());
    column->addStretch(1);

    // A new day, month or year brings the weekday that date has; the list stays open to a choice
    // of its own.
    for (QLineEdit* edit : {nDatumV2_, nDatumV4_}) {
        // textEdited fires only on typing, not on setText, so ZRestoreClick filling these fields
        // does not move the weekday list.
        connect(edit, &QLineEdit::textEdited, this, &TMiscTab::DateEdited);
    }
    // activated fires only on a user's choice, so SelectItem in ZRestoreClick does not run
    // DateEdited.
    connect(nDatumV3_, &QComboBox::activated, this, &TMiscTab::DateEdited);
    // The two lists take no typing, so Enter reaches them only as a key event.
    nDatumV1_->installEventFilter(this);
    nDatumV3_->installEventFilter(this);
}

QWidget* TMiscTab::BuildNameBox() {
    QGroupBox* group = MakeGroup("GroupBox1", " Spielstandname ");
    auto* grid = new QGridLayout(group);
    oNameV_ = MakeValue("ONameV");
    aNameV_ = MakeValue("ANameV");
    nNameV_ = MakeEdit("NNameV", static_cast<int>(kSaveNameMaxLength));
    SetNameField(*nNameV_);
    grid->addWidget(MakeLabel("Label7", "Original Name :"), 0, 0);
    grid->addWidget(oNameV_, 0, 1, 1, 2);
    grid->addWidget(MakeLabel("Label8", "Aktueller Name :"), 1, 0);
    grid->addWidget(aNameV_, 1, 1, 1, 2);
    grid->addWidget(MakeLabel("Label9", "Neuer Name :"), 2, 0);
    grid->addWidget(nNameV_, 2, 1, 1, 2);
    QPushButton* accept = MakeButton("NOk", "Übernehmen");
    QPushButton* reset = MakeButton("NRestore", "Verwerfen");
    AddButtons(*grid, accept, reset);
    connect(accept, &QPushButton::clicked, this, &TMiscTab::NOkClick);
    connect(reset, &QPushButton::clicked, this, &TMiscTab::NRestoreClick);
    TakeOverWith(*accept, {nNameV_});
    return group;
}

QWidget* TMiscTab::BuildMoneyBox() {
    QGroupBox* group = MakeGroup("GroupBox2", " Vermögen ");
    auto* grid = new QGridLayout(group);
    oGeldV_ = MakeValue("OGeldV");
    aGeldV_ = MakeValue("AGeldV");
    nGeldV_ = MakeEdit("NGeldV", 11);
    SetNumberField(*nGeldV_, -kMostMoney, kMostMoney);
    grid->addWidget(MakeLabel("Label10", "Original Vermögen :"), 0, 0);
    grid->addWidget(oGeldV_, 0, 1, 1, 2);
    grid->addWidget(MakeLabel("Label11", "Aktuelles Vermögen :"), 1, 0);
    grid->addWidget(aGeldV_, 1, 1, 1, 2);
    grid->addWidget(MakeLabel("Label12", "Neues Vermögen :"), 2, 0);
    grid->addWidget(nGeldV_, 2, 1);
    grid->addWidget(MakeLabel("Label16", "Dollar"), 2, 2);
    QPushButton* accept = MakeButton("VOk", "Übernehmen");
    QPushButton* reset = MakeButton("VRestore", "Verwerfen");
    AddButtons(*grid, accept, reset);
    connect(accept, &QPushButton::clicked, this, &TMiscTab::VOkClick);
    connect(reset, &QPushButton::clicked, this, &TMiscTab::VRestoreClick);
    TakeOverWith(*accept, {nGeldV_});
    return group;
}

QWidget* TMiscTab::BuildTimeBox() {
    QGroupBox* group = MakeGroup("GroupBox3", " Zeit / Datum ");
    auto* grid = new QGridLayout(group);
    oDatumV_ = MakeValue("ODatumV");
    oZeitV_ = MakeValue("OZeitV");
    aDatumV_ = MakeValue("ADatumV");
    aZeitV_ = MakeValue("AZeitV");
    nDatumV1_ = MakeList("NDatumV1");
    nDatumV2_ = MakeEdit("NDatumV2", 2);
    nDatumV3_ = MakeList("NDatumV3");
    nDatumV4_ = MakeEdit("NDatumV4", 5);
    nZeitV1_ = MakeEdit("NZeitV1", 2);
    nZeitV2_ = MakeEdit("NZeitV2", 2);
    nZeitV3_ = MakeEdit("NZeitV3", 2);
    SetNumberField(*nDatumV2_, 1, kLastDay);
    SetNumberField(*nDatumV4_, std::numeric_limits<std::int32_t>::min(),
                   std::numeric_limits<std::int32_t>::max());
    SetNumberField(*nZeitV1_, 0, kLastHour);
    SetNumberField(*nZeitV2_, 0, kLastMinute);
    SetNumberField(*nZeitV3_, 0, kLastMinute);
    // Wide enough for the longest value they take, no wider.
    const int digit = nZeitV1_->fontMetrics().horizontalAdvance('0');
    for (QLineEdit* edit : {nDatumV2_, nZeitV1_, nZeitV2_, nZeitV3_}) {
        // Each field is three digit widths plus 12 pixels wide: with a '0' 7 pixels wide, that is
        // 33 pixels, and the year field gets six digits, 54 pixels.
        edit->setFixedWidth(3 * digit + 12);
    }
    nDatumV4_->setFixedWidth(6 * digit + 12);

    auto lineOf = [](std::initializer_list<QWidget*> widgets) {
        auto* line = new QHBoxLayout;
        for (QWidget* widget : widgets) line->addWidget(widget);
        line->addStretch(1);
        return line;
    };
    grid->addWidget(MakeLabel("Label13", "Original Zeit :"), 0, 0);
    grid->addLayout(lineOf({oDatumV_, oZeitV_}), 0, 1, 1, 2);
    grid->addWidget(MakeLabel("Label14", "Aktuelle Zeit :"), 1, 0);
    grid->addLayout(lineOf({aDatumV_, aZeitV_}), 1, 1, 1, 2);
    grid->addWidget(MakeLabel("Label15", "Neue Zeit :"), 2, 0);
    // Row 2 spans columns 1 to 3, reaching under the buttons, which occupy only rows 0 and 1, so
    // the whole date and time line fits on one row.
    grid->addLayout(lineOf({nDatumV1_, nDatumV2_, MakeLabel("Label17", "."), nDatumV3_, nDatumV4_,
                            nZeitV1_, MakeLabel("Label18", ":"), nZeitV2_,
                            MakeLabel("Label20", ":"), nZeitV3_, MakeLabel("Label19", "Uhr")}),
                    2, 1, 1, 3);
    zOk_ = MakeButton("ZOk", "Übernehmen");
    QPushButton* reset = MakeButton("ZRestore", "Verwerfen");
    AddButtons(*grid, zOk_, reset);
    connect(zOk_, &QPushButton::clicked, this, &TMiscTab::ZOkClick);
    connect(reset, &QPushButton::clicked, this, &TMiscTab::ZRestoreClick);
    TakeOverWith(*zOk_, {nZeitV1_, nZeitV2_, nZeitV3_, nDatumV2_, nDatumV4_});
    TakeOverWith(*zOk_, {nDatumV1_, nDatumV3_});
    return group;
}

std::vector<CaptionRow> TMiscTab::Captions() const {
    // Label17, Label18 and Label20, the separator labels, have no row here.
    return {{23, "GroupBox1"}, {24, "GroupBox2"}, {25, "GroupBox3"}, {26, "NOk"},
            {27, "NRestore"},  {28, "VOk"},       {29, "VRestore"},  {30, "ZOk"},
            {31, "ZRestore"},  {32, "Label7"},    {33, "Label8"},    {34, "Label9"},
            {35, "Label10"},   {36, "Label11"},   {37, "Label12"},   {38, "Label16"},
            {39, "Label13"},   {40, "Label14"},   {41, "Label15"},   {42, "Label19"}};
}

std::vector<NameListFill> TMiscTab::NameLists() const {
    // NDatumV1 is the weekday list and NDatumV3 the month list; both draw on the Data name table,
    // with their figures passed to NameListFill as given.
    return {{"NDatumV1", NameListKind::Items, {{NameTable::Data, 12, 7}}},
            {"NDatumV3", NameListKind::Items, {{NameTable::Data, 0, 12}}}};
}

std::vector<QWidget*> TMiscTab::ControlsWriting(int file) const {
    // "Übernehmen" of the time stays for the one of date and year whose file is whole.
    switch (file) {
        case kSaveInfoDat:
            return {nameBox_};
        case kLiglobDat:
            return {moneyBox_};
        case kIglobDat:
            // Every input of the time group writes to kIglobDat, except the year, which writes to
            // kUiglobDat.
            return {nDatumV1_, nDatumV2_, nDatumV3_, nZeitV1_, nZeitV2_, nZeitV3_};
        case kUiglobDat:
            return {nDatumV4_};
        default:
            return {};
    }
}

void TMiscTab::ShowData() {
    const std::string separator = ThousandsSeparator(*session_.ResTable);
    const TSpielDaten& original = session_.OriginalData;
    oNameV_->setText(Text(original.SaveName));
    oGeldV_->setText(Text(CashText(original.Money, separator, *session_.CaptionTable)));
    oZeitV_->setText(Text(TimeText(original, *session_.CaptionTable)));
    oDatumV_->setText(Text(DateText(original, *session_.DataTable)));
    GlobalValuesChanged();
    // The inputs are reset after the labels, from the current data, so edits not yet taken over
    // are dropped on a load or save.
    NRestoreClick();
    VRestoreClick();
    ZRestoreClick();
}

void TMiscTab::GlobalValuesChanged() {
    // The inputs are left as they are, so text typed but not yet taken over survives a change made
    // elsewhere.
    const TSpielDaten& current = session_.CurrentData;
    aNameV_->setText(Text(current.SaveName));
    aGeldV_->setText(Text(
        CashText(current.Money, ThousandsSeparator(*session_.ResTable), *session_.CaptionTable)));
    aZeitV_->setText(Text(TimeText(current, *session_.CaptionTable)));
    aDatumV_->setText(Text(DateText(current, *session_.DataTable)));
}

void TMiscTab::NOkClick() {
    NOk(session_, FromQString(nNameV_->text()));
    // The value is written before the host is told, so whatever the host refreshes reads the new
    // name.
    host_.GlobalValuesChanged();
    host_.StepMade(kResStepSaveName);
}

void TMiscTab::NRestoreClick() {
    nNameV_->setText(Text(session_.CurrentData.SaveName));
}

void TMiscTab::VOkClick() {
    // The text goes to VOk as typed; any parsing is left to VOk.
    VOk(session_, FromQString(nGeldV_->text()));
    host_.GlobalValuesChanged();
    host_.StepMade(kResStepMoney);
}

void TMiscTab::VRestoreClick() {
    // Writes plain digits with no thousands separator, so the field shows 1234567 where the label
    // shows the same amount with separators.
    nGeldV_->setText(QString::number(session_.CurrentData.Money));
}

void TMiscTab::ZOkClick() {
    DateTimeInput input;
    input.hour = FromQString(nZeitV1_->text());
    input.minute = FromQString(nZeitV2_->text());
    input.second = FromQString(nZeitV3_->text());
    input.day = FromQString(nDatumV2_->text());
    input.year = FromQString(nDatumV4_->text());
    // currentIndex is -1 when a list has nothing selected, and ZOk receives that value as is.
    input.weekdayItem = nDatumV1_->currentIndex();
    input.monthItem = nDatumV3_->currentIndex();
    ZOk(session_, input);
    host_.GlobalValuesChanged();
    host_.StepMade(kResStepDate);
}

void TMiscTab::ZRestoreClick() {
    const DateTimeInput input = DateTimeInputOf(session_.CurrentData);
    // These setText calls do not emit textEdited, so DateEdited stays quiet and the weekday item
    // comes from the data.
    nZeitV1_->setText(Text(input.hour));
    nZeitV2_->setText(Text(input.minute));
    nZeitV3_->setText(Text(input.second));
    nDatumV2_->setText(Text(input.day));
    nDatumV4_->setText(Text(input.year));
    SelectItem(*nDatumV1_, input.weekdayItem);
    SelectItem(*nDatumV3_, input.monthItem);
}

void TMiscTab::DateEdited() {
    const auto day = ParseDecimal(FromQString(nDatumV2_->text()));
    const auto year = ParseDecimal(FromQString(nDatumV4_->text()));
    // If the day or the year does not parse, the weekday list keeps its item.
    if (!day || !year) return;
    // The month is the month list's index, -1 when nothing is selected, and WeekdayOf gets it
    // unchanged.
    const int weekday = WeekdayOf(*year, nDatumV3_->currentIndex(), *day);
    // A negative result from WeekdayOf leaves the weekday list as it was.
    if (weekday >= 0) SelectItem(*nDatumV1_, weekday);
}

bool TMiscTab::eventFilter(QObject* watched, QEvent* event) {
    // The constructor installs this filter on the two lists; Enter there clicks zOk_ as if the
    // button were pressed.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            zOk_->click();
            // Returning true consumes the key, so the list does not handle Enter as well.
            return true;
        }
    }
    // Every other event goes on to TEditorTab's filter.
    return TEditorTab::eventFilter(watched, event);
}

}  // namespace vorlan
