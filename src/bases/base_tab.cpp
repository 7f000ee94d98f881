/*
 * Builds and runs the bases tab. Eight slot buttons choose a base. A grid of tile labels shows its
 * layout, with a transparent TBasisMatrix on top that takes the mouse. A side column holds the
 * facility list, the build-days field, the action buttons and an overview tree. Releases on the
 * matrix place or pick facilities through PlaceFacilityAt and PickFacility, then redraw every cell
 * and the overview. The three sub-panels share state_ (the session and the shown slot) with the
 * tab. ShowData reloads tiles after a change of game kind, resets the stores quantities the first
 * time only, and shows slot 0.
 */
#include "bases/base_tab.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "bases/base_edit.h"
#include "bases/base_extra_panel.h"
#include "bases/base_grid.h"
#include "bases/base_grid_widget.h"
#include "bases/base_list.h"
#include "bases/base_name_panel.h"
#include "bases/base_picture_widget.h"
#include "bases/base_stores.h"
#include "bases/base_stores_panel.h"
#include "session/step_names.h"
#include "text/dialogs.h"
#include "text/qt_text.h"
#include "text/text_format.h"
#include "text/text_table.h"
#include "widgets/editor_host.h"
#include "widgets/input_field.h"
#include "widgets/view_only.h"

