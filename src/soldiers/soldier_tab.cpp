/*
 * Shows the save's soldiers in a list on the left and the chosen soldier's properties in a panel
 * on the right, all at fixed pixel places on a canvas. ShowData rebuilds the list from the
 * session's records, and a change of the list's row sets state_.current, after which ShowSoldier
 * copies that soldier's fields into the controls. Typing in the value fields redraws the bars
 * live. SOkClick gathers every control into a SoldierForm and hands it to AcceptSoldier inside
 * host_.EditWithinLimits, then refreshes the tab and records a step. Filling controls from code
 * runs under a ListUpdate guard, so that the change handlers, which check ListUpdating, do not
 * take it for user input. The tools panel lies over the properties panel and shares state_ with
 * the tab.
 */
#include "soldiers/soldier_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "bases/base_list.h"
#include "craft/craft_edit.h"
#include "model/list_updating.h"
#include "session/step_names.h"
#include "soldiers/soldier_edit.h"
#include "soldiers/soldier_file.h"
#include "soldiers/soldier_pictures.h"
#include "soldiers/soldier_tools_panel.h"
#include "text/dialogs.h"
#include "text/qt_text.h"
#include "text/text_table.h"
#include "util/decimal.h"
#include "widgets/editor_host.h"
#include "widgets/input_field.h"

namespace vorlan {

namespace {

// The canvas's design size: its smallest size, and its fixed width; height beyond 470 goes to the
// soldier list.
const QSize kSheetSize(706, 470);
// Shared by panel_ and tools_, so the tools panel exactly covers the properties panel.
const QRect kPanelArea(170, 4, 532, 462);
// Every bar starts here, one pixel per point.
constexpr int kBarsX = 150;
// Matches the 14-pixel height of the pictures BarPicture makes.
constexpr int kBarHeight = 14;
// The rows start under the headings of their value columns.
constexpr int kHeadingsY = 170;
constexpr int kRowsY = 192;
// Row i sits at 192 + 23 * i, so the third row (i = 2) sits at y 238.
constexpr int kRowStep = 23;
// The widest that initial plus gain may draw. A full bar runs from x 150 to 405, and its 2-pixel
// end marker to 407, just left of the current-value label at x 410.
constexpr int kMostBar = 255;
// The soldier list's height at the sheet's design size.
constexpr int kListHeight = 360;
constexpr int kNoCraftText = 15;  // ResTable
// ResTable: the title of a question.
constexpr int kResQuestionTitle = 32;

// initial and gain are indices into a soldier's stats, with gain -1 where the row has no gain. c,
// d and e are the colours of the initial bar, the gain bar and the light edge and end marker.
struct RowDesign {
    int initial;
    int gain;
    const char* caption;
    const char* label;
    QRgb c, d, e;
};

// Top to bottom; the bar colours follow the games' own bars.
constexpr std::array<RowDesign, 10> kRows = {{
    {0, 10, "Zeiteinheiten", "Label44", 0x387014, 0x7CA830, 0xD0E460},
    {2, 12, "Energie", "Label46", 0xA07020, 0xCCB444, 0xFCFC78},
    {1, 11, "Gesundheit", "Label45", 0x9C2020, 0xCC4444, 0xFC7878},
    {9, 19, "Mut", "Label43", 0x787094, 0xACA8C4, 0xECECF8},
    {3, 13, "Reaktion", "Label47", 0x9C3800, 0xCC7800, 0xFCD000},
    {5, 15, "Schu\xdfgenauigkeit", "Label49", 0x305CA0, 0x6494C8, 0xA8D0F0},
    {6, 16, "Wurfgenauigkeit", "Label50", 0x5C2C10, 0x88602C, 0xB8A058},
    {4, 14, "St\xe4rke", "Label48", 0x887068, 0xC0B0AC, 0xF8F8F8},
    {7, -1, "PSI - St\xe4rke", "Label52", 0x985868, 0x985868, 0xF8DCD4},
    {8, -1, "PSI - F\xe4higkeiten", "Label51", 0x985868, 0x985868, 0xF8DCD4},
}};

// A bar picture of 2 x 14 pixels: the light colour above and below, the bar colour between.
QPixmap BarPicture(QRgb bar, QRgb light) {
    // Rows 0-1 and 12-13 are the light colour and rows 2-11 the bar colour; the labels scale the
    // picture, so it stretches to any bar width with the stripes kept.
    QPixmap picture(2, kBarHeight);
    picture.fill(QColor(light));
    QPainter p(&picture);
    p.fillRect(0, 2, 2, 10, QColor(bar));
    return picture;
}

// Scaled contents let the geometry set in DrawSoldierBars alone decide how long a bar appears.
QLabel* BarLabel(QWidget* parent, const QString& name, const QPixmap& picture) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(picture);
    label->setScaledContents(true);
    return label;
}

// Returns the widget with its own type, so creation, placing and assignment fit in one expression.
template <class Widget>
Widget* Place(Widget* widget, QWidget* parent, const QRect& where) {
    widget->setParent(parent);
    widget->setGeometry(where);
    return widget;
}

// Text that does not parse, such as an empty field, counts as 0 and draws no bar.
int NumberIn(const QLineEdit* edit) {
    return ParseDecimal(FromQString(edit->text())).value_or(0);
}

}  // namespace

