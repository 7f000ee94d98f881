#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "checks/save_check.h"
#include "config/window_place.h"
#include "session/session.h"
#include "session/slots.h"
#include "text/caption_table.h"
#include "text/name_list.h"
#include "widgets/editor_host.h"

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QTabWidget;

namespace vorlan {

class Dialogs;
class TEditorTab;
class TChangesPanel;
class TSaveCheckPanel;
class TViewOnlyGuard;
struct Configuration;
struct TextTables;

// The save-game editor window. The launcher binds it to a game, shows it for
// "Spielstände bearbeiten" and asks it whether it holds unsaved changes. It owns the session and
// one object per tab; whatever reaches from one tab into another goes through it: each tab tells
// it what changed (TEditorHost) and it passes the notice on to every tab.
class TUfoSave : public QMainWindow, public SessionView, public TEditorHost {
    Q_OBJECT

  public:
    TUfoSave(Dialogs& dialogs, const Configuration& configuration, QWidget* parent = nullptr);
    ~TUfoSave() override;

    // The launcher's game buttons: GameKind and the four table references.
    void BindGame(int gameKind, const TextTables& tables);
    // The size at which every tab shows whole, without scroll bars, at the present font and
    // captions.
    QSize DesignSize();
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
    // "Sicherung wiederherstellen …": restores a backup of the open slot and reloads it.
    void RestoreClick();
    // Whether the window may close; asks about unsaved changes first.
    bool FormCloseQuery();
    // "Spielstand prüfen …": shows the findings of the open slot's data beside the window.
    void CheckClick();
    // "Änderungen ansehen …": the edits against the slot as loaded or last saved, beside the
    // window, following every step.
    void ChangesClick();
    // Switches to tab `tab` and selects its record `record`, as choosing a finding asks; nothing
    // while a panel holds the lock or the tab is hidden.
    void ShowFinding(int tab, int record);

    // A sub-panel of a tab locks the menu, the main controls of every tab and the tab change. The
    // lock holds until every panel that took it has given it back.
    void SetEditingEnabled(bool enabled) override;
    // Whether the page control may leave its active tab.
    bool PageControlChanging() const;

    // SessionView: the session tells the window what changed.
    void TabVisibilityChanged(int tab, bool visible) override;
    void RefreshTab(int tab) override;
    void ModifiedChanged() override;
    void FilesHoldData() override;

    // TEditorHost: what one tab changed, passed on to every tab.
    void BaseNamesChanged(bool withStatus) override;
    void TransfersChanged() override;
    void CraftListChanged() override;
    void GlobalValuesChanged() override;
    void StepMade(int name) override;
    bool EditWithinLimits(const std::function<void()>& edit) override;

    // "Bearbeiten": undo and redo of the last step.
    void UndoClick();
    void RedoClick();
    void HistoryChanged() override;

    // Every caption row and name list of the window and its tabs, for the language file.
    std::vector<CaptionRow> Captions() const;
    std::vector<NameListFill> NameLists() const;

  signals:
    // "&Zurück": the editor has hidden itself; the launcher shows itself again.
    void backRequested();
    // "B&eenden": the launcher closes, which ends the program after its close query.
    void exitRequested();
    // The window was moved, resized, maximised or restored; the launcher keeps the place in
    // Vorlan.cfg for the next start.
    void placeChanged(const WindowPlace& place);

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Ctrl+Z and the redo keys in a field without a typed change are the window's undo and redo.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildMenu();
    void BuildPageControl();
    void BuildSlotSheet();
    void PageControlChange(int index);
    // "&Speichern" and "Sicherung wiederherstellen …" are there only while a slot is open that
    // can be written and no panel holds the lock.
    void EnableSave();
    // Undo and redo with the names of their steps, enabled while there is one and no panel holds
    // the lock.
    void ShowHistory();
    // After an undo or a redo of the step `name` that turned the data `before` into what it is
    // now: the tab and record of the step in sight, and the status bar saying what was done.
    void ShowStepDone(int name, const DataSetCopy& before, int status);
    // The controls whose edits no save would write, for a file missing or too short at the
    // load, view-only with the hint that says which file.
    void HoldUnwritableParts();
    // The open slot's button is shown pressed and in bold.
    void MarkOpenSlot();
    // Passes a notice on to every tab.
    template <class... Args>
    void Broadcast(void (TEditorTab::*notice)(Args...), Args... args);
    // At the first showing: the place kept in Vorlan.cfg, else the design size in the middle of
    // the screen; either way all of it on the screen.
    void PlaceWindow();
    void ReportPlace();
    // The caption, the open slot and whether it holds unsaved changes.
    void ShowTitle();
    // Before "&Speichern": asks whether typed values not yet taken over are taken over first;
    // false when the user cancels.
    bool SettlePendingFields();
    // Before a save writes: when the edited data holds findings the data as last loaded or saved
    // did not, asks whether to save anyway; "Anzeigen" shows them and saves nothing.
    bool ConfirmNewFindings();
    // Beside the window where the screen has room, else over its right edge; all of it on the
    // screen.
    void PlaceCheckPanel();
    // Fills the check panel with the findings of the data as it is now.
    void FillCheckPanel();
    FindingTables FindingTablesOf() const;
    // Fills the changes window with the edits as they are now.
    void FillChangesPanel();
    // "Unterschiede anzeigen" of the changed-on-disk question: what the game changed beside the
    // player's edits, the records both touched marked.
    void ShowDiskChanges();
    // The restore choice's details of the backup in `folder`: what restoring it would change.
    std::string RestoreDetails(const std::string& folder);
    // With "Vor dem Speichern Änderungen zeigen": the edits a save would write, with "Speichern"
    // and "Abbrechen"; false when the player cancels.
    bool ConfirmChangesBeforeSave();
    QString PendingFieldsText(const std::vector<QLineEdit*>& pending) const;

    Dialogs& dialogs_;
    const Configuration& configuration_;
    const TextTables* tables_ = nullptr;
    Session session_;

    QAction* exit_ = nullptr;
    QAction* back_ = nullptr;
    QAction* save_ = nullptr;
    QAction* restore_ = nullptr;
    QAction* check_ = nullptr;
    TSaveCheckPanel* checkPanel_ = nullptr;
    QAction* changes_ = nullptr;
    TChangesPanel* changesPanel_ = nullptr;
    // The findings of the data as last loaded or saved: the save asks about any others.
    SaveFindings atLoad_;
    // The limits an edit is measured against: those of the data before the player's present
    // action (a panel and the steps it joins are one action), and those the player kept since.
    std::vector<LimitFinding> knownLimits_;
    QMenu* edit_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    // The window's caption from the language file, without the slot.
    QString caption_;
    QTabWidget* pageControl_ = nullptr;
    // The tab sheets, each in a scroll area that is the page of its tab.
    std::array<QWidget*, kTabCount> sheets_{};
    int activeTab_ = 0;
    // Set once the first showing placed the window; from then on the player places it.
    bool placed_ = false;
    std::array<QPushButton*, kSlotCount> slots_{};

    // Holds every tab view-only while the open slot cannot be written.
    TViewOnlyGuard* viewOnly_ = nullptr;
    // Panels holding the lock.
    int locks_ = 0;

    // Owned by their sheets; by tab number, none for a tab not built yet.
    std::array<TEditorTab*, kTabCount> tabs_{};
};

}  // namespace vorlan
