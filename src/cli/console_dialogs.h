#pragma once

#include <ostream>

#include "text/dialogs.h"

namespace vorlan {

// The command-line tool's way of reporting: every message goes to the error stream in UTF-8.
// Nobody is there to answer, so a box with a choice gets the answer that changes nothing.
class ConsoleDialogs : public Dialogs {
  public:
    explicit ConsoleDialogs(std::ostream& err) : err_(&err) {}

    // Where the messages go from now on.
    void SetStream(std::ostream& err) { err_ = &err; }

    void Message(const std::string& text) override;
    Answer Box(const std::string& text, const std::string& title, Buttons buttons,
               Icon icon) override;
    // Prints the text and answers -1: a script is never asked to choose.
    int Ask(const std::string& text, const std::string& title,
            const std::vector<std::string>& buttons) override;
    std::string BrowseForFolder(const std::string&, const std::string&) override { return {}; }
    std::string OpenFileName(const std::string&, const std::string&) override { return {}; }
    std::string SaveFileName(const std::string&, const std::string&) override { return {}; }

  private:
    std::ostream* err_;
};

}  // namespace vorlan
