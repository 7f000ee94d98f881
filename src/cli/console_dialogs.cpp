/*
 * Reports each dialog of the editor as a line on the error stream, with its Windows-1252 texts
 * converted to UTF-8, and answers any choice without asking anyone.
 */
#include "cli/console_dialogs.h"

#include "text/encoding.h"

namespace vorlan {

void ConsoleDialogs::Message(const std::string& text) {
    *err_ << Windows1252ToUtf8(text) << '\n';
}

Dialogs::Answer ConsoleDialogs::Box(const std::string& text, const std::string& title,
                                    Buttons buttons, Icon /*icon*/) {
    *err_ << Windows1252ToUtf8(title) << ": " << Windows1252ToUtf8(text) << '\n';
    // Only a plain OK box is answered OK; a box offering any other buttons gets Cancel.
    return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
}

int ConsoleDialogs::Ask(const std::string& text, const std::string& title,
                        const std::vector<std::string>& /*buttons*/) {
    *err_ << Windows1252ToUtf8(title) << ": " << Windows1252ToUtf8(text) << '\n';
    return -1;
}

}  // namespace vorlan
