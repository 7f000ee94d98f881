#pragma once

#include "text/dialogs.h"

namespace vorlan {

// The desktop answer to the dialogs port: message boxes and the system's file and folder pickers,
// owned by whichever window of the program is active.
class QtDialogs : public Dialogs {
  public:
    void Message(const std::string& text) override;
    Answer Box(const std::string& text, const std::string& title, Buttons buttons,
               Icon icon) override;
    int Choose(const std::string& title, const std::string& label,
               const std::vector<std::string>& rows) override;
    std::string BrowseForFolder(const std::string& title) override;
    std::string OpenFileName(const std::string& title, const std::string& filter) override;
    std::string SaveFileName(const std::string& title, const std::string& filter) override;
};

}  // namespace vorlan