namespace vorlan {

namespace {

// Where the grid lies on the sheet; tile (row r, column c) at kGridOrigin + 42 * (c, r).
const QPoint kGridOrigin(2, 43);
// Slot pictures are 26 pixels square and start 31 pixels apart, so slot 7 begins at x = 2 + 7 * 31
// = 219.
constexpr int kPictureSize = 26;
constexpr int kPictureStep = 31;
// Left edge of the side column. The small panels start 4 pixels left of it, at 264, and are 294
// wide, so they end at 558, the same right edge as kPanelArea (2 + 556).
constexpr int kSideX = 268;
// Five buttons 108 wide with 4-pixel gaps start at x = 2, 114, 226, 338 and 450, so the last ends
// at 558.
constexpr int kButtonsY = 305;
constexpr int kButtonWidth = 108;
// Only a floor: the constructor widens it to hold the whole overview.
const QSize kSheetSize(562, 340);
const QRect kPanelArea(2, 40, 556, 296);
const QRect kSmallPanelArea(kSideX - 4, 40, 294, 228);

// GetTextOr falls back to kHeadingDefault when the caption table lacks this entry; the %d receives
// slot + 1.
constexpr int kHeadingCaption = 22;  // CaptionTable
constexpr const char* kHeadingDefault = "St\xfctzpunkt Nr. %d :";
constexpr int kGridHint = 54;  // ResTable: what the mouse buttons do on the grid
// ResTable: the overview's heading and its three column headings.
constexpr int kSummaryHeading = 57;
// Entries 58, 59 and 60 give the three column headings, read in ShowSummary.
constexpr int kSummaryColumns = 58;
// Lies right of the side column at x = 268 + 306 = 574. Its right edge, 574 + 456 - 1 = 1029, plus
// 1 and the margin gives a minimum sheet width of 1034. Its bottom, 459, gives a minimum height of
// 464.
const QRect kSummaryArea(kSideX + 306, 36, 456, 424);
constexpr int kSheetMargin = 4;

// Builds the object names once, zero-padded to two digits: cell 0 gives Kompo01, cell 9 gives
// Kompo10. The static array lives for the whole program, so the returned view stays valid. The
// cell must lie in 0..kBaseCells-1; nothing checks it.
std::string_view KompoName(int cell) {
    static const std::array<std::string, kBaseCells> names = [] {
        std::array<std::string, kBaseCells> made;
        for (int n = 0; n < kBaseCells; ++n) {
            made[n] = QString("Kompo%1").arg(n + 1, 2, 10, QChar('0')).toStdString();
        }
        return made;
    }();
    return names[cell];
}

}  // namespace

TBaseTab::TBaseTab(QWidget& sheet, Session& session, TEditorHost& host)
    : TEditorTab(sheet, host), sheet_(sheet), state_{session} {
    // The overview lies beside the controls; the sheet holds it whole, so a window made narrower
    // by shorter captions (English) does not cut its last column.
    sheet.setMinimumSize(kSheetSize.expandedTo(
        QSize(kSummaryArea.right() + 1 + kSheetMargin, kSummaryArea.bottom() + 1 + kSheetMargin)));
    // Order matters. BuildGrid paints tiles_[0] into every cell and status_[1] into every slot, so
    // both must exist first. BuildSide creates extraButton_, which the extra panel receives below.
    LoadTiles();
    // status_[0] marks a slot with a base and status_[1] an empty one; BaseNamesChanged picks
    // between them with BaseExists.
    status_ = {StatusPicture(0), StatusPicture(1)};
    BuildGrid(sheet);
    BuildSide(sheet);

    // The stores panel takes the large area. The name panel and the extra panel share the smaller
    // area over the side column, which is why BSonderClick refuses to open the extra panel while
    // another one is open.
    storesPanel_ = new TBaseStoresPanel(&sheet, host, state_);
    storesPanel_->setGeometry(kPanelArea);
    namePanel_ = new TBaseNamePanel(&sheet, host, state_);
    namePanel_->setGeometry(kSmallPanelArea);
    extraPanel_ = new TBaseExtraPanel(&sheet, host, state_);
    extraPanel_->setGeometry(kSmallPanelArea);
    // The button that opened the extra functions closes them again.
    extraPanel_->SetCancelButton(*extraButton_);
    for (const TSubPanel* panel :
         std::initializer_list<const TSubPanel*>{storesPanel_, namePanel_, extraPanel_}) {
        AddPanel(*panel);
    }
    // Loading a base through the extra panel redraws the grid and the overview of the shown slot.
    connect(extraPanel_, &TBaseExtraPanel::baseLoaded, this, &TBaseTab::DrawAllCells);
    // The filter catches the sheet's resize events for FitToSheet.
    sheet.installEventFilter(this);
}

bool TBaseTab::eventFilter(QObject* watched, QEvent* event) {
    // The event is never swallowed: after fitting, the base class still receives it.
    if (watched == &sheet_ && event->type() == QEvent::Resize) FitToSheet();
    return TEditorTab::eventFilter(watched, event);
}

void TBaseTab::FitToSheet() {
    // The grid, the facility list and the buttons keep their places; a larger window goes to the
    // overview beside them, and its height also to the stores list, which leaves the overview in
    // sight.
    const QSize room = sheet_.size() - QSize(kSheetMargin, kSheetMargin);
    // Example: a 1200 x 600 sheet leaves room of 1196 x 596. The overview grows to 1196 - 574 =
    // 622 wide and 596 - 36 = 560 high. The stores panel stays 556 wide but grows to 596 - 40 =
    // 556 high, unless its minimum size hint is larger. Neither widget ever shrinks below its
    // constant.
    summary_->setGeometry(QRect(kSummaryArea.topLeft(), kSummaryArea.size().expandedTo(QSize(
                                                            room.width() - kSummaryArea.x(),
                                                            room.height() - kSummaryArea.y()))));
    storesPanel_->setGeometry(
        QRect(kPanelArea.topLeft(),
              kPanelArea.size()
                  .expandedTo(QSize(kPanelArea.width(), room.height() - kPanelArea.y()))
                  .expandedTo(storesPanel_->minimumSizeHint())));
}

void TBaseTab::LoadTiles() {
    // Records which game kind the tiles were made for, so ShowData rebuilds them only after a
    // change. tiles_ is indexed by tile number.
    tilesGameKind_ = state_.session.GameKind;
    tiles_.clear();
    for (int tile = 0; tile < kFacilityTiles; ++tile) {
        tiles_.push_back(FacilityTile(tile, tilesGameKind_));
    }
}

void TBaseTab::BuildGrid(QWidget& sheet) {
    for (int slot = 0; slot < kBaseSlots; ++slot) {
        auto* picture = new TPictureButton(&sheet);
        picture->setObjectName(QString("BasePic%1").arg(slot + 1));
        picture->setGeometry(2 + slot * kPictureStep, 8, kPictureSize, kPictureSize);
        // Every slot starts as empty until BaseNamesChanged, called with status, sets its real
        // picture.
        slotPictures_[slot] = status_[1];
        picture->setPixmap(slotPictures_[slot]);
        // The slot index is captured by value, so each button always selects its own slot.
        connect(picture, &TPictureButton::clicked, this, [this, slot] { SelectBase(slot); });
        basePics_[slot] = picture;
    }
    for (int cell = 0; cell < kBaseCells; ++cell) {
        auto* tile = new QLabel(&sheet);
        tile->setObjectName(QString::fromUtf8(KompoName(cell).data()));
        // Cells run row by row: cell = row * kBaseGridSide + column.
        const int column = cell % kBaseGridSide;
        const int row = cell / kBaseGridSide;
        tile->setGeometry(kGridOrigin.x() + kTileStep * column, kGridOrigin.y() + kTileStep * row,
                          kTileSize, kTileSize);
        tile->setPixmap(tiles_[0]);
        cells_[cell] = tile;
    }
    // The matrix covers every cell and is raised above them. It receives the mouse, while the
    // labels only show pictures.
    matrix_ = new TBasisMatrix(&sheet);
    matrix_->setObjectName("BasisMatrix");
    MarkChangesData(*matrix_);
    matrix_->setGeometry(QRect(kGridOrigin, QSize(kGridPixels, kGridPixels)));
    matrix_->raise();
    placePart_ = new QLabel(&sheet);
    placePart_->setObjectName("PlacePart");
    // The preview of the chosen facility follows the mouse. It must ignore mouse events, or it
    // would cover the matrix under the pointer and cut off its move and release events.
    placePart_->setAttribute(Qt::WA_TransparentForMouseEvents);
    placePart_->resize(kTileSize, kTileSize);
    placePart_->hide();

    connect(matrix_, &TBasisMatrix::mouseMoved, this, &TBaseTab::BasisMatrixMouseMove);
    connect(matrix_, &TBasisMatrix::mouseReleased, this, &TBaseTab::BasisMatrixMouseUp);
    // Leaving the matrix hides the preview.
    connect(matrix_, &TBasisMatrix::mouseLeft, this, &TBaseTab::BaseMouseMove);
}

void TBaseTab::BuildSide(QWidget& sheet) {
    nameS1_ = MakeLabel("NameS1", QString());
    nameS2_ = MakeLabel("NameS2", QString());
    // The base's name as the player typed it, never markup.
    nameS2_->setTextFormat(Qt::PlainText);
    QFont bold = nameS2_->font();
    bold.setBold(true);
    nameS2_->setFont(bold);
    // Each widget made by MakeLabel, MakeEdit or MakeButton is moved onto the sheet with setParent
    // before its geometry is set.
    nameS1_->setParent(&sheet);
    nameS2_->setParent(&sheet);
    nameS1_->setGeometry(kSideX, 12, 124, 20);
    nameS2_->setGeometry(kSideX + 124, 12, 166, 20);

    selPart_ = new QLabel(&sheet);
    selPart_->setObjectName("SelPart");
    selPart_->setGeometry(kSideX, kGridOrigin.y(), kTileSize, kTileSize);
    selPartL_ = MakeLabel("SelPartL", QString());
    selPartL_->setParent(&sheet);
    selPartL_->setGeometry(kSideX + 50, kGridOrigin.y() + 12, 240, 20);

    facilities_ = new QListWidget(&sheet);
    facilities_->setObjectName("BasisTeil");
    facilities_->setGeometry(kSideX, 92, 290, 166);
    QLabel* daysLabel = MakeLabel("Label21", "Bauzeit :");
    daysLabel->setParent(&sheet);
    daysLabel->setGeometry(kSideX, 270, 70, 20);
    buildDays_ = MakeEdit("BauzeitS", 3);
    buildDays_->setParent(&sheet);
    buildDays_->setGeometry(kSideX + 72, 267, 48, 24);
    buildDays_->setText("0");
    // Limits typed build days to the range 0..kMaxBuildDaysField.
    SetNumberField(*buildDays_, 0, kMaxBuildDaysField);

    nameButton_ = MakeButton("SNameB", "Stützpunktname");
    storesButton_ = MakeButton("InventarB", "Inventar");
    finishButton_ = MakeButton("BFertig", "Alles Fertig");
    extraButton_ = MakeButton("BSonder", "Extrafunktionen");
    restoreButton_ = MakeButton("BRestore", "Originalwerte");
    int x = 2;
    for (QPushButton* button :
         {nameButton_, storesButton_, finishButton_, extraButton_, restoreButton_}) {
        button->setParent(&sheet);
        button->setGeometry(x, kButtonsY, kButtonWidth, 28);
        // Every button starts disabled; SelectBase enables them once a base exists.
        button->setEnabled(false);
        x += kButtonWidth + 4;
    }

    summaryL_ = MakeLabel("BaseSummaryL", QString());
    summaryL_->setParent(&sheet);
    summaryL_->setGeometry(kSummaryArea.x(), 12, kSummaryArea.width(), 20);
    summary_ = new QTreeWidget(&sheet);
    summary_->setObjectName("BaseSummary");
    summary_->setGeometry(kSummaryArea);
    summary_->setRootIsDecorated(false);
    summary_->setSelectionMode(QAbstractItemView::NoSelection);
    summary_->setFocusPolicy(Qt::NoFocus);
    summary_->setColumnCount(3);
    summary_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only the first two columns get a width; the third takes the rest, since the horizontal
    // scroll bar is off.
    summary_->setColumnWidth(0, 250);
    summary_->setColumnWidth(1, 80);

    // The keys move the choice; a click also counts on the entry already chosen, which gives its
    // default days back after other days were typed.
    connect(facilities_, &QListWidget::currentRowChanged, this, &TBaseTab::BasisTeilClick);
    connect(facilities_, &QListWidget::itemClicked, this, &TBaseTab::BasisTeilClick);
    connect(buildDays_, &QLineEdit::textChanged, this, &TBaseTab::BauzeitSChange);
    connect(nameButton_, &QPushButton::clicked, this, &TBaseTab::SNameBClick);
    connect(storesButton_, &QPushButton::clicked, this, &TBaseTab::InventarBClick);
    // A slot that is only viewed still shows its stores; its layout cannot be built on.
    MarkViewOnly(*storesButton_);
    connect(finishButton_, &QPushButton::clicked, this, &TBaseTab::BFertigClick);
    connect(extraButton_, &QPushButton::clicked, this, &TBaseTab::BSonderClick);
    connect(restoreButton_, &QPushButton::clicked, this, &TBaseTab::BRestoreClick);
}

std::vector<CaptionRow> TBaseTab::Captions() const {
    return {{63, "SNameB"},  {64, "InventarB"}, {65, "BFertig"},
            {66, "BSonder"}, {67, "BRestore"},  {81, "Label21"}};
}

std::vector<NameListFill> TBaseTab::NameLists() const {
    // Fills BasisTeil with kFacilityEntries caption texts, starting at entry 45.
    return {{"BasisTeil", NameListKind::Items, {{NameTable::Caption, 45, kFacilityEntries}}}};
}

void TBaseTab::ShowData() {
    // The window outlives a change of game, and the hangar looks different in each.
    if (state_.session.GameKind != tilesGameKind_) LoadTiles();
    matrix_->setToolTip(ToQString(GetTextOr(*state_.session.ResTable, kGridHint, "")));
    host_.BaseNamesChanged(true);
    // The stores quantities are reset on the first ShowData only; later loads and saves keep what
    // the panel holds.
    if (!quantitiesReset_) {
        storesPanel_->ResetQuantities();
        quantitiesReset_ = true;
    }
    {
        // Blocked so that choosing row 1 does not run BasisTeilClick, which would replace the
        // build days with the entry's default. The labels are instead set by hand below.
        const QSignalBlocker quiet(facilities_);
        facilities_->setCurrentRow(1);
    }
    selPart_->setPixmap(tiles_[1]);
    placePart_->setPixmap(tiles_[1]);
    const QListWidgetItem* entry = facilities_->item(1);
    selPartL_->setText(entry != nullptr ? entry->text() : QString());
    // If a combo box named InvSCB1 exists on the sheet, it goes back to its first entry.
    if (auto* mode = sheet_.findChild<QComboBox*>("InvSCB1")) mode->setCurrentIndex(0);
    // Slot 0 is shown after every load. If it has no base, SelectBase shows the error and keeps
    // the previous frame and slot.
    SelectBase(0);
}

std::vector<QWidget*> TBaseTab::ControlsWriting(int file) const {
    if (file != kBaseDat) return {};
    // BASE.DAT is the only file written from this tab, and every control of the sheet counts for
    // it.
    return {&sheet_};
}

void TBaseTab::SetEditingEnabled(bool enabled) {
    // extraButton_ is left out so that it can still close its own panel while editing is locked.
    for (QWidget* control :
         std::initializer_list<QWidget*>{matrix_, nameButton_, storesButton_, finishButton_,
                                         buildDays_, restoreButton_, facilities_}) {
        control->setEnabled(enabled);
    }
    for (TPictureButton* picture : basePics_) picture->setEnabled(enabled);
    // A closing panel may have changed the staff.
    ShowSummary();
}

void TBaseTab::BaseNamesChanged(bool withStatus) {
    const TSpielDaten& data = state_.session.CurrentData;
    // When BaseBoxNames yields nothing, both boxes end up empty with no current entry (-1).
    const std::vector<std::string> names = BaseBoxNames(data).value_or(std::vector<std::string>{});
    for (const char* boxName : {"BSonderCB1", "InvBListe"}) {
        // Both boxes must exist on the sheet, because the lookup result is used without a check.
        auto* box = sheet_.findChild<QComboBox*>(boxName);
        box->clear();
        for (const std::string& name : names) box->addItem(ToQString(name));
        box->setCurrentIndex(names.empty() ? -1 : 0);
    }
    for (int slot = 0; slot < kBaseSlots; ++slot) {
        if (withStatus) {
            slotPictures_[slot] = status_[BaseExists(data, slot) ? 0 : 1];
            ShowSlotPicture(slot);
        }
        // Only slots that have a record get a new tooltip; an empty slot keeps the tooltip it had.
        if (const TBasisTeil* base = data.Bases.Find(slot)) {
            basePics_[slot]->setToolTip(PlainToolTip(ToQString(base->name)));
        }
    }
    if (const TBasisTeil* base = state_.CurrentBase()) nameS2_->setText(ToQString(base->name));
}

void TBaseTab::ShowSlotPicture(int slot) {
    basePics_[slot]->setPixmap(slotPictures_[slot]);
}

QString TBaseTab::RecordName() const {
    const TBasisTeil* base = state_.CurrentBase();
    return base != nullptr ? ToQString(base->name) : QString();
}

void TBaseTab::SelectRecord(int record) {
    // Skips a slot without a base, so selecting a record never brings up SelectBase's error
    // message.
    if (BaseExists(state_.session.CurrentData, record)) SelectBase(record);
}

void TBaseTab::SelectBase(int slot) {
    Session& session = state_.session;
    const TBasisTeil* base = session.CurrentData.Bases.Find(slot);
    if (base == nullptr) {
        session.dialogs.Message(GetTextFmt(*session.ErrorTable, 5, "ChangeBase"));
        return;
    }
    // The previously framed picture goes back to a black frame before the new slot gets the yellow
    // one. Since ShowSlotPicture shows slotPictures_, the frame stays on the stored picture until
    // BaseNamesChanged with status replaces it.
    if (framedSlot_ >= 0) {
        FramePicture(slotPictures_[framedSlot_], Qt::black);
        ShowSlotPicture(framedSlot_);
    }
    FramePicture(slotPictures_[slot], Qt::yellow);
    ShowSlotPicture(slot);
    framedSlot_ = slot;
    state_.currentSlot = slot;

    nameS1_->setText(
        ToQString(FormatText(GetTextOr(*session.CaptionTable, kHeadingCaption, kHeadingDefault),
                             {std::int64_t{slot + 1}})));
    nameS2_->setText(ToQString(base->name));
    // The buttons the lock disables stay disabled while a panel is open, whatever the base.
    const bool exists = BaseExists(session.CurrentData, slot);
    for (QPushButton* button : {nameButton_, storesButton_, finishButton_, restoreButton_}) {
        button->setEnabled(exists && !session.EditingLocked);
    }
    // This button ignores the lock, in the same way SetEditingEnabled skips it.
    extraButton_->setEnabled(exists);
    DrawAllCells();
}

void TBaseTab::DrawCell(int cell) {
    const TBasisTeil* base = state_.CurrentBase();
    if (base == nullptr) return;
    const auto tile = TileOfCell(*base, cell);
    // A cell for which TileOfCell yields no tile keeps whatever picture it showed before.
    if (!tile) return;
    // A copy, so the days overlay never changes the shared tile in tiles_.
    QPixmap picture = tiles_[*tile];
    const std::string days = BuildDaysLabel(*base, cell);
    if (!days.empty()) {
        QPainter p(&picture);
        QFont font = p.font();
        font.setBold(true);
        p.setFont(font);
        const QString text = QString::fromStdString(days);
        // The box is as wide as the text and one font line high, at (5, 5). It is filled with
        // black at alpha 170 of 255 behind white text, so the days can be read on any tile.
        const QRect box = p.fontMetrics().boundingRect(text).translated(5, 5);
        const QRect area(5, 5, box.width(), p.fontMetrics().height());
        p.fillRect(area, QColor(0, 0, 0, 170));
        p.setPen(Qt::white);
        p.drawText(area, Qt::AlignLeft | Qt::AlignTop, text);
    }
    cells_[cell]->setPixmap(picture);
}

void TBaseTab::DrawAllCells() {
    for (int cell = 0; cell < kBaseCells; ++cell) DrawCell(cell);
    ShowSummary();
}

void TBaseTab::ShowSummary() {
    if (state_.session.ResTable == nullptr) return;
    const TText& res = *state_.session.ResTable;
    // Headings are set on every call, so a newly loaded text table shows at once. With no base, or
    // an empty slot, only the headings remain.
    summaryL_->setText(ToQString(GetTextOr(res, kSummaryHeading, "")));
    QStringList headings;
    for (int column = 0; column < 3; ++column) {
        headings << ToQString(GetTextOr(res, kSummaryColumns + column, ""));
    }
    summary_->setHeaderLabels(headings);
    summary_->clear();
    const TBasisTeil* base = state_.CurrentBase();
    if (base == nullptr || !BaseExists(state_.session.CurrentData, state_.currentSlot)) return;
    const auto addRow = [this](const QString& name, int count, int building) {
        auto* row = new QTreeWidgetItem(summary_, {name, QString::number(count),
                                                   building > 0 ? QString::number(building) : ""});
        row->setTextAlignment(1, Qt::AlignRight);
        row->setTextAlignment(2, Qt::AlignRight);
    };
    // The staff rows carry the names the stores list gives them.
    const int gameKind = state_.session.GameKind;
    // Staff names are read from the stores panel's tree, at the row StaffRow gives for the game
    // kind. If that tree or row is missing, the name is empty.
    const auto* stores = sheet_.findChild<QTreeWidget*>("InvListe");
    for (const auto& [which, count] : {std::pair{0, base->staff1}, std::pair{1, base->staff2}}) {
        const QTreeWidgetItem* named =
            stores != nullptr ? stores->topLevelItem(StaffRow(gameKind, which)) : nullptr;
        addRow(named != nullptr ? named->text(0) : QString(), count, 0);
    }
    for (const FacilityCount& count : FacilityCounts(*base)) {
        const QListWidgetItem* named = facilities_->item(count.entry);
        // The count column is finished plus building. For example, 2 finished and 1 building shows
        // 3, with 1 in the last column; 0 building leaves that column blank.
        addRow(named != nullptr ? named->text() : QString(), count.finished + count.building,
               count.building);
    }
}

int TBaseTab::SelectedEntry() const {
    return facilities_->currentRow();
}

void TBaseTab::BasisTeilClick() {
    const int entry = SelectedEntry();
    // Rows out of range are ignored, such as -1 when the list has no current row.
    if (entry < 0 || entry >= kFacilityEntries) return;
    selPartL_->setText(facilities_->item(entry)->text());
    selPart_->setPixmap(tiles_[TileOfEntry(entry)]);
    placePart_->setPixmap(tiles_[TileOfEntry(entry)]);
    // Any typed days are replaced with the default for the chosen entry.
    buildDays_->setText(QString::number(DefaultBuildDays(entry)));
}

void TBaseTab::BauzeitSChange() {
    // NormalizeBuildDaysField turns the typed text into a valid number of days for the chosen
    // entry.
    const QString wanted =
        QString::number(NormalizeBuildDaysField(FromQString(buildDays_->text()), SelectedEntry()));
    // Setting the text raises this handler again, which then finds the value valid.
    if (buildDays_->text() != wanted) buildDays_->setText(wanted);
}

void TBaseTab::BasisMatrixMouseMove(int x, int y) {
    // Offset by the grid origin plus (2, 1): a move at (0, 0) puts the preview at (4, 44). The
    // preview always moves, but it is only shown over an existing base.
    placePart_->move(x + kGridOrigin.x() + 2, y + kGridOrigin.y() + 1);
    if (BaseExists(state_.session.CurrentData, state_.currentSlot)) {
        placePart_->show();
        placePart_->raise();
    }
}

void TBaseTab::BaseMouseMove() {
    placePart_->hide();
}

void TBaseTab::BasisMatrixMouseUp(Qt::MouseButton button, int x, int y) {
    const TBasisTeil* base = state_.CurrentBase();
    const auto cell = CellAtPixel(x, y);
    if (base == nullptr || !cell || !BaseExists(state_.session.CurrentData, state_.currentSlot)) {
        return;
    }
    // The right button only reads the cell: it moves the list and the days field to the facility
    // found there, and the base itself is not changed.
    if (button == Qt::RightButton) {
        const auto picked = PickFacility(*base, *cell);
        if (!picked) return;
        {
            // Blocked so that BasisTeilClick runs exactly once, by the explicit call below. The
            // default days it sets are then replaced by the picked facility's days.
            const QSignalBlocker quiet(facilities_);
            facilities_->setCurrentRow(picked->entry);
        }
        BasisTeilClick();
        buildDays_->setText(QString::number(picked->days));
        return;
    }
    bool placed = false;
    // A false return from EditWithinLimits ends the click with nothing redrawn and no step
    // recorded.
    if (!host_.EditWithinLimits([&] {
            placed = PlaceFacilityAt(state_.session, state_.currentSlot, *cell, SelectedEntry(),
                                     FromQString(buildDays_->text()));
        })) {
        return;
    }
    if (placed) {
        DrawAllCells();
        // The empty entry of the list takes a facility away: the step says so.
        const TBasisTeil* changed = state_.CurrentBase();
        const bool removed =
            changed != nullptr && changed->layout[static_cast<std::size_t>(*cell)] == kEmptyCell;
        host_.StepMade(removed ? kResStepBaseCleared : kResStepBaseLayout);
    }
}

void TBaseTab::BFertigClick() {
    FinishBase(state_.session, state_.currentSlot);
    DrawAllCells();
    host_.StepMade(kResStepBaseFinished);
}

void TBaseTab::BRestoreClick() {
    RestoreBase(state_.session, state_.currentSlot);
    // SelectBase rather than DrawAllCells, so that the name and the button states also follow the
    // restored record.
    SelectBase(state_.currentSlot);
    host_.StepMade(kResStepBaseRestored);
}

void TBaseTab::InventarBClick() {
    storesPanel_->Open();
}

void TBaseTab::SNameBClick() {
    namePanel_->Open();
}

void TBaseTab::BSonderClick() {
    // The button stays usable under the lock, so that it closes its own panel; it must not open
    // that panel over the other two.
    if (storesPanel_->IsOpen() || namePanel_->IsOpen()) return;
    extraPanel_->Toggle();
}

}  // namespace vorlan
