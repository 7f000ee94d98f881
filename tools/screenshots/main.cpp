// Renders the launcher (also at a first start), the two game-property windows and every tab of the
// editor on a generated save of each game to PNG files, so that what a user sees can be looked at
// without a display. Slot 2 of UFO is made read-only to show how such a slot is listed, and a copy
// of UFO's slot 1 lies in TFTD's slot 10 to show how a save of the other game is listed.
//
//     vorlan-screenshots OUTPUT_FOLDER PROGRAM_FOLDER DEMO_FOLDER [LANGUAGE_FILE]
//
// PROGRAM_FOLDER holds Language.txt, DEMO_FOLDER the game folders ufo/ and tftd/ that
// vorlan-make-demo writes; LANGUAGE_FILE, when given, is the language file the program reads
// instead. Messages the windows would show go to stderr.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTranslator>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/launcher_window.h"
#include "app/qt_dialogs.h"
#include "app/stub_windows.h"
#include "editor/changes_panel.h"
#include "editor/save_check_panel.h"
#include "editor/ufo_save_window.h"
#include "session/step_names.h"
#include "text/dialogs.h"
#include "text/encoding.h"
#include "text/qt_text.h"
#include "text/text_table.h"

namespace {

namespace fs = std::filesystem;
using vorlan::Dialogs;

class LoggingDialogs : public Dialogs {
  public:
    void Message(const std::string& text) override {
        std::fprintf(stderr, "message: %s\n", vorlan::Windows1252ToUtf8(text).c_str());
    }
    Answer Box(const std::string& text, const std::string& title, Buttons, Icon) override {
        std::fprintf(stderr, "box: %s / %s\n", vorlan::Windows1252ToUtf8(title).c_str(),
                     vorlan::Windows1252ToUtf8(text).c_str());
        return Answer::Ok;
    }
    std::string BrowseForFolder(const std::string&, const std::string&) override { return {}; }
    std::string OpenFileName(const std::string&, const std::string&) override { return {}; }
    std::string SaveFileName(const std::string&, const std::string&) override { return {}; }
};

bool Save(QWidget& widget, const fs::path& file) {
    const bool saved = widget.grab().save(QString::fromStdString(file.string()));
    if (!saved) std::fprintf(stderr, "could not write %s\n", file.string().c_str());
    return saved;
}

void Click(QWidget& window, const char* button) {
    if (auto* found = window.findChild<QPushButton*>(button)) found->click();
    QApplication::processEvents();
}

// A panel over a tab: the button that opens it, the one that closes it, the picture's name.
struct Panel {
    std::string open;
    std::string close;
    std::string name;
};

// Each panel opened, shot as editor-GAME-SHEET-NAME.png and closed again.
bool ShootPanels(vorlan::TUfoSave& editor, const fs::path& out, const std::string& prefix,
                 const std::vector<Panel>& panels) {
    bool ok = true;
    for (const Panel& panel : panels) {
        Click(editor, panel.open.c_str());
        ok = Save(editor, out / (prefix + panel.name + ".png")) && ok;
        Click(editor, panel.close.c_str());
    }
    return ok;
}

// The panels of the bases tab (stores, name, extra functions), of the research tab (production
// and facilities to unlock, projects), the transfer tab's change panel over its first row and every
// category of the UFOpaedia.
std::vector<Panel> PanelsOf(int tab) {
    switch (tab) {
        case vorlan::kTabBase:
            return {{"InventarB", "BInvCancel", "stores"},
                    {"SNameB", "BNCcancel", "name"},
                    {"BSonder", "BSonder", "extra"}};
        case vorlan::kTabSoldier:
            return {{"SSonder", "SSonderOk", "extra"}};
        case vorlan::kTabResearch:
            return {{"RProdukt", "RCancel", "production"},
                    {"RFacil", "RCancel", "facilities"},
                    {"RProjekte", "RProjekte", "projects"}};
        case vorlan::kTabTransfer:
            return {{"TEigen", "TECancel", "change"}};
        case vorlan::kTabUfopadie: {
            std::vector<Panel> categories;
            for (int k = 1; k <= 9; ++k) {
                categories.push_back(
                    {"Ufopadie_tree" + std::to_string(k), "PCancel", std::to_string(k)});
            }
            return categories;
        }
        default:
            return {};
    }
}

// The craft tab's change panel and the stores panel that opens from it.
bool ShootCraftPanels(vorlan::TUfoSave& editor, const fs::path& out, const std::string& game) {
    Click(editor, "JEigen");
    bool ok = Save(editor, out / ("editor-" + game + "-fighter-change.png"));
    Click(editor, "JEInv");
    ok = Save(editor, out / ("editor-" + game + "-fighter-stores.png")) && ok;
    Click(editor, "RInvCancel");
    Click(editor, "JECancel");
    return ok;
}

// Every tab again in a window far smaller than its design size, where the sheets scroll, and far
// larger, where the lists take the room; the window's own size is given back afterwards.
bool ShootSizes(vorlan::TUfoSave& editor, const fs::path& out, const std::string& game) {
    auto* pages = editor.findChild<QTabWidget*>("PageControl");
    const QSize designed = editor.size();
    bool ok = true;
    for (const auto& [size, name] :
         {std::pair{QSize(420, 320), "small"}, std::pair{QSize(1500, 1000), "large"}}) {
        editor.resize(size);
        for (int tab = 1; tab < pages->count(); ++tab) {
            if (!pages->isTabVisible(tab)) continue;
            pages->setCurrentIndex(tab);
            QApplication::processEvents();
            const std::string sheet = editor.Sheet(tab).objectName().toLower().toStdString();
            ok = Save(editor, out / ("editor-" + game + "-" + name + "-" + sheet + ".png")) && ok;
        }
        // The stores panels take the room too.
        pages->setCurrentIndex(vorlan::kTabBase);
        Click(editor, "InventarB");
        ok = Save(editor, out / ("editor-" + game + "-" + name + "-base-stores.png")) && ok;
        Click(editor, "BInvCancel");
        pages->setCurrentIndex(vorlan::kTabFighter);
        Click(editor, "JEigen");
        Click(editor, "JEInv");
        ok = Save(editor, out / ("editor-" + game + "-" + name + "-fighter-stores.png")) && ok;
        Click(editor, "RInvCancel");
        Click(editor, "JECancel");
    }
    editor.resize(designed);
    QApplication::processEvents();
    return ok;
}

// The menu "Bearbeiten" as it opens after a change of the cash, naming the step it would undo;
// the change is undone again so that leaving the slot asks nothing.
bool ShootEditMenu(vorlan::TUfoSave& editor, const fs::path& out, const std::string& game) {
    auto* pages = editor.findChild<QTabWidget*>("PageControl");
    pages->setCurrentIndex(vorlan::kTabMisc);
    if (auto* cash = editor.findChild<QLineEdit*>("NGeldV")) cash->setText("1234567");
    Click(editor, "VOk");
    auto* menu = editor.findChild<QMenu*>("Edit");
    if (menu == nullptr) {
        std::fprintf(stderr, "no menu Bearbeiten\n");
        return false;
    }
    menu->popup(editor.menuBar()->mapToGlobal(
        editor.menuBar()->actionGeometry(menu->menuAction()).bottomLeft()));
    QApplication::processEvents();
    const bool ok = Save(*menu, out / ("editor-" + game + "-edit-menu.png"));
    menu->hide();
    // From another tab: the undo shows the tab of its step and says in the status bar what it
    // took back.
    pages->setCurrentIndex(vorlan::kTabBase);
    if (auto* undo = editor.findChild<QAction*>("Undo")) undo->trigger();
    QApplication::processEvents();
    return Save(editor, out / ("editor-" + game + "-undone.png")) && ok;
}

// "Spielstand prüfen …" over the demo slot taken beyond the games' rules, as a player might: the
// first base's scientists gone from their projects, a stores entry below zero, its soldiers in
// psionic training and every live alien held there, and the last soldier sent into a transfer that
// does not exist. One step, undone afterwards.
bool ShootCheckPanel(vorlan::TUfoSave& editor, const fs::path& out, const std::string& game) {
    vorlan::TSpielDaten& data = editor.session().CurrentData;
    vorlan::TBasisTeil* first = data.Bases.Find(0);
    if (first == nullptr) {
        std::fprintf(stderr, "no first base to check\n");
        return false;
    }
    first->staff2 = 0;
    first->stores[0] = -3;
    for (const auto& alien : data.Aliens.Records())
        if (alien->race != 0) alien->location = data.BaseLoc[0];
    vorlan::TSoldatTeil* last = nullptr;
    for (const auto& soldier : data.Soldiers.Records()) {
        if (soldier->rank == vorlan::kSoldierDead) continue;
        if (soldier->base == 0) soldier->psiTraining = 1;
        last = soldier.get();
    }
    if (last != nullptr) {
        last->base = vorlan::kSoldierInTransfer;
        last->craft = -1;
    }
    editor.StepMade(vorlan::kResStepOther);
    editor.CheckClick();
    auto* panel = editor.findChild<vorlan::TSaveCheckPanel*>("SaveCheck");
    QApplication::processEvents();
    const bool ok = panel != nullptr && Save(*panel, out / ("editor-" + game + "-check.png"));
    if (panel != nullptr) panel->hide();
    editor.UndoClick();
    QApplication::processEvents();
    return ok;
}

// The changes window after a few edits on several tabs: the cash, a soldier's values and name, a
// base's stores, a craft's fuel and a research flag. They are taken back afterwards.
bool ShootChangesPanel(vorlan::TUfoSave& editor, const fs::path& out, const std::string& game) {
    vorlan::TSpielDaten& data = editor.session().CurrentData;
    data.Money += 250000;
    if (vorlan::TSoldatTeil* soldier = data.Soldiers.Find(0)) {
        soldier->name = "Sgt. Kowalski";
        soldier->stats[4] = static_cast<std::uint8_t>(soldier->stats[4] + 12);
        soldier->stats[vorlan::kBraveryStat] = 90;
    }
    if (vorlan::TBasisTeil* base = data.Bases.Find(0)) {
        base->stores[0] = static_cast<std::int16_t>(base->stores[0] + 20);
        base->staff2 = static_cast<std::uint8_t>(base->staff2 + 5);
    }
    if (vorlan::TCraftTeil* craft = data.Crafts.Find(0)) craft->fuel = 0;
    data.Researched[1] = !data.Researched[1];
    editor.StepMade(vorlan::kResStepOther);
    editor.ChangesClick();
    auto* panel = editor.findChild<vorlan::TChangesPanel*>("ChangesPanel");
    QApplication::processEvents();
    const bool ok = panel != nullptr && Save(*panel, out / ("editor-" + game + "-changes.png"));
    if (panel != nullptr) panel->hide();
    editor.UndoClick();
    QApplication::processEvents();
    return ok;
}

// The unsaved-changes question as the program asks it, to show the standard buttons in the
// language file's language.
bool ShootQuestion(const vorlan::TextTables& tables, const fs::path& out) {
    QMessageBox box(QMessageBox::Question, vorlan::ToQString(vorlan::GetTextFmt(tables.Res, 32)),
                    vorlan::ToQString(vorlan::GetTextFmt(tables.Res, 17)),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.show();
    QApplication::processEvents();
    return Save(box, out / "question.png");
}

bool ShootEditor(vorlan::TForm1& launcher, vorlan::TUfoSave& editor, int gameKind,
                 const fs::path& out) {
    const char* game = gameKind == 0 ? "ufo" : "tftd";
    gameKind == 0 ? launcher.UfoClick() : launcher.XComClick();
    launcher.SaveModeClick();
    QApplication::processEvents();
    bool ok = Save(editor, out / (std::string("editor-") + game + "-slots.png"));
    editor.OpenSaveSlot(1);
    // The offscreen screen is only 800 x 600, which the window fits itself to. At scale 1 the
    // pictures show it at its design size instead, as on a desktop's screen; at the larger scales
    // they show what a small screen leaves.
    if (editor.devicePixelRatio() == 1) {
        editor.resize(editor.DesignSize());
        QApplication::processEvents();
    }
    ok = Save(editor, out / (std::string("editor-") + game + "-slots-open.png")) && ok;
    auto* pages = editor.findChild<QTabWidget*>("PageControl");
    for (int tab = 1; tab < pages->count(); ++tab) {
        if (!pages->isTabVisible(tab)) continue;
        pages->setCurrentIndex(tab);
        QApplication::processEvents();
        const std::string sheet = editor.Sheet(tab).objectName().toLower().toStdString();
        ok = Save(editor, out / ("editor-" + std::string(game) + "-" + sheet + ".png")) && ok;
        ok = ShootPanels(editor, out, "editor-" + std::string(game) + "-" + sheet + "-",
                         PanelsOf(tab)) &&
             ok;
        if (tab == vorlan::kTabFighter) ok = ShootCraftPanels(editor, out, game) && ok;
    }
    ok = ShootSizes(editor, out, game) && ok;
    ok = ShootEditMenu(editor, out, game) && ok;
    ok = ShootCheckPanel(editor, out, game) && ok;
    ok = ShootChangesPanel(editor, out, game) && ok;
    pages->setCurrentIndex(0);
    editor.BackClick();
    return ok;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr,
                     "usage: vorlan-screenshots OUTPUT_FOLDER PROGRAM_FOLDER DEMO_FOLDER "
                     "[LANGUAGE_FILE]\n");
        return 2;
    }
    QApplication app(argc, argv);
    const fs::path out = fs::absolute(argv[1]);
    const std::string programFolder = (fs::absolute(argv[2]) / "").string();
    const fs::path work = out / "work";
    fs::create_directories(work);

