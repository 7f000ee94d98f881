#pragma once

#include "links/link_table.h"

namespace vorlan {

class Session;

// ResTable: the message that stops a save because the edits broke ties between the files; the
// broken ties follow it, one a line.
inline constexpr int kResLinksBrokenBySave = 132;

// The ties that held in the data as last loaded or saved and that the edited data breaks.
std::vector<BrokenLink> LinksBrokenByEdits(const Session& session);

// Before a save writes anything: when the edits broke a tie, says which and returns true; the
// save must then write nothing.
bool RefuseBrokenLinks(const Session& session);

}  // namespace vorlan
