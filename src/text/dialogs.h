#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vorlan {

// The way core reports to the user and asks for paths. The desktop program answers with real
// dialogs, the tests with a fake that records and answers from a queue. Texts are Windows-1252;
// paths are the operating system's own narrow strings.
class Dialogs {
  public:
    enum class Buttons { Ok, OkCancel, YesNoCancel, YesNo };
    enum class Icon { None, Information, Warning, Error, Question };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Dialogs() = default;

    // The plain message: text and an OK button.
    virtual void Message(const std::string& text) = 0;
    // A message box with a title, buttons and an icon.
    virtual Answer Box(const std::string& text, const std::string& title, Buttons buttons,
                       Icon icon) = 0;
    // One row of a list to choose: its index, or -1 when the user cancels. A port with nobody to
    // ask (the command line, the tools) chooses nothing.
    virtual int Choose(const std::string& /*title*/, const std::string& /*label*/,
                       const std::vector<std::string>& /*rows*/) {
        return -1;
    }
    // Choose with a view beside the list that shows `details` of the selected row. A port
    // without such a view chooses as Choose does.
    virtual int ChooseWithDetails(const std::string& title, const std::string& label,
                                  const std::vector<std::string>& rows,
                                  const std::function<std::string(int row)>& /*details*/) {
        return Choose(title, label, rows);
    }
    // A box whose buttons carry the given texts, the last one the way out (Escape): the index of
    // the button pressed, or -1 when the box was closed without one. A port with nobody to ask
    // answers -1.
    virtual int Ask(const std::string& /*text*/, const std::string& /*title*/,
                    const std::vector<std::string>& /*buttons*/) {
        return -1;
    }
    // Pickers return an empty string when the user cancels. The folder picker opens in
    // startFolder when that exists.
    virtual std::string BrowseForFolder(const std::string& title,
                                        const std::string& startFolder) = 0;
    virtual std::string OpenFileName(const std::string& title, const std::string& filter) = 0;
    virtual std::string SaveFileName(const std::string& title, const std::string& filter) = 0;
};

}  // namespace vorlan
