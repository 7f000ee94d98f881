#pragma once

#include <QTranslator>
#include <memory>
#include <string>

#include "app/launcher_window.h"

namespace vorlan {

class Dialogs;
class TUfoMain;
class TUfoSave;
class TXComMain;

// The desktop program's windows: the launcher with its configuration and language file, and Qt's
// dialog texts in that language, as it starts; the two game-property windows and the editor only
// once the player first opens them, so that the launcher appears at once.
class ProgramWindows {
  public:
    // Both folders end in a separator, as TForm1 takes them.
    ProgramWindows(Dialogs& dialogs, const std::string& workingFolder,
                   const std::string& programFolder);
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    TForm1& Launcher() { return launcher_; }

  private:
    Dialogs& dialogs_;
    // Installed for every dialog, including the one the launcher may show as it closes.
    QTranslator dialogTexts_;
    TForm1 launcher_;
    std::unique_ptr<TUfoMain> ufoMain_;
    std::unique_ptr<TXComMain> xcomMain_;
    // Destroyed before the launcher, whose configuration the editor reads.
    std::unique_ptr<TUfoSave> editor_;
};

}  // namespace vorlan
