#include "app/launcher_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <utility>

#include "app/stub_windows.h"
#include "app/title_picture.h"
#include "editor/changes_texts.h"
#include "editor/ufo_save_window.h"
#include "session/game_search.h"
#include "session/slots.h"
#include "text/dialogs.h"
#include "text/encoding.h"
#include "text/qt_text.h"
#include "text/text_format.h"
#include "util/paths.h"

namespace vorlan {

namespace {

constexpr QSize kClientSize(445, 247);
constexpr const char* kWelcomeDefault =
    "Willkommen bei Vorlan! Bitte unter Konfiguration die Ordner der Spiele angeben.";
const QRect kPictureArea(2, 2, kTitleWidth, kTitleHeight);
// The search looks into this many folders between two looks at the window, and gives up after
// this long: a search that found nothing by then would find nothing worth the wait.
constexpr int kSearchSlice = 40;
constexpr qint64 kSearchTimeLimitMs = 30000;
// The progress shows once the search takes longer than this.
constexpr int kSearchProgressAfterMs = 400;

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, QRect place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    return button;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, QRect place,
                  bool underlined = false) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    if (underlined) {
        QFont font = label->font();
        font.setUnderline(true);
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

QFrame* MakePanel(QWidget* parent, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setGeometry(kPictureArea);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    panel->hide();
    return panel;
}

}  // namespace

TForm1::TForm1(Dialogs& dialogs, std::string workingFolder, std::string programFolder,
               QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), workingFolder_(WithTrailingSeparator(workingFolder)) {
    configPath_ = workingFolder_ + "Vorlan.cfg";
    // A first start has no configuration yet, which is no error: the player is greeted in the
    // language file's words (read only after the configuration, which may name it) and the
    // configuration opens by itself.
    welcomePending_ = FirstStart(configPath_);
    const bool configRead = ReadConfiguration(config_, configPath_);
    ReadLanguageFile(tables_, config_.LanguagePath, workingFolder_, programFolder, &dialogs_);
    // Reported only now, in the language file's words.
    if (!configRead && !welcomePending_) {
        dialogs_.Message(Text(kResConfigReadFailed,
                              "Fehler beim Einlesen der Konfigurationsdatei (Vorlan.cfg)"));
    }
    BuildWindow();
    if (welcomePending_) ConfigPopupClick();
}

TForm1::~TForm1() {
    // A failure is reported by the writer's own box, once.
    WriteConfiguration(config_, configPath_, dialogs_, tables_.Fehler);
}

std::string TForm1::Text(int number, const char* germanUtf8) const {
    return GetTextOr(tables_.Res, number, Utf8ToWindows1252(germanUtf8));
}

QString TForm1::Caption(int number, const char* germanUtf8) const {
    return ToQString(Text(number, germanUtf8));
}

void TForm1::Attach(StubWindow& ufoMain, StubWindow& xcomMain, TUfoSave& editor) {
    Attach([&ufoMain]() -> StubWindow& { return ufoMain; },
           [&xcomMain]() -> StubWindow& { return xcomMain; },
           [&editor]() -> TUfoSave& { return editor; });
    GameProperties(0);
    GameProperties(1);
    Editor();
}

void TForm1::Attach(StubFactory buildUfoMain, StubFactory buildXComMain,
                    EditorFactory buildEditor) {
    buildGameProperties_ = {std::move(buildUfoMain), std::move(buildXComMain)};
    buildEditor_ = std::move(buildEditor);
}

StubWindow* TForm1::GameProperties(std::uint8_t kind) {
    const std::size_t game = kind == 1 ? 1 : 0;
    StubWindow*& stub = gameProperties_[game];
    if (stub != nullptr || !buildGameProperties_[game]) return stub;
    stub = &buildGameProperties_[game]();
    if (game == 0) {
        stub->Localise(tables_.Res, kResUfoStubTitle, "Ufo - Programm Editor");
    } else {
        stub->Localise(tables_.Res, kResXComStubTitle, "XCom - Programm Editor");
    }
    connect(stub, &StubWindow::backRequested, this, &QWidget::show);
    return stub;
}

TUfoSave* TForm1::Editor() {
    if (editor_ != nullptr || !buildEditor_) return editor_;
    editor_ = &buildEditor_();
    connect(editor_, &TUfoSave::backRequested, this, &QWidget::show);
    connect(editor_, &TUfoSave::exitRequested, this, &TForm1::ExitClick);
    connect(editor_, &TUfoSave::placeChanged, this,
            [this](const WindowPlace& place) { config_.EditorWindow = place; });
    if (gameChosen_) editor_->BindGame(launcherKind_, tables_);
    return editor_;
}

void TForm1::BuildWindow() {
    setObjectName("Form1");
    setWindowTitle("Vorlan");

    auto* menu = new QMenuBar(this);
    menu->setObjectName("HauptMenu");
    exit_ = menu->addAction(Caption(kResLauncherExit, "B&eenden"));
    exit_->setObjectName("Exit");
    configPopup_ = menu->addAction(Caption(kResConfiguration, "Konfiguration"));
    configPopup_->setObjectName("ConfigPopup");
    connect(exit_, &QAction::triggered, this, &TForm1::ExitClick);
    connect(configPopup_, &QAction::triggered, this, &TForm1::ConfigPopupClick);
    setMenuBar(menu);

    auto* client = new QWidget(this);
    setCentralWidget(client);
    auto* title = new QLabel(client);
    title->setObjectName("Titel");
    title->setGeometry(kPictureArea);
    title->setPixmap(DrawTitlePicture(Caption(kResBanner, "Spielstand-Editor")));

    ufo_ = MakeButton(client, "Ufo", UfoName(), QRect(2, 159, 441, 41));
    xcom_ = MakeButton(client, "XCom", XComName(), QRect(2, 203, 441, 41));
    connect(ufo_, &QPushButton::clicked, this, &TForm1::UfoClick);
    connect(xcom_, &QPushButton::clicked, this, &TForm1::XComClick);

    BuildChoosePanel();
    BuildConfigPanel();
    ShowGameButtons();
    MakeFixedDialogWindow(*this, kClientSize);
}

void TForm1::BuildChoosePanel() {
    choosePanel_ = MakePanel(centralWidget(), "ChoosePanel");
    chooseLabel_ = MakeLabel(choosePanel_, "ChooseLabel", QString(), QRect(12, 8, 417, 20), true);
    auto* save =
        MakeButton(choosePanel_, "SaveMode", Caption(kResSaveMode, "Spielstände bearbeiten"),
                   QRect(20, 34, 401, 32));
    auto* main = MakeButton(choosePanel_, "MainMode",
                            Caption(kResMainMode, "Eigenschaften des Spiels verändern"),
                            QRect(20, 72, 401, 32));
    // The game-property mode has nothing to edit yet; the entry says so instead of leading into
    // an empty window.
    main->setEnabled(false);
    main->setToolTip(Caption(kResMainModeHint,
                             "Diesen Teil des Programms gibt es noch nicht: Hier "
                             "lässt sich noch nichts verändern."));
    auto* cancel = MakeButton(choosePanel_, "CancelMode", Caption(kResCancel, "Abbrechen"),
                              QRect(20, 110, 401, 32));
    connect(save, &QPushButton::clicked, this, &TForm1::SaveModeClick);
    connect(main, &QPushButton::clicked, this, &TForm1::MainModeClick);
    connect(cancel, &QPushButton::clicked, this, &TForm1::CancelModeClick);
}

void TForm1::BuildConfigPanel() {
    configPanel_ = MakePanel(centralWidget(), "ConfigPanel");
    MakeLabel(configPanel_, "Label1", Caption(kResConfigTitle, "Vorlan - Konfiguration"),
              QRect(12, 6, 300, 20), true);
    // The search fills the folders below: it sits in the title's row, above them.
    auto* search = MakeButton(configPanel_, "ConfigSearch", Caption(kResSearchButton, "Suchen"),
                              QRect(329, 3, 100, 24));
    // Each folder is named as the launcher's button names its game.
    // The note on the other game's saves lies over the right part of the game's row.
    MakeLabel(configPanel_, "Label1Pfad", UfoName(), QRect(12, 30, 417, 18));
    otherGame1_ = MakeLabel(configPanel_, "Label1Spiel", QString(), QRect(12, 30, 417, 18));
    xcom1Pfad_ = new QLineEdit(configPanel_);
    xcom1Pfad_->setObjectName("XCom1Pfad");
    xcom1Pfad_->setGeometry(12, 48, 378, 24);
    auto* search1 = MakeButton(configPanel_, "Pfad1Search", "...", QRect(395, 48, 34, 24));
    MakeLabel(configPanel_, "Label2Pfad", XComName(), QRect(12, 76, 417, 18));
    otherGame2_ = MakeLabel(configPanel_, "Label2Spiel", QString(), QRect(12, 76, 417, 18));
    for (QLabel* label : {otherGame1_, otherGame2_}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setStyleSheet("color: #b00000; font-weight: bold;");
    }
    xcom2Pfad_ = new QLineEdit(configPanel_);
    xcom2Pfad_->setObjectName("XCom2Pfad");
    xcom2Pfad_->setGeometry(12, 94, 378, 24);
    auto* search2 = MakeButton(configPanel_, "Pfad2Search", "...", QRect(395, 94, 34, 24));
    const QString hint = Caption(kResFolderHint, "Leer: das Spiel ist nicht installiert.");
    for (QLineEdit* edit : {xcom1Pfad_, xcom2Pfad_}) {
        edit->setToolTip(hint);
        edit->setPlaceholderText(hint);
    }
    showChanges_ = new QCheckBox(
        Caption(kResShowChangesSetting, "Vor dem Speichern Änderungen zeigen"), configPanel_);
    showChanges_->setObjectName("ShowChanges");
    // Beside the buttons: the panel has the height of the title picture and no more.
    showChanges_->setGeometry(12, 122, 277, 26);
    auto* ok = MakeButton(configPanel_, "ConfigOK", Caption(kResOk, "OK"), QRect(293, 122, 52, 26));
    auto* cancel = MakeButton(configPanel_, "ConfigCancel", Caption(kResCancel, "Abbrechen"),
                              QRect(349, 122, 80, 26));
    connect(search1, &QPushButton::clicked, this, &TForm1::Pfad1SearchClick);
    connect(search2, &QPushButton::clicked, this, &TForm1::Pfad2SearchClick);
    connect(search, &QPushButton::clicked, this, &TForm1::SearchClick);
    connect(ok, &QPushButton::clicked, this, &TForm1::ConfigOKClick);
    connect(cancel, &QPushButton::clicked, this, &TForm1::ConfigCancelClick);
    connect(xcom1Pfad_, &QLineEdit::textChanged, this, &TForm1::ShowFolderGames);
    connect(xcom2Pfad_, &QLineEdit::textChanged, this, &TForm1::ShowFolderGames);
}

void TForm1::ShowFolderGames() {
    const std::array<std::pair<QLineEdit*, QLabel*>, 2> fields = {
        {{xcom1Pfad_, otherGame1_}, {xcom2Pfad_, otherGame2_}}};
    for (int game = 0; game < 2; ++game) {
        const auto [edit, label] = fields[static_cast<std::size_t>(game)];
        const std::string folder = PathFromQString(edit->text().trimmed());
        const std::optional<int> saves =
            folder.empty() ? std::nullopt : GameOfSaves(WithTrailingSeparator(folder));
        const bool other = saves && *saves != game;
        // Short beside the game's name; the tooltip names the game the saves belong to.
        label->setText(other ? Caption(kResOtherGameFolder, "Spielstände des anderen Spiels!")
                             : QString());
        label->setToolTip(other ? ToQString(FormatText(Text(kResOtherGameMark, "(Spiel: %s)"),
                                                       {GameName(tables_.Res, *saves)}))
                                : QString());
    }
}

void TForm1::ShowGameButtons() {
    const QString hint = Caption(kResGameNotInstalled,
                                 "Für dieses Spiel ist kein Ordner angegeben. Bitte unter "
                                 "Konfiguration seinen Ordner angeben oder suchen lassen.");
    const std::array<std::pair<QPushButton*, const std::string*>, 2> games = {
        {{ufo_, &config_.UfoFolder}, {xcom_, &config_.XComFolder}}};
    for (const auto& [button, folder] : games) {
        const bool installed = !folder->empty();
        button->setEnabled(installed);
        button->setToolTip(installed ? QString() : hint);
    }
}

QString TForm1::UfoName() const {
    return Caption(kResUfoName, "Ufo - Enemy Unknown");
}

QString TForm1::XComName() const {
    return Caption(kResXComName, "XCom - Terror from the Deep");
}

void TForm1::ChooseGame(std::uint8_t kind, const QString& label) {
    launcherKind_ = kind;
    gameChosen_ = true;
    if (editor_ != nullptr) editor_->BindGame(kind, tables_);
    chooseLabel_->setText(label);
    choosePanel_->show();
    choosePanel_->raise();
}

void TForm1::UfoClick() {
    ChooseGame(0, UfoName());
}

void TForm1::XComClick() {
    ChooseGame(1, XComName());
}

void TForm1::CancelModeClick() {
    choosePanel_->hide();
}

void TForm1::SaveModeClick() {
    hide();
    if (TUfoSave* editor = Editor()) editor->show();
}

void TForm1::MainModeClick() {
    hide();
    if (StubWindow* stub = GameProperties(launcherKind_)) stub->show();
}

void TForm1::ExitClick() {
    close();
}

void TForm1::SetChoiceEnabled(bool enabled) {
    exit_->setEnabled(enabled);
    configPopup_->setEnabled(enabled);
    choosePanel_->setEnabled(enabled);
    if (enabled) {
        ShowGameButtons();
    } else {
        ufo_->setEnabled(false);
        xcom_->setEnabled(false);
    }
}

void TForm1::ConfigPopupClick() {
    SetChoiceEnabled(false);
    xcom1Pfad_->setText(PathToQString(config_.UfoFolder));
    xcom2Pfad_->setText(PathToQString(config_.XComFolder));
    showChanges_->setChecked(config_.ShowChangesBeforeSave);
    ShowFolderGames();
    configPanel_->show();
    configPanel_->raise();
    xcom1Pfad_->setFocus();
}

void TForm1::SearchFolder(QLineEdit& edit) {
    // A cancelled browser keeps what the edit held rather than wiping the user's path.
    const std::string folder = dialogs_.BrowseForFolder(
        Text(kResChooseFolder, "Verzeichnis auswählen ..."), PathFromQString(edit.text()));
    if (!folder.empty()) edit.setText(PathToQString(folder));
}

void TForm1::Pfad1SearchClick() {
    SearchFolder(*xcom1Pfad_);
}

void TForm1::Pfad2SearchClick() {
    SearchFolder(*xcom2Pfad_);
}

void TForm1::TakeFolder(const QLineEdit& edit, std::string& target, const QString& game) {
    const std::string folder = PathFromQString(edit.text().trimmed());
    // An empty folder says that the game is not installed; only a folder typed wrong is asked
    // about.
    if (folder.empty() || FolderExists(folder) ||
        dialogs_.Box(FormatText(Text(kResFolderMissing,
                                     "Der Ordner für %s existiert nicht. Trotzdem übernehmen?"),
                                {FromQString(game)}),
                     Text(kResNoticeTitle, "Hinweis"), Dialogs::Buttons::OkCancel,
                     Dialogs::Icon::Warning) == Dialogs::Answer::Ok) {
        target = folder;
    }
}

void TForm1::ConfigOKClick() {
    TakeFolder(*xcom1Pfad_, config_.UfoFolder, UfoName());
    TakeFolder(*xcom2Pfad_, config_.XComFolder, XComName());
    config_.ShowChangesBeforeSave = showChanges_->isChecked();
    ConfigCancelClick();
    // Written at once, so that a crash or a killed session cannot lose the folders.
    WriteConfiguration(config_, configPath_, dialogs_, tables_.Fehler);
}

void TForm1::ConfigCancelClick() {
    configPanel_->hide();
    SetChoiceEnabled(true);
    // The choice of a game that is no longer installed goes with its button.
    if (!(launcherKind_ == 0 ? ufo_ : xcom_)->isEnabled()) choosePanel_->hide();
}

void TForm1::SearchClick() {
    GameSearch search(GameSearchPlaces(searchHome_ ? *searchHome_ : SystemSearchHome()));
    QProgressDialog progress(this);
    progress.setObjectName("SearchProgress");
    progress.setWindowTitle(Caption(kResSearchButton, "Suchen"));
    progress.setCancelButtonText(Caption(kResCancel, "Abbrechen"));
    progress.setRange(0, 0);
    progress.setMinimumDuration(kSearchProgressAfterMs);
    progress.setWindowModality(Qt::WindowModal);
    QElapsedTimer clock;
    clock.start();
    // In slices on the window's own thread: the platform layer and the found list need no
    // locks, and the progress window stays responsive between two slices.
    while (search.Step(kSearchSlice) && !progress.wasCanceled() &&
           clock.elapsed() < kSearchTimeLimitMs) {
        progress.setLabelText(
            ToQString(FormatText(Text(kResSearchProgress, "Suche nach Spielständen in %s …"),
                                 {Utf8ToWindows1252(search.Current())})));
        progress.setValue(0);
        QCoreApplication::processEvents();
    }
    progress.reset();
    std::vector<FoundGame> found;
    for (const FoundGame& game : search.Found())
        if (game.game) found.push_back(game);
    if (found.empty()) {
        dialogs_.Message(Text(kResSearchNothing,
                              "Es wurde kein Ordner mit Spielständen "
                              "(GAME_1 bis GAME_10) gefunden."));
        return;
    }
    // One pick for each game: the second list holds only the other game's folders.
    std::array<bool, 2> picked = {false, false};
    while (true) {
        std::vector<const FoundGame*> rows;
        std::vector<std::string> texts;
        for (const FoundGame& game : found) {
            if (picked[static_cast<std::size_t>(*game.game)]) continue;
            rows.push_back(&game);
            texts.push_back(GameName(tables_.Res, *game.game) + ": " +
                            Utf8ToWindows1252(game.folder));
        }
        if (rows.empty()) return;
        const int chosen = dialogs_.Choose(
            Text(kResSearchTitle, "Gefundene Spiele"),
            Text(kResSearchLabel, "Welchen Ordner übernehmen? Gespeichert wird er erst mit OK."),
            texts);
        if (chosen < 0 || chosen >= static_cast<int>(rows.size())) return;
        const FoundGame& game = *rows[static_cast<std::size_t>(chosen)];
        (*game.game == 0 ? xcom1Pfad_ : xcom2Pfad_)->setText(PathToQString(game.folder));
        picked[static_cast<std::size_t>(*game.game)] = true;
    }
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!welcomePending_) return;
    welcomePending_ = false;
    // Queued, so that the window with its open configuration stands behind the greeting.
    QTimer::singleShot(0, this, &TForm1::Welcome);
}

