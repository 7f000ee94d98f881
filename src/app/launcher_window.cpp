#include "app/launcher_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <utility>

#include "app/stub_windows.h"
#include "app/title_picture.h"
#include "editor/changes_texts.h"
#include "editor/ufo_save_window.h"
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
              QRect(12, 6, 417, 20), true);
    // Each folder is named as the launcher's button names its game.
    MakeLabel(configPanel_, "Label1Pfad", UfoName(), QRect(12, 30, 417, 18));
    xcom1Pfad_ = new QLineEdit(configPanel_);
    xcom1Pfad_->setObjectName("XCom1Pfad");
    xcom1Pfad_->setGeometry(12, 48, 378, 24);
    auto* search1 = MakeButton(configPanel_, "Pfad1Search", "...", QRect(395, 48, 34, 24));
    MakeLabel(configPanel_, "Label2Pfad", XComName(), QRect(12, 76, 417, 18));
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
    connect(ok, &QPushButton::clicked, this, &TForm1::ConfigOKClick);
    connect(cancel, &QPushButton::clicked, this, &TForm1::ConfigCancelClick);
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
    ufo_->setEnabled(enabled);
    xcom_->setEnabled(enabled);
    choosePanel_->setEnabled(enabled);
}

void TForm1::ConfigPopupClick() {
    SetChoiceEnabled(false);
    xcom1Pfad_->setText(PathToQString(config_.UfoFolder));
    xcom2Pfad_->setText(PathToQString(config_.XComFolder));
    showChanges_->setChecked(config_.ShowChangesBeforeSave);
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
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!welcomePending_) return;
    welcomePending_ = false;
    // Queued, so that the window with its open configuration stands behind the greeting.
    QTimer::singleShot(0, this, [this] { dialogs_.Message(Text(kResWelcome, kWelcomeDefault)); });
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
