/*
 * Checks the ties between the game files before a save: those found after the last load or save
 * are compared with the edited data, and any the edits broke are named in one message.
 */
#include "session/link_guard.h"

#include "session/session.h"
#include "text/dialogs.h"
#include "text/text_format.h"

namespace vorlan {

std::vector<BrokenLink> LinksBrokenByEdits(const Session& session) {
    // LinksAtLoad is set again by CommonTail after each load and completed save.
    return NewlyBrokenLinks(session.LinksAtLoad, CheckLinks(session.CurrentData));
}

bool RefuseBrokenLinks(const Session& session) {
    const std::vector<BrokenLink> broken = LinksBrokenByEdits(session);
    if (broken.empty()) return false;
    std::string message = GetTextFmt(*session.ResTable, kResLinksBrokenBySave);
    for (const BrokenLink& link : broken)
        message += "\n" + BrokenLinkText(*session.ResTable, session.CurrentData, link);
    session.dialogs.Message(message);
    return true;
}

}  // namespace vorlan
