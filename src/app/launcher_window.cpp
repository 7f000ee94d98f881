#include "app/launcher_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "app/stub_windows.h"
#include "app/title_picture.h"
#include "editor/ufo_save_window.h"
#include "text/dialogs.h"
#include "text/encoding.h"
#include "text/qt_text.h"
#include "util/paths.h"

namespace vorlan {

namespace {

constexpr QSize kClientSize(445, 247);
// ResTable: the greeting of the first start.
constexpr int kResWelcome = 48;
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
    if (!ReadConfiguration(config_, configPath_) && !welcomePending_) {
        dialogs_.Message("Fehler beim Einlesen der Konfigurationsdatei (Vorlan.cfg)");
    }
    ReadLanguageFile(tables_, config_.LanguagePath, workingFolder_, programFolder, &dialogs_);
    BuildWindow();
    if (welcomePending_) ConfigPopupClick();
}

TForm1::~TForm1() {
    if (!WriteConfiguration(config_, configPath_, dialogs_, tables_.Fehler)) {
        dialogs_.Message("Fehler beim Schreiben der Konfigurationsdatei (Vorlan.cfg)");
    }
}

void TForm1::Attach(StubWindow& ufoMain, StubWindow& xcomMain, TUfoSave& editor) {
    ufoMain_ = &ufoMain;
    xcomMain_ = &xcomMain;
    editor_ = &editor;
    for (StubWindow* stub : {ufoMain_, xcomMain_}) {
        connect(stub, &StubWindow::backRequested, this, &QWidget::show);
    }
    connect(editor_, &TUfoSave::backRequested, this, &QWidget::show);
    connect(editor_, &TUfoSave::exitRequested, this, &TForm1::ExitClick);
    connect(editor_, &TUfoSave::placeChanged, this,
            [this](const WindowPlace& place) { config_.EditorWindow = place; });
}

void TForm1::BuildWindow() {
    setObjectName("Form1");
    setWindowTitle("Vorlan");

    auto* menu = new QMenuBar(this);
    menu->setObjectName("HauptMenu");
    exit_ = menu->addAction("B&eenden");
    exit_->setObjectName("Exit");
    configPopup_ = menu->addAction("Konfiguration");
    configPopup_->setObjectName("ConfigPopup");
    connect(exit_, &QAction::triggered, this, &TForm1::ExitClick);
    connect(configPopup_, &QAction::triggered, this, &TForm1::ConfigPopupClick);
    setMenuBar(menu);

    auto* client = new QWidget(this);
    setCentralWidget(client);
    auto* title = new QLabel(client);
    title->setObjectName("Titel");
    title->setGeometry(kPictureArea);
    title->setPixmap(DrawTitlePicture());

    ufo_ = MakeButton(client, "Ufo", "Ufo - Enemy Unknown", QRect(2, 159, 441, 41));
    xcom_ = MakeButton(client, "XCom", "XCom - Terror from the Deep", QRect(2, 203, 441, 41));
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
        MakeButton(choosePanel_, "SaveMode", "Spielstände bearbeiten", QRect(20, 34, 401, 32));
    auto* main = MakeButton(choosePanel_, "MainMode", "Eigenschaften des Spiels verändern",
                            QRect(20, 72, 401, 32));
    auto* cancel = MakeButton(choosePanel_, "CancelMode", "Abbrechen", QRect(20, 110, 401, 32));
    connect(save, &QPushButton::clicked, this, &TForm1::SaveModeClick);
    connect(main, &QPushButton::clicked, this, &TForm1::MainModeClick);
    connect(cancel, &QPushButton::clicked, this, &TForm1::CancelModeClick);
}

void TForm1::BuildConfigPanel() {
    configPanel_ = MakePanel(centralWidget(), "ConfigPanel");
    MakeLabel(configPanel_, "Label1", "Vorlan - Konfiguration", QRect(12, 8, 417, 20), true);
    MakeLabel(configPanel_, "Label1Pfad", "XCom 1", QRect(12, 40, 60, 24));
    xcom1Pfad_ = new QLineEdit(configPanel_);
    xcom1Pfad_->setObjectName("XCom1Pfad");
    xcom1Pfad_->setGeometry(72, 40, 318, 24);
    auto* search1 = MakeButton(configPanel_, "Pfad1Search", "...", QRect(395, 40, 34, 24));
    MakeLabel(configPanel_, "Label2Pfad", "XCom 2", QRect(12, 74, 60, 24));
    xcom2Pfad_ = new QLineEdit(configPanel_);
    xcom2Pfad_->setObjectName("XCom2Pfad");
    xcom2Pfad_->setGeometry(72, 74, 318, 24);
    auto* search2 = MakeButton(configPanel_, "Pfad2Search", "...", QRect(395, 74, 34, 24));
    auto* ok = MakeButton(configPanel_, "ConfigOK", "OK", QRect(228, 114, 96, 28));
    auto* cancel = MakeButton(configPanel_, "ConfigCancel", "Abbrechen", QRect(333, 114, 96, 28));
    connect(search1, &QPushButton::clicked, this, &TForm1::Pfad1SearchClick);
    connect(search2, &QPushButton::clicked, this, &TForm1::Pfad2SearchClick);
    connect(ok, &QPushButton::clicked, this, &TForm1::ConfigOKClick);
    connect(cancel, &QPushButton::clicked, this, &TForm1::ConfigCancelClick);
}

void TForm1::ChooseGame(std::uint8_t kind, const QString& label) {
    launcherKind_ = kind;
    if (editor_ != nullptr) editor_->BindGame(kind, tables_);
    chooseLabel_->setText(label);
    choosePanel_->show();
    choosePanel_->raise();
}

void TForm1::UfoClick() {
    ChooseGame(0, "Ufo - Enemy Unknown");
}

void TForm1::XComClick() {
    ChooseGame(1, "XCom - Terror from the Deep");
}

void TForm1::CancelModeClick() {
    choosePanel_->hide();
}

void TForm1::SaveModeClick() {
    hide();
    if (editor_ != nullptr) editor_->show();
}

void TForm1::MainModeClick() {
    hide();
    StubWindow* stub = launcherKind_ == 1 ? xcomMain_ : ufoMain_;
    if (stub != nullptr) stub->show();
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
    configPanel_->show();
    configPanel_->raise();
    xcom1Pfad_->setFocus();
}

void TForm1::SearchFolder(QLineEdit& edit) {
    // A cancelled browser keeps what the edit held rather than wiping the user's path.
    const std::string folder = dialogs_.BrowseForFolder(
        Utf8ToWindows1252("Verzeichnis auswählen ..."), PathFromQString(edit.text()));
    if (!folder.empty()) edit.setText(PathToQString(folder));
}

void TForm1::Pfad1SearchClick() {
    SearchFolder(*xcom1Pfad_);
}

void TForm1::Pfad2SearchClick() {
    SearchFolder(*xcom2Pfad_);
}

void TForm1::TakeFolder(const QLineEdit& edit, std::string& target, const char* question) {
    const std::string folder = PathFromQString(edit.text());
    if (FolderExists(folder) ||
        dialogs_.Box(Utf8ToWindows1252(question), "Hinweis", Dialogs::Buttons::OkCancel,
                     Dialogs::Icon::Warning) == Dialogs::Answer::Ok) {
        target = folder;
    }
}

void TForm1::ConfigOKClick() {
    TakeFolder(*xcom1Pfad_, config_.UfoFolder,
               "Pfad zu XCom 1 existiert nicht, trotzdem übernehmen ?");
    TakeFolder(*xcom2Pfad_, config_.XComFolder,
               "Pfad zu XCom 2 existiert nicht, trotzdem übernehmen ?");
    ConfigCancelClick();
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
    QTimer::singleShot(0, this, [this] {
        dialogs_.Message(GetTextOr(tables_.Res, kResWelcome, kWelcomeDefault));
    });
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    // Keys reach the window when the focused control has no use for them; a push button outside
    // a dialog takes only the space bar.
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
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
