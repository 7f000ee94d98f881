#pragma once

#include <nlohmann/json.hpp>

namespace vorlan {

class Session;

// Everything the session read from a slot, as JSON with texts in UTF-8. Each section of the dump
// is one function in dump.cpp's table; a subsystem adds its own row.
nlohmann::ordered_json DumpSession(const Session& session);

}  // namespace vorlan