TSoldierTab::TSoldierTab(QWidget& sheet, Session& session, TEditorHost& host)
    : TEditorTab(sheet, host), state_{session} {
    // The controls lie at fixed places on a canvas; the sheet's layout holds the canvas, so the
    // window makes room for all of it, and centres it in a window made wider by other tabs. A
    // taller window gives its height to the soldier list.
    auto* canvas = new QWidget;
    // A fixed width with an expanding height: only the height follows the window, and eventFilter
    // passes it on to the list.
    canvas->setObjectName("SoldierCanvas");
    canvas->setMinimumSize(kSheetSize);
    canvas->setMaximumWidth(kSheetSize.width());
    canvas->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    canvas->installEventFilter(this);
    auto* layout = new QVBoxLayout(&sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(canvas, 1, Qt::AlignHCenter);
    // All eight portraits are drawn once here; RBMClick only picks one of them.
    for (int picture = 0; picture < kSoldierPortraits; ++picture)
        pictures_[static_cast<std::size_t>(picture)] = SoldierPortrait(picture);
    // BuildList runs before BuildPanel, so the children it records for moving on resize do not yet
    // include the panel or the tools panel, which keep their places.
    BuildList(*canvas);
    BuildPanel(*canvas);
    // Created after panel_ as a sibling on the same canvas, so it is stacked above it.
    tools_ = new TSoldierToolsPanel(canvas, host, state_);
    tools_->setGeometry(kPanelArea);
    AddPanel(*tools_);
    // Once the tools close, the panel shows the stored soldier again, dropping anything typed.
    connect(tools_, &TSoldierToolsPanel::closed, this, [this] { ShowSoldier(false); });
    connect(tools_, &TSoldierToolsPanel::soldierRenamed, this, [this](int index) {
        // A renamed index with no record changes no row.
        if (const TSoldatTeil* soldier = state_.session.CurrentData.Soldiers.Find(index))
            RefreshRow(*soldier);
    });
    // No soldier is current yet, so the soldier buttons start disabled.
    ShowSoldier(false);
}

void TSoldierTab::BuildList(QWidget& sheet) {
    list_ = Place(new QTreeWidget, &sheet, QRect(4, 4, 160, kListHeight));
    list_->setObjectName("SView");
    list_->setColumnCount(2);
    list_->setHeaderLabels({"Soldat", QString()});
    list_->setRootIsDecorated(false);
    list_->header()->setStretchLastSection(false);
    // The name column takes 110 pixels and the narrow second column the soldier's letter.
    list_->header()->resizeSection(0, 110);
    list_->header()->resizeSection(1, 23);
    connect(list_, &QTreeWidget::currentItemChanged, this, &TSoldierTab::SViewChange);

    const std::array<std::pair<const char*, const char*>, 3> counters = {
        {{"Label34", "Soldaten :"}, {"Label53", "Verstorben :"}, {"Label54", "Gesamt :"}}};
    std::array<QLabel**, 3> values = {&alive_, &dead_, &total_};
    const std::array<const char*, 3> valueNames = {"SAnzL", "SVerL", "SGesL"};
    for (std::size_t i = 0; i < counters.size(); ++i) {
        // The three counter rows sit at y 368, 388 and 408.
        const int y = 368 + static_cast<int>(i) * 20;
        Place(MakeLabel(counters[i].first, counters[i].second), &sheet, QRect(4, y, 96, 20));
        *values[i] = Place(MakeValue(valueNames[i]), &sheet, QRect(100, y, 60, 20));
        (*values[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // At this point the canvas holds only the list and the counter labels, so these labels are
    // what moves down when the canvas grows.
    for (QObject* below : sheet.children()) {
        auto* control = qobject_cast<QWidget*>(below);
        if (control != nullptr && control != list_) belowList_.push_back({control, control->y()});
    }
    // These buttons come after the loop over children, so they are added to belowList_ one by one
    // below.
    delButton_ = Place(MakeButton("SDel", "[ - ]"), &sheet, QRect(4, 434, 50, 28));
    addButton_ = Place(MakeButton("SAdd", "[ + ]"), &sheet, QRect(59, 434, 50, 28));
    add2Button_ = Place(MakeButton("SAdd2", "[++]"), &sheet, QRect(114, 434, 50, 28));
    for (QWidget* button : {delButton_, addButton_, add2Button_}) {
        belowList_.push_back({button, button->y()});
    }
    connect(delButton_, &QPushButton::clicked, this, &TSoldierTab::SDelClick);
    connect(addButton_, &QPushButton::clicked, this, &TSoldierTab::SAddClick);
    connect(add2Button_, &QPushButton::clicked, this, &TSoldierTab::SAdd2Click);
}

bool TSoldierTab::eventFilter(QObject* watched, QEvent* event) {
    // A canvas 600 pixels tall gives extra 130: the list becomes 490 tall, the first counter moves
    // from 368 to 498 and the buttons from 434 to 564. A canvas smaller than the design size gives
    // 0 and leaves everything in place.
    if (event->type() == QEvent::Resize) {
        const int extra =
            std::max(static_cast<QWidget*>(watched)->height() - kSheetSize.height(), 0);
        list_->resize(list_->width(), kListHeight + extra);
        for (const auto& [control, y] : belowList_) control->move(control->x(), y + extra);
    }
    return TEditorTab::eventFilter(watched, event);
}

void TSoldierTab::BuildPanel(QWidget& sheet) {
    panel_ = Place(new QFrame, &sheet, kPanelArea);
    panel_->setObjectName("SPanel");
    panel_->setFrameShape(QFrame::Panel);
    panel_->setFrameShadow(QFrame::Raised);
    QLabel* heading =
        Place(MakeLabel("Label33", "Eigenschaften der Soldaten"), panel_, QRect(8, 4, 300, 20));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    // Two columns of captions and fields beside the portrait.
    // The left boxes are wide enough for TFTD's longest armour, "Plastik-Aqua-Panzer".
    const auto left = [this](int row, const char* label, const char* text, QWidget* field,
                             int width = 158) {
        // Row r lies at 28 + 28 * r, so row 3 (kills) sits at y 112.
        const int y = 28 + row * 28;
        Place(MakeLabel(label, text), panel_, QRect(8, y, 86, 24));
        Place(field, panel_, QRect(94, y, width, 24));
    };
    const auto right = [this](int row, const char* label, const char* text, QWidget* field,
                              int width = 136) {
        const int y = 28 + row * 28;
        Place(MakeLabel(label, text), panel_, QRect(256, y, 56, 24));
        Place(field, panel_, QRect(312, y, width, 24));
    };
    name_ = MakeEdit("SName", static_cast<int>(kSoldierNameLength));
    SetNameField(*name_);
    rank_ = MakeList("SCB1");
    armour_ = MakeList("SCB2");
    base_ = MakeList("SCB3");
    craft_ = MakeList("SCB4");
    craft_->setMaxVisibleItems(16);
    kills_ = MakeEdit("SHits", 5);
    missions_ = MakeEdit("SMis", 5);
    recovery_ = MakeEdit("SHeil", 5);
    // The three counters accept 0 to kMostCount.
    for (QLineEdit* count : {kills_, missions_, recovery_}) SetNumberField(*count, 0, kMostCount);
    left(0, "Label35", "Name", name_);
    right(0, "Label36", "Rang", rank_);
    left(1, "Label37", "Anzug", armour_);
    right(1, "Label38", "Basis", base_);
    left(2, "Label39", "Jäger", craft_);
    left(3, "Label40", "Abschüße", kills_, 60);
    right(3, "Label41", "Einsätze", missions_, 60);
    left(4, "Label42", "Heilungszeit", recovery_, 60);
    // Fills the right column's row 2 (28 + 2 * 28 = 84); "Im PSI Training" below takes row 4 at y
    // 140.
    inTransfer_ = Place(new QCheckBox("Im Transfer"), panel_, QRect(256, 84, 194, 24));
    inTransfer_->setObjectName("STrans");
    psiTraining_ = Place(new QCheckBox("Im PSI Training"), panel_, QRect(256, 140, 194, 24));
    psiTraining_->setObjectName("PSITrain");
    for (QComboBox* box : {rank_, armour_, base_, craft_})
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Only a choice of the user's own replaces a craft the box does not list.
    connect(craft_, &QComboBox::activated, this, [this] { craftUnlisted_ = false; });

    // Sized to the portraits, which are 57 x 94.
    picture_ = Place(new QLabel, panel_, QRect(456, 28, 57, 94));
    picture_->setObjectName("SPic");
    male_ = Place(new QRadioButton, panel_, QRect(456, 126, 18, 18));
    male_->setObjectName("RBM");
    male_->setChecked(true);
    QLabel* maleSign = Place(new QLabel, panel_, QRect(474, 129, 9, 11));
    maleSign->setObjectName("Image1");
    maleSign->setPixmap(GenderSign(false));
    female_ = Place(new QRadioButton, panel_, QRect(488, 126, 18, 18));
    female_->setObjectName("RBW");
    QLabel* femaleSign = Place(new QLabel, panel_, QRect(506, 129, 9, 11));
    femaleSign->setObjectName("Image2");
    femaleSign->setPixmap(GenderSign(true));
    look_ = Place(new QScrollBar(Qt::Horizontal), panel_, QRect(456, 148, 57, 16));
    look_->setObjectName("SBAussehen");
    // Looks 0..3; with the gender offset of 4 in RBMClick they cover pictures 0..7.
    look_->setRange(0, 3);
    look_->setPageStep(1);
    // All three only change the picture shown; gender and look reach the soldier only through
    // SOkClick.
    connect(male_, &QRadioButton::clicked, this, &TSoldierTab::RBMClick);
    connect(female_, &QRadioButton::clicked, this, &TSoldierTab::RBMClick);
    connect(look_, &QScrollBar::valueChanged, this, &TSoldierTab::RBMClick);

    BuildValueRows();

    extraButton_ = Place(MakeButton("SSonder", "Extrafunktionen"), panel_, QRect(8, 424, 160, 28));
    restoreButton_ =
        Place(MakeButton("SRestore", "Originalwerte"), panel_, QRect(176, 424, 160, 28));
    okButton_ = Place(MakeButton("SOk", "Übernehmen"), panel_, QRect(356, 424, 160, 28));
    connect(extraButton_, &QPushButton::clicked, this, &TSoldierTab::SSonderClick);
    connect(restoreButton_, &QPushButton::clicked, this, &TSoldierTab::SRestoreClick);
    connect(okButton_, &QPushButton::clicked, this, &TSoldierTab::SOkClick);
    // Tab from the list goes on to the soldier's fields; the buttons below the list, which add
    // and end soldiers, come after them.
    QWidget::setTabOrder(okButton_, delButton_);
    QWidget::setTabOrder(delButton_, addButton_);
    QWidget::setTabOrder(addButton_, add2Button_);
    TakeOverWith(*okButton_, {name_, kills_, missions_, recovery_});
    TakeOverWith(*okButton_, {rank_, armour_, base_, craft_});
    for (const ValueRow& row : rows_) TakeOverWith(*okButton_, {row.initialEdit, row.gainEdit});
}

void TSoldierTab::BuildValueRows() {
    // Current value, initial value and gain; the gain heading ends clear of the panel's frame.
    // Each is wider than its word by what a wider font needs: the words stay where they are
    // (centred, the gain's at the right), so the rectangles may overlap.
    const std::array<QRect, 3> columns = {QRect(394, kHeadingsY, 48, 20),
                                          QRect(430, kHeadingsY, 52, 20),
                                          QRect(464, kHeadingsY, 62, 20)};
    const std::array<const char*, 3> names = {"SHeadCurrent", "SHeadInitial", "SHeadGain"};
    QFont small = panel_->font();
    // The headings use 85 % of the panel's point size.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        headings_[i] = Place(MakeLabel(names[i], QString()), panel_, columns[i]);
        // The gain's word is the longest: right-aligned, it stays clear of "Anfang".
        headings_[i]->setAlignment((i + 1 == columns.size() ? Qt::AlignRight : Qt::AlignHCenter) |
                                   Qt::AlignBottom);
        headings_[i]->setFont(small);
    }
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const RowDesign& design = kRows[i];
        const int y = kRowsY + static_cast<int>(i) * kRowStep;
        // Rows 0-2 are named SE1-SE3, row 3 SE10 and rows 4-9 SE4-SE9, so the names do not follow
        // the order on screen.
        const QString row = QString("SE%1").arg(i < 3 ? i + 1 : i == 3 ? 10 : i);
        ValueRow value{design.initial, design.gain};
        Place(MakeLabel(design.label, ToQString(design.caption)), panel_, QRect(8, y, 140, 22));
        // c is the bar of the initial value, d the gain's bar and e the 2-pixel end marker drawn
        // in the light colour throughout.
        value.c = BarLabel(panel_, row + "c", BarPicture(design.c, design.e));
        value.d = BarLabel(panel_, row + "d", BarPicture(design.d, design.e));
        value.e = BarLabel(panel_, row + "e", BarPicture(design.e, design.e));
        value.f = Place(MakeLabel(row + "f", "0"), panel_, QRect(410, y, 30, 22));
        value.f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The bravery row's initial field takes 5 characters, the others 3.
        value.initialEdit = Place(MakeEdit(row + "a", design.initial == kBraveryStat ? 5 : 3),
                                  panel_, QRect(446, y, 34, 22));
        value.gainEdit = Place(MakeEdit(row + "b", 3), panel_, QRect(482, y, 34, 22));
        // The psionic rows (gain -1) keep a disabled gain field.
        value.gainEdit->setEnabled(design.gain >= 0);
        const bool bravery = design.initial == kBraveryStat;
        SetNumberField(*value.initialEdit, 0, bravery ? kMostBravery : kMostStat);
        SetNumberField(*value.gainEdit, 0, bravery ? kMostBraverySum : kMostStat);
        // Each keystroke redraws the bars through SoldatChange, unless a ListUpdate is active.
        for (QLineEdit* edit : {value.initialEdit, value.gainEdit})
            connect(edit, &QLineEdit::textChanged, this, &TSoldierTab::SoldatChange);
        rows_.push_back(value);
    }
}

// The fixed controls take caption rows 96-118, 146 and 147; the value-row labels follow from 119
// in kRows order, so the ten of them use 119-128.
std::vector<CaptionRow> TSoldierTab::Captions() const {
    std::vector<CaptionRow> rows{
        {96, "SView", 0},  {97, "SDel"},     {98, "SAdd"},     {99, "SAdd2"},    {100, "SSonder"},
        {101, "SRestore"}, {102, "SOk"},     {107, "Label34"}, {108, "Label53"}, {109, "Label54"},
        {110, "Label33"},  {111, "Label35"}, {112, "Label36"}, {113, "Label37"}, {114, "Label38"},
        {115, "Label39"},  {116, "Label40"}, {117, "Label41"}, {118, "Label42"}, {146, "STrans"},
        {147, "PSITrain"}};
    int index = 119;
    for (const RowDesign& design : kRows) rows.emplace_back(index++, design.label);
    return rows;
}

std::vector<NameListFill> TSoldierTab::NameLists() const {
    // The rank and armour boxes take their items, and the three list buttons their hints, from the
    // Data name table.
    return {{"SCB1", NameListKind::Items, {{NameTable::Data, 430, 7, 20}}},
            {"SCB2", NameListKind::Items, {{NameTable::Data, 437, 4, 20}}},
            {"SDel", NameListKind::Hint, {{NameTable::Data, 443, 1, 20}}},
            {"SAdd", NameListKind::Hint, {{NameTable::Data, 444, 1, 20}}},
            {"SAdd2", NameListKind::Hint, {{NameTable::Data, 445, 1, 20}}}};
}

void TSoldierTab::ShowData() {
    const TText& res = *state_.session.ResTable;
    // Each heading falls back to its German word when the table gives no text.
    const std::array<std::pair<int, const char*>, 3> headings = {
        {{kResValueHeadingCurrent, "Jetzt"},
         {kResValueHeadingInitial, "Anfang"},
         {kResValueHeadingGain, "Zuwachs"}}};
    for (std::size_t i = 0; i < headings.size(); ++i) {
        headings_[i]->setText(ToQString(GetTextOr(res, headings[i].first, headings[i].second)));
    }
    const QString letters = ToQString(
        GetTextOr(res, kResSoldierLetterHint, "M: m\xE4nnlich, W: weiblich, T: tot (gefallen)"));
    list_->headerItem()->setToolTip(1, letters);
    {
        // While this guard lives, SViewChange ignores the rebuild and the selection of row 0, so
        // current is set here directly.
        const ListUpdate updating;
        list_->clear();
        for (const auto& soldier : state_.session.CurrentData.Soldiers.Records())
            AddSoldierRow(*soldier);
        // An empty save leaves no soldier current (-1).
        state_.current = list_->topLevelItemCount() > 0 ? 0 : -1;
        if (state_.current == 0) list_->setCurrentItem(list_->topLevelItem(0));
    }
    // The base box is filled before ShowSoldier, which picks an item from it.
    FillBaseBox();
    tools_->Reset();
    tools_->FillCopyTargets();
    ShowSoldier(false);
}

void TSoldierTab::AddSoldierRow(const TSoldatTeil& soldier) {
    // The list's row index stands for the soldier's number: rows are added in record order, and
    // RefreshRow looks them up by number.
    new QTreeWidgetItem(list_,
                        QStringList{ToQString(soldier.name), ToQString(SoldierLetter(soldier))});
}

void TSoldierTab::RefreshRow(const TSoldatTeil& soldier) {
    QTreeWidgetItem* item = list_->topLevelItem(soldier.number);
    if (item == nullptr) return;
    item->setText(0, ToQString(soldier.name));
    item->setText(1, ToQString(SoldierLetter(soldier)));
}

// Guarded, so a selection from code does not re-enter SViewChange.
void TSoldierTab::SelectRow(int row) {
    const ListUpdate updating;
    list_->setCurrentItem(list_->topLevelItem(row));
}

void TSoldierTab::SetEditingEnabled(bool enabled) {
    const TSoldatTeil* current = state_.Current();
    // Deleting, the extra functions and "Übernehmen" need a current soldier; adding needs only
    // editing to be enabled.
    for (QPushButton* button : {delButton_, extraButton_, okButton_})
        button->setEnabled(enabled && current != nullptr);
    addButton_->setEnabled(enabled);
    add2Button_->setEnabled(enabled);
    // "Originalwerte" also needs CanRestoreSoldier to agree.
    restoreButton_->setEnabled(enabled && current != nullptr &&
                               CanRestoreSoldier(state_.session, *current));
}

void TSoldierTab::BaseNamesChanged(bool /*withStatus*/) {
    FillBaseBox();
    // With the tools panel open, the panel's fields are left as they are.
    if (!tools_->IsOpen()) ShowSoldier(false);
}

void TSoldierTab::FillBaseBox() {
    const ListUpdate updating;
    base_->clear();
    const auto names = BaseBoxNames(state_.session.CurrentData);
    // Without base names the box stays empty.
    if (!names) return;
    for (const std::string& name : *names) base_->addItem(ToQString(name));
}

void TSoldierTab::FillSoldierCraftChoice() {
    craft_->clear();
    // Reset together with the box, so item i always maps to craftChoice_[i].
    craftChoice_ = {-1};
    craft_->addItem(ToQString(GetTextFmt(*state_.session.ResTable, kNoCraftText)));
    // A soldier boards only a craft of its own base.
    const TSoldatTeil* soldier = state_.Current();
    const TSpielDaten& data = state_.session.CurrentData;
    // The base number is checked before it indexes BaseLoc.
    if (soldier != nullptr && BaseExists(data, soldier->base)) {
        const auto location = data.BaseLoc[static_cast<std::size_t>(soldier->base)];
        for (const BoardableCraft& craft : CraftsOfBase(state_.session, location)) {
            craftChoice_.push_back(craft.location);
            craft_->addItem(ToQString(craft.caption));
        }
    }
    SelectSoldierCraft();
}

void TSoldierTab::SelectSoldierCraft() {
    const Session& session = state_.session;
    // The box can be chosen from only while the fighter tab is visible.
    craft_->setEnabled(session.TabVisible(kTabFighter));
    const TSoldatTeil* soldier = state_.Current();
    if (soldier == nullptr) return;
    // With craftChoice_ {-1, 12, 30} and craft 30, item 2 is chosen. Craft 7 is unlisted, so the
    // box keeps its item and SOkClick stores 7 again.
    const auto found = std::find(craftChoice_.begin(), craftChoice_.end(), soldier->craft);
    craftUnlisted_ = found == craftChoice_.end();
    if (!craftUnlisted_) craft_->setCurrentIndex(static_cast<int>(found - craftChoice_.begin()));
}

void TSoldierTab::ShowSoldier(bool toolsOpen) {
    // With the tools open, they show the values and the panel beneath is not refilled.
    if (toolsOpen) {
        tools_->ShowCurrentValues();
        return;
    }
    const TSoldatTeil* soldier = state_.Current();
    const bool unlocked = !state_.session.EditingLocked;
    for (QPushButton* button : {extraButton_, restoreButton_, okButton_, delButton_})
        button->setEnabled(soldier != nullptr && unlocked);
    ShowCounters();
    if (soldier == nullptr) return;
    restoreButton_->setEnabled(unlocked && CanRestoreSoldier(state_.session, *soldier));
    // Keeps the field setters below from triggering SoldatChange's live redraw.
    const ListUpdate updating;
    look_->setValue(soldier->look);
    (soldier->gender != 0 ? female_ : male_)->setChecked(true);
    RBMClick();
    RefreshRow(*soldier);
    name_->setText(ToQString(soldier->name));
    // Rank r shows item r + 1, so rank -1 shows item 0.
    rank_->setCurrentIndex(soldier->rank + 1);
    armour_->setCurrentIndex(soldier->armour);
    const SoldierBaseView view = ShowSoldierBase(state_.session, *soldier);
    base_->setEnabled(view.baseEnabled);
    inTransfer_->setEnabled(view.transferEnabled);
    inTransfer_->setChecked(view.transferChecked);
    // A box that may be chosen from but names no base of the soldier (a fallen one) shows no
    // choice, so that one brought back goes where the player picks, not where the last one was.
    if (view.item || view.baseEnabled) base_->setCurrentIndex(view.item.value_or(-1));
    FillSoldierCraftChoice();
    kills_->setText(QString::number(soldier->kills));
    missions_->setText(QString::number(soldier->missions));
    recovery_->setText(QString::number(soldier->recovery));
    psiTraining_->setChecked(soldier->psiTraining != 0);
    // Draws the stored values and writes them into the value fields.
    DrawSoldierBars(false);
}

void TSoldierTab::ShowCounters() {
    const SoldierCounts counts = CountSoldiers(state_.session);
    alive_->setText(QString::number(counts.alive));
    dead_->setText(QString::number(counts.dead));
    // The total is alive plus dead.
    total_->setText(QString::number(counts.alive + counts.dead));
}

void TSoldierTab::DrawSoldierBars(bool live) {
    const TSoldatTeil* soldier = state_.Current();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const ValueRow& row = rows_[i];
        int initial = 0;
        int gain = 0;
        // Live drawing reads the typed fields; stored drawing reads stats and also writes the
        // fields.
        if (live) {
            initial = NumberIn(row.initialEdit);
            if (row.gain >= 0) gain = NumberIn(row.gainEdit);
        } else if (soldier != nullptr) {
            initial = soldier->stats[static_cast<std::size_t>(row.initial)];
            if (row.gain >= 0) gain = soldier->stats[static_cast<std::size_t>(row.gain)];
            row.initialEdit->setText(QString::number(initial));
            // Psionic rows get "0" in their disabled gain field.
            row.gainEdit->setText(QString::number(gain));
        }
        // Typed values are drawn as "Übernehmen" would store them, so no bar leaves the panel.
        initial = std::clamp(initial, 0, kMostBar);
        // Initial 200 with gain 80 draws a gain bar of only 55, with the marker at 405, and the
        // label shows 255 rather than the typed sum.
        gain = std::clamp(gain, 0, kMostBar - initial);
        // Bars sit 4 pixels below their row's top, so the first spans y 196-209.
        const int y = kRowsY + static_cast<int>(i) * kRowStep + 4;
        row.c->setGeometry(kBarsX, y, initial, kBarHeight);
        row.d->setGeometry(kBarsX + initial, y, gain, kBarHeight);
        row.e->setGeometry(kBarsX + initial + gain, y, 2, kBarHeight);
        // A zero-width bar is hidden; the end marker always shows.
        row.c->setVisible(initial > 0);
        row.d->setVisible(gain > 0);
        row.f->setText(QString::number(initial + gain));
    }
}

void TSoldierTab::SViewChange() {
    // Ignores selection changes made from code under a ListUpdate.
    if (ListUpdating) return;
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    // No item, or the row already current, changes nothing.
    if (row < 0 || row == state_.current) return;
    Session& session = state_.session;
    if (session.CurrentData.Soldiers.Find(row) == nullptr) {
        // A row without a record shows an error from ErrorTable and hides the whole soldier tab.
        session.dialogs.Message(GetTextFmt(*session.ErrorTable, 5, "SViewChange"));
        session.HideTab(kTabSoldier);
        return;
    }
    state_.current = row;
    ShowSoldier(tools_->IsOpen());
}

void TSoldierTab::SOkClick() {
    TSoldatTeil* soldier = state_.Current();
    if (soldier == nullptr) return;
    SoldierForm form;
    form.name = FromQString(name_->text());
    // A box with no item (-1) leaves the form's rank or armour unset.
    if (rank_->currentIndex() >= 0) form.rankItem = rank_->currentIndex();
    if (armour_->currentIndex() >= 0) form.armourItem = armour_->currentIndex();
    // The base counts as editable only when both the base box and "Im Transfer" are enabled.
    form.baseEditable = base_->isEnabled() && inTransfer_->isEnabled();
    form.baseItem = base_->currentIndex();
    form.inTransfer = inTransfer_->isChecked();
    if (base_->isEnabled() && base_->currentIndex() >= 0) form.homeItem = base_->currentIndex();
    const int craftItem = craft_->currentIndex();
    // Keeps the soldier's craft when the box is disabled, holds an unlisted craft the user left
    // alone, or has an item outside craftChoice_.
    const bool keepCraft = !craft_->isEnabled() || craftUnlisted_ || craftItem < 0 ||
                           craftItem >= static_cast<int>(craftChoice_.size());
    form.craft = keepCraft ? soldier->craft : craftChoice_[static_cast<std::size_t>(craftItem)];
    form.kills = FromQString(kills_->text());
    form.missions = FromQString(missions_->text());
    form.recovery = FromQString(recovery_->text());
    for (const ValueRow& row : rows_) {
        // The form carries the fields' text as typed, indexed by stat.
        form.values[static_cast<std::size_t>(row.initial)] = FromQString(row.initialEdit->text());
        if (row.gain >= 0)
            form.values[static_cast<std::size_t>(row.gain)] = FromQString(row.gainEdit->text());
    }
    form.psiTraining = psiTraining_->isChecked();
    form.look = look_->value();
    form.female = !male_->isChecked();
    bool transferChanged = false;
    // If EditWithinLimits reports false, nothing is refreshed and no step is recorded.
    if (!host_.EditWithinLimits(
            [&] { transferChanged = AcceptSoldier(state_.session, *soldier, form); })) {
        return;
    }
    // The copy targets are refilled, since the soldier's name may have changed.
    tools_->FillCopyTargets();
    if (transferChanged) host_.TransfersChanged();
    ShowSoldier(false);
    host_.StepMade(kResStepSoldierTaken);
}

void TSoldierTab::SRestoreClick() {
    TSoldatTeil* soldier = state_.Current();
    if (soldier == nullptr) return;
    // A restore always tells the host of transfer changes afterwards.
    RestoreSoldier(state_.session, *soldier);
    tools_->FillCopyTargets();
    host_.TransfersChanged();
    ShowSoldier(false);
    host_.StepMade(kResStepSoldierRestored);
}

void TSoldierTab::SDelClick() {
    TSoldatTeil* soldier = state_.Current();
    if (soldier == nullptr) return;
    // The button sits right below the list, where a click meant for another soldier lands.
    Session& session = state_.session;
    // Only an answer of Yes goes on to mark the soldier dead.
    if (session.dialogs.Box(GetTextFmt(*session.ResTable, kResMarkDeadQuestion, soldier->name),
                            GetTextFmt(*session.ResTable, kResQuestionTitle),
                            Dialogs::Buttons::YesNo,
                            Dialogs::Icon::Question) != Dialogs::Answer::Yes) {
        return;
    }
    // If marking fails, nothing is refreshed and no step is recorded.
    if (!MarkSoldierDead(session, *soldier)) return;
    ShowSoldier(false);
    host_.StepMade(kResStepSoldierRemoved);
}

void TSoldierTab::SAddClick() {
    AddNewSoldier(false);
}

void TSoldierTab::SAdd2Click() {
    AddNewSoldier(true);
}

void TSoldierTab::AddNewSoldier(bool random) {
    const TSoldatTeil* soldier = nullptr;
    if (!host_.EditWithinLimits(
            [&] { soldier = vorlan::AddSoldier(state_.session, random, state_.random); })) {
        return;
    }
    // No soldier added means no refresh and no step.
    if (soldier == nullptr) return;
    {
        const ListUpdate updating;
        // A row is appended only for a number beyond the list's end; a lower number reuses its
        // row, which ShowSoldier's RefreshRow updates.
        if (soldier->number >= list_->topLevelItemCount()) AddSoldierRow(*soldier);
        state_.current = soldier->number;
        SelectRow(soldier->number);
    }
    tools_->FillCopyTargets();
    ShowSoldier(false);
    host_.StepMade(kResStepSoldierAdded);
}

void TSoldierTab::SSonderClick() {
    if (state_.Current() == nullptr) return;
    tools_->Open();
}

void TSoldierTab::RBMClick() {
    // Female look 2 gives picture 6; the clamp keeps the index within the eight portraits.
    const int picture = (male_->isChecked() ? 0 : 4) + look_->value();
    picture_->setPixmap(pictures_[static_cast<std::size_t>(std::clamp(picture, 0, 7))]);
}

void TSoldierTab::SoldatChange() {
    // Typing redraws from the fields, but filling from code under a ListUpdate does not.
    if (!ListUpdating) DrawSoldierBars(true);
}

}  // namespace vorlan
