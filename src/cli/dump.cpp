/*
 * Builds the JSON dump of a session by running each section function of a fixed table in turn on
 * one shared object, so the keys appear in table order, from game and files through to research.
 * Each section reads the session and adds its own top-level keys.
 */
#include "cli/dump.h"

#include <array>

#include "cli/dump_bases.h"
#include "cli/dump_crafts.h"
#include "cli/dump_research.h"
#include "cli/dump_soldiers.h"
#include "links/craft_location.h"
#include "session/session.h"
#include "text/encoding.h"

namespace vorlan {

namespace {

using Section = void (*)(const Session&, nlohmann::ordered_json&);

void DumpGame(const Session& session, nlohmann::ordered_json& out) {
    // GameKind 0 prints ufo, and any other value prints tftd.
    out["game"] = session.GameKind == 0 ? "ufo" : "tftd";
}

void DumpFiles(const Session& session, nlohmann::ordered_json& out) {
    nlohmann::ordered_json files = nlohmann::ordered_json::object();
    // Gives one flag per game file, keyed by its name; FileOk is indexed in the same order as
    // kGameFileNames.
    for (std::size_t i = 0; i < kGameFileNames.size(); ++i)
        files[kGameFileNames[i]] = session.FileOk[i];
    out["files"] = files;
}

void DumpGlobals(const Session& session, nlohmann::ordered_json& out) {
    const TSpielDaten& data = session.CurrentData;
    out["saveName"] = Windows1252ToUtf8(data.SaveName);
    out["money"] = data.Money;
    out["date"] = {{"year", data.Year},       {"month", data.Month}, {"day", data.Day},
                   {"weekday", data.Weekday}, {"hour", data.Hour},   {"minute", data.Minute},
                   {"second", data.Second}};
}

void DumpLocations(const Session& session, nlohmann::ordered_json& out) {
    const TSpielDaten& data = session.CurrentData;
    out["baseLoc"] = data.BaseLoc;
    out["craftLoc"] = data.CraftLoc;
    // What the save writes: a craft's number as edited at the record that holds it, so that a dry
    // run shows the record's number change along with the craft's.
    std::array<std::uint8_t, kLocations> numbers = data.CraftNumber;
    // A craft not in the file is skipped. Otherwise the craft's slot selects which entry of the
    // copied array is overwritten; for example, craft 2 in slot 5 writes its craft number into
    // numbers[5].
    for (const auto& craft : data.Crafts.Records()) {
        if (CraftInFile(data, craft->number))
            numbers[data.CraftSlot[static_cast<std::size_t>(craft->number)]] =
                static_cast<std::uint8_t>(craft->craftNumber);
    }
    out["craftNumber"] = numbers;
}

void DumpFunding(const Session& session, nlohmann::ordered_json& out) {
    const TSpielDaten& data = session.CurrentData;
    out["funding"] = {{"pact", data.Pact}, {"funding", data.Funding}};
}

// The live aliens of the containment tab: race and rank as ASTORE.DAT holds them, the location as
// a LOC.DAT record (255 in transit).
void DumpAliens(const Session& session, nlohmann::ordered_json& out) {
    nlohmann::ordered_json aliens = nlohmann::ordered_json::array();
    for (const auto& alien : session.CurrentData.Aliens.Records()) {
        aliens.push_back({{"index", alien->number},
                          {"record", alien->record},
                          {"race", alien->race},
                          {"rank", alien->rank},
                          {"location", alien->location}});
    }
    out["aliens"] = aliens;
}

// The order here is the key order of the dump, and the array size must grow with each added
// section.
constexpr std::array<Section, 11> kSections = {
    DumpGame,     DumpFiles,  DumpGlobals, DumpLocations, DumpFunding, DumpBases,
    DumpSoldiers, DumpCrafts, DumpAliens,  DumpTransfers, DumpResearch};

}  // namespace

nlohmann::ordered_json DumpSession(const Session& session) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (Section section : kSections) section(session, out);
    return out;
}

}  // namespace vorlan
