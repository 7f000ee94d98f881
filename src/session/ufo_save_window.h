#pragma once

#include <QMainWindow>
#include <array>
#include <string>
#include <vector>

#include "session/session.h"
#include "session/slots.h"
#include "text/caption_table.h"
#include "text/name_list.h"

class QAction;
class QPushButton;
class QTabWidget;

namespace vorlan {

class Dialogs;
class TBaseTab;
class TEditorTab;
class TFundingTab;
class TInfoTab;
class TMiscTab;
struct Configuration;
struct TextTables;

// The save-game editor window. The launcher binds it to a game, shows it for
// "Spielstände bearbeiten" and asks it whether it holds unsaved changes. It owns the session and
// one object per tab; whatever reaches from one tab into another goes through it.
class TUfoSave : public QMainWindow, public SessionView {
    Q_OBJECT

  public:
    TUfoSave(Dialogs& dialogs, const Configuration& configuration, QWidget* parent = nullptr);
    ~TUfoSave() override;

    // The launcher's game buttons: GameKind and the four table references.
    void BindGame(int gameKind, const TextTables& tables);
    bool Modified() const;

    Session& session() { return session_; }
    // The sheet of tab n, into which that tab's subsystem builds its controls.
    QWidget& Sheet(int tab);

    void FormShow();
    void ScanSlots();
    void OpenSaveSlot(int slot);
    void BackClick();
    void ExitClick();
    void SaveClick();
    // Whether the window may close; asks about unsaved changes first.
    bool FormCloseQuery();

    void HideTab(int tab);
    void SetSessionTabsVisible(bool visible);
    // A sub-panel of a tab locks the menu, the main controls of every tab and the tab change.
    void SetEditingEnabled(bool enabled);
    // Whether the page control may leave its active tab.
    bool PageControlChanging() const;

    // SessionView: the session tells the window what changed.
    void TabVisibilityChanged(int tab, bool visible) override;
    void ShowGlobalValues() override;
    void StartBaseTab() override;
    void ShowFunding() override;

    // Brings every base-name display of the window up to date; with status also the marks of
    // which bases exist (after a load or save).
    void RefreshBaseNames(bool withStatus);

  signals:
    // "&Zurück": the editor has hidden itself; the launcher shows itself again.
    void backRequested();
    // "B&eenden": the launcher closes, which ends the program after its close query.
    void exitRequested();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildMenu();
    void BuildPageControl();
    void BuildSlotSheet();
    void PageControlChange(int index);
    std::vector<CaptionRow> Captions() const;
    std::vector<NameListFill> NameLists() const;
    // Fixed size, but large enough for the captions of every tab at the present font.
    void FitWindow();

    Dialogs& dialogs_;
    const Configuration& configuration_;
    const TextTables* tables_ = nullptr;
    Session session_;

    QAction* exit_ = nullptr;
    QAction* back_ = nullptr;
    QAction* save_ = nullptr;
    QTabWidget* pageControl_ = nullptr;
    int activeTab_ = 0;
    std::array<QPushButton*, kSlotCount> slots_{};

    // Owned by their sheets; the list holds every tab in the order of the refresh after a load.
    TInfoTab* infoTab_ = nullptr;
    TMiscTab* miscTab_ = nullptr;
    TBaseTab* baseTab_ = nullptr;
    TFundingTab* fundingTab_ = nullptr;
    std::vector<TEditorTab*> tabs_;
};

}  // namespace vorlan
