#pragma once

#include "text/dialogs.h"

class QTranslator;

namespace vorlan {

struct TextTables;

// The desktop answer to the dialogs port: message boxes and the system's file and folder pickers,
// owned by whichever window of the program is active.
class QtDialogs : public Dialogs {
  public:
    void Message(const std::string& text) override;
    Answer Box(const std::string& text, const std::string& title, Buttons buttons,
               Icon icon) override;
    int Ask(const std::string& text, const std::string& title,
            const std::vector<std::string>& buttons) override;
    int Choose(const std::string& title, const std::string& label,
               const std::vector<std::string>& rows) override;
    // The list with the selected row's details below it.
    int ChooseWithDetails(const std::string& title, const std::string& label,
                          const std::vector<std::string>& rows,
                          const std::function<std::string(int row)>& details) override;
    std::string BrowseForFolder(const std::string& title, const std::string& startFolder) override;
    std::string OpenFileName(const std::string& title, const std::string& filter) override;
    std::string SaveFileName(const std::string& title, const std::string& filter) override;
};

// Installs Qt's own translations (the distribution's qtbase files) for the language the language
// file is written in, so that message boxes and pickers read "Ja / Nein / Abbrechen" in a German
// program. False when that language needs none or they are not installed: the dialogs stay
// English then. The translator must outlive every dialog.
bool InstallDialogTranslations(QTranslator& translator, const TextTables& tables);

}  // namespace vorlan