    const fs::path demo = fs::absolute(argv[3]);
    std::ofstream config(work / "Vorlan.cfg");
    config << "UFO=" << (demo / "ufo" / "").string() << "\n"
           << "XCOM=" << (demo / "tftd" / "").string() << "\n";
    if (argc == 5) config << "LANGUAGEFILE=" << fs::absolute(argv[4]).string() << "\n";
    config.close();
    fs::remove_all(demo / "tftd" / "GAME_10");
    fs::copy(demo / "ufo" / "GAME_1", demo / "tftd" / "GAME_10", fs::copy_options::recursive);

    // Slot 2 of UFO: Enemy Unknown as a copy from a CD, every file read-only.
    for (const auto& file : fs::directory_iterator(demo / "ufo" / "GAME_2")) {
        fs::permissions(file.path(),
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }

    LoggingDialogs dialogs;
    bool ok = true;
    {
        // The first start in a folder without Vorlan.cfg greets and opens the configuration.
        const fs::path fresh = out / "first-start";
        fs::create_directories(fresh);
        vorlan::TForm1 newcomer(dialogs, (fresh / "").string(), programFolder);
        newcomer.show();
        QApplication::processEvents();
        ok = Save(newcomer, out / "launcher-welcome.png");
    }
    vorlan::TForm1 launcher(dialogs, (work / "").string(), programFolder);
    vorlan::TUfoMain ufoMain;
    vorlan::TXComMain xcomMain;
    vorlan::TUfoSave editor(dialogs, launcher.Settings());
    launcher.Attach(ufoMain, xcomMain, editor);

    QTranslator dialogTexts;
    vorlan::InstallDialogTranslations(dialogTexts, launcher.Texts());
    launcher.show();
    QApplication::processEvents();
    ok = Save(launcher, out / "launcher.png") && ok;
    ok = ShootQuestion(launcher.Texts(), out) && ok;
    launcher.UfoClick();
    ok = Save(launcher, out / "launcher-choose.png") && ok;
    launcher.ConfigPopupClick();
    ok = Save(launcher, out / "launcher-config.png") && ok;
    // UFO's folder typed into TFTD's field: the configuration names the game its saves are of.
    if (auto* tftd = launcher.findChild<QLineEdit*>("XCom2Pfad"))
        tftd->setText(QString::fromStdString((demo / "ufo").string()));
    QApplication::processEvents();
    ok = Save(launcher, out / "launcher-config-other-game.png") && ok;
    launcher.ConfigCancelClick();
    launcher.CancelModeClick();
    for (auto [window, name] : {std::pair<QWidget*, const char*>{&ufoMain, "ufo-main.png"},
                                {&xcomMain, "xcom-main.png"}}) {
        window->show();
        QApplication::processEvents();
        ok = Save(*window, out / name) && ok;
        window->hide();
    }
    for (int gameKind : {0, 1}) ok = ShootEditor(launcher, editor, gameKind, out) && ok;
    return ok ? 0 : 1;
}
