#pragma once

#include <functional>

namespace vorlan {

// What a tab tells the editor window when it changed something other tabs show, or when one of
// its panels opens or closes. The window passes each notice on to every tab (TEditorTab), so no
// tab needs to know which others show the same data.
class TEditorHost {
  public:
    // A sub-panel opens (false) or closes (true): the menus, the main controls of every tab and
    // the change of tab are locked while any panel is open.
    virtual void SetEditingEnabled(bool enabled) = 0;
    // A base was renamed, loaded or the whole list reloaded; with status also which bases exist.
    virtual void BaseNamesChanged(bool withStatus) = 0;
    // A transfer was made or ended.
    virtual void TransfersChanged() = 0;
    // A craft was added, removed or changed in what the other tabs list of it.
    virtual void CraftListChanged() = 0;
    // The save's name, cash, date or time changed.
    virtual void GlobalValuesChanged() = 0;
    // A handler made the step `name` (a ResTable number, session/step_names.h): when it changed
    // the data, it becomes one step of the undo history.
    virtual void StepMade(int name) = 0;
    // A handler's take-over, add or panel OK runs its edit of the session's data through this,
    // before it shows or records anything of it. When the edit takes a base beyond one of the
    // games' limits it was not beyond, the host asks whether to keep it; on "Nein" it puts both
    // data sets and Modified back as they were and returns false, and the handler stops there. A
    // host that checks nothing keeps every edit.
    virtual bool EditWithinLimits(const std::function<void()>& edit) {
        edit();
        return true;
    }

  protected:
    ~TEditorHost() = default;
};

}  // namespace vorlan
