/*
 * Builds the launcher and then installs Qt's dialog translations from its already-read text
 * tables. The two game-property windows and the editor are built by factories the launcher calls
 * on first use, while ProgramWindows keeps them in its own unique_ptr members.
 */
#include "app/program_windows.h"

#include "app/qt_dialogs.h"
#include "app/stub_windows.h"
#include "editor/ufo_save_window.h"

namespace vorlan {

ProgramWindows::ProgramWindows(Dialogs& dialogs, const std::string& workingFolder,
                               const std::string& programFolder)
    : dialogs_(dialogs), launcher_(dialogs, workingFolder, programFolder) {
    // The standard dialogs speak the language file's language, which is known only now.
    InstallDialogTranslations(dialogTexts_, launcher_.Texts());
    launcher_.Attach(
        [this]() -> StubWindow& {
            ufoMain_ = std::make_unique<TUfoMain>();
            return *ufoMain_;
        },
        [this]() -> StubWindow& {
            xcomMain_ = std::make_unique<TXComMain>();
            return *xcomMain_;
        },
        [this]() -> TUfoSave& {
            // The editor reads the launcher's configuration, and editor_ is declared after
            // launcher_, so it is destroyed first.
            editor_ = std::make_unique<TUfoSave>(dialogs_, launcher_.Settings());
            return *editor_;
        });
}

// Defaulted here, where the window types are complete, so that the unique_ptr members can delete
// them.
ProgramWindows::~ProgramWindows() = default;

}  // namespace vorlan