void TForm1::Welcome() {
    const std::string text =
        Text(kResWelcome, kWelcomeDefault) + "\n\n" +
        Text(kResWelcomeSearch, "Soll Vorlan auf diesem Rechner nach den Spielen suchen?");
    // "Abbrechen" last: Escape leaves the folders to be typed.
    if (dialogs_.Ask(text, Text(kResNoticeTitle, "Hinweis"),
                     {Text(kResSearchButton, "Suchen"), Text(kResCancel, "Abbrechen")}) == 0)
        SearchClick();
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    // Keys reach the window when the focused control has no use for them; a push button outside
    // a dialog takes only the space bar.
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter in a folder takes the configuration as "OK" does; handled here, where the
            // field passes the key on, so that it reaches no other control afterwards.
            if (focusWidget() == xcom1Pfad_ || focusWidget() == xcom2Pfad_) {
                ConfigOKClick();
                return;
            }
            if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
                button->click();
                return;
            }
            break;
        case Qt::Key_Escape:
            // The configuration lies over the choice and closes first.
            if (configPanel_->isVisible()) {
                ConfigCancelClick();
                return;
            }
            if (choosePanel_->isVisible()) {
                CancelModeClick();
                return;
            }
            break;
        default:
            break;
    }
    QMainWindow::keyPressEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (editor_ != nullptr && editor_->Modified()) {
        editor_->close();
        if (editor_->Modified()) {
            event->ignore();
            return;
        }
    }
    event->accept();
    QCoreApplication::quit();
}

}  // namespace vorlan
