#pragma once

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

  protected:
    ~TEditorHost() = default;
};

}  // namespace vorlan
