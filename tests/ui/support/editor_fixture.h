#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "config/configuration.h"
#include "editor/ufo_save_window.h"
#include "fake_dialogs.h"
#include "slot_builder.h"
#include "temp_dir.h"
#include "text/text_table.h"

namespace vorlan::testing {

// A game folder of generated slots and an editor window bound to it, as the launcher would
// bind it. Error and message entries are numbered ("F1 %s", "A19"); caption and data-name tables
// start empty, so every control keeps its designer text unless a test fills them.
class EditorFixture {
  public:
    explicit EditorFixture(int gameKind = 0);

    // Writes slot n of the game folder.
    std::filesystem::path AddSlot(const SlotDescription& slot, int n = 1);
    // Shows the window (its FormShow) and opens slot n.
    void Open(int n = 1);
    // The file of slot n as it is on disk now.
    std::string FileBytes(const std::string& name, int n = 1) const;

    template <class Control>
    Control* Find(const QString& name) {
        auto* control = window->findChild<Control*>(name);
        if (control == nullptr) throw std::runtime_error("no control " + name.toStdString());
        return control;
    }

    TempDir dir;
    FakeDialogs dialogs;
    TextTables tables;
    Configuration configuration;
    int gameKind;
    std::unique_ptr<TUfoSave> window;
};

// A slot whose every global value and country differs from the builder's defaults.
SlotDescription CampaignSlot(int gameKind = 0);

}  // namespace vorlan::testing
