/*
 * Tests CompareData, which lists the differences between two data sets as changes carrying a kind,
 * a tab, a path before and after, and the raw values. It also tests TextsOf, which turns one
 * change into the tab, record, field and value texts of a language. Each test loads the fixture's
 * LinkedSlot through the session, copies it with CopyDataSet, edits the copy and compares the two.
 * The German and English language files are parsed once and shared, and NamesOf picks the UFO or
 * TFTD tables so game-specific names can be checked. Texts come out in Windows-1252 and are
 * converted to UTF-8 where the expectations are UTF-8.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "changes/data_changes.h"
#include "model/craft_record.h"
#include "session_fixture.h"
#include "text/encoding.h"

namespace vorlan {
namespace {

using testing::SessionFixture;

// Reads a file from the data folder whole and in binary mode, so the Windows-1252 bytes reach the
// parser unchanged.
std::string ReadDataFile(const char* name) {
    std::ifstream in(std::filesystem::path(VORLAN_DATA_DIR) / name, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Both language files, read once.
struct Languages {
    TextTables german, english;
    Languages() {
        ParseLanguageText(german, ReadDataFile("Language.txt"));
        ParseLanguageText(english, ReadDataFile("English.txt"));
    }
};
// The function-local static parses both files on first use only; every later test reuses the same
// tables.
const Languages& LanguageFiles() {
    static const Languages languages;
    return languages;
}

// Res serves both games, while the caption and data tables are chosen by game: 0 for UFO, 1 for
// TFTD.
NameTables NamesOf(const TextTables& tables, int game) {
    return {tables.Res, game == 0 ? tables.UCaption : tables.XCaption,
            game == 0 ? tables.UData : tables.XData};
}

// The LinkedSlot of the game as the session loads it.
struct LoadedSlot {
    // Writes the LinkedSlot as save slot 1 and opens it, so CurrentData holds the slot as the
    // session loaded it.
    explicit LoadedSlot(int game) : f(game) {
        f.AddSlot(testing::LinkedSlot(game));
        EXPECT_TRUE(f.session.OpenSaveSlot(1));
    }
    SessionFixture f;
};

// One edit and the one change it must give: where, and the field's name in German and English
// (for TFTD where it differs; UTF-8).
struct FieldCase {
    // Used only to name the case in a failure trace.
    const char* label;
    // Must change exactly one compared field of the copy, so that it differs from the loaded
    // value.
    std::function<void(TSpielDaten&)> edit;
    int tab;
    const char* path;
    const char* german;
    const char* english;
    // Left null when TFTD uses the same names; when set, both TFTD names are given.
    const char* germanTftd = nullptr;
    const char* englishTftd = nullptr;
};

// Returns record 0 of the list and dereferences it directly, so every edit through these helpers
// needs LinkedSlot to hold such a record.
TSoldatTeil& Soldier(TSpielDaten& d) {
    return *d.Soldiers.Find(0);
}
TCraftTeil& Craft(TSpielDaten& d) {
    return *d.Crafts.Find(0);
}
TBasisTeil& Base(TSpielDaten& d) {
    return *d.Bases.Find(0);
}

const std::vector<FieldCase>& FieldCases() {
    // Edits that set a value choose one of two depending on the current one (rank 2 or 3, for
    // example), so the field changes whatever the slot holds. Paths follow the saved data rather
    // than the member names: staff1 is staff[0], weapon1 is weapons[0], ammo2 is ammo[1] and
    // craftNumber is number. Layout index 7 is named B2 and index 35 F6, so cells run six to a
    // row, with letters for columns and numbers for rows.
    static const std::vector<FieldCase> cases = {
        {"save name", [](TSpielDaten& d) { d.SaveName = "Anders"; }, kTabMisc, "saveName",
         "Spielstandname", "Save name"},
        {"money", [](TSpielDaten& d) { d.Money += 1; }, kTabMisc, "money", "Gesamtvermögen",
         "Funds"},
        {"month", [](TSpielDaten& d) { d.Month = (d.Month + 1) % 12; }, kTabMisc, "date.month",
         "Monat", "Month"},
        {"year", [](TSpielDaten& d) { d.Year += 1; }, kTabMisc, "date.year", "Jahr", "Year"},
        {"day", [](TSpielDaten& d) { d.Day += 1; }, kTabMisc, "date.day", "Tag", "Day"},
        {"weekday", [](TSpielDaten& d) { d.Weekday = (d.Weekday + 1) % 7; }, kTabMisc,
         "date.weekday", "Wochentag", "Weekday"},
        {"hour", [](TSpielDaten& d) { d.Hour = (d.Hour + 1) % 24; }, kTabMisc, "date.hour",
         "Stunde", "Hour"},
        {"minute", [](TSpielDaten& d) { d.Minute += 1; }, kTabMisc, "date.minute", "Minute",
         "Minute"},
        {"second", [](TSpielDaten& d) { d.Second += 1; }, kTabMisc, "date.second", "Sekunde",
         "Second"},
        {"pact", [](TSpielDaten& d) { d.Pact[0] = 0; }, kTabGelder, "funding.pact[0]",
         "Hat einen Vertrag mit", "Has a pact with"},
        {"funding", [](TSpielDaten& d) { d.Funding[0][0] += 5; }, kTabGelder,
         "funding.funding[0][0]", "Januar", "January"},
        {"base name", [](TSpielDaten& d) { Base(d).name = "Ost"; }, kTabBase, "bases[0].name",
         "Stützpunktname", "Base name"},
        {"square", [](TSpielDaten& d) { Base(d).layout[7] = Base(d).layout[7] == 2 ? 3 : 2; },
         kTabBase, "bases[0].layout[7]", "Feld B2", "Square B2"},
        {"build days", [](TSpielDaten& d) { Base(d).buildDays[35] += 3; }, kTabBase,
         "bases[0].buildDays[35]", "Feld F6 (Bauzeit)", "Square F6 (Build days)"},
        {"staff", [](TSpielDaten& d) { Base(d).staff1 += 1; }, kTabBase, "bases[0].staff[0]",
         "Techniker", "Engineers"},
        {"stores", [](TSpielDaten& d) { Base(d).stores[0] += 1; }, kTabBase, "bases[0].stores[0]",
         "Stingray-Werfer", "Stingray Launcher", "Ajax-Werfer", "Ajax Launcher"},
        {"project", [](TSpielDaten& d) { Base(d).projectCounts[0] += 1; }, kTabResearch,
         "bases[0].projectCounts[0]", "Forscher (Nord)", "Scientists (Nord)"},
        {"soldier name", [](TSpielDaten& d) { Soldier(d).name = "Neu"; }, kTabSoldier,
         "soldiers[0].name", "Name", "Name"},
        {"rank", [](TSpielDaten& d) { Soldier(d).rank = Soldier(d).rank == 2 ? 3 : 2; },
         kTabSoldier, "soldiers[0].rank", "Rang", "Rank"},
        {"armour", [](TSpielDaten& d) { Soldier(d).armour = Soldier(d).armour == 1 ? 2 : 1; },
         kTabSoldier, "soldiers[0].armour", "Anzug", "Armour"},
        {"kills", [](TSpielDaten& d) { Soldier(d).kills += 1; }, kTabSoldier, "soldiers[0].kills",
         "Abschüsse", "Kills"},
        {"missions", [](TSpielDaten& d) { Soldier(d).missions += 1; }, kTabSoldier,
         "soldiers[0].missions", "Einsätze", "Missions"},
        {"recovery", [](TSpielDaten& d) { Soldier(d).recovery += 1; }, kTabSoldier,
         "soldiers[0].recovery", "Heilungszeit", "Recovery days"},
        {"psi training", [](TSpielDaten& d) { Soldier(d).psiTraining ^= 1; }, kTabSoldier,
         "soldiers[0].psiTraining", "Im PSI Training", "In psi training"},
        {"gender", [](TSpielDaten& d) { Soldier(d).gender ^= 1; }, kTabSoldier,
         "soldiers[0].gender", "Geschlecht", "Gender"},
        {"look", [](TSpielDaten& d) { Soldier(d).look = (Soldier(d).look + 1) % 4; }, kTabSoldier,
         "soldiers[0].look", "Aussehen", "Look"},
        {"time units", [](TSpielDaten& d) { Soldier(d).stats[0] += 1; }, kTabSoldier,
         "soldiers[0].stats[0]", "Zeiteinheiten (Anfang)", "Time units (Initial)"},
        {"bravery gain", [](TSpielDaten& d) { Soldier(d).stats[kBraveryGainStat] += 10; },
         kTabSoldier, "soldiers[0].stats[19]", "Mut (Zuwachs)", "Bravery (Gain)"},
        {"soldier base", [](TSpielDaten& d) { Soldier(d).base = 1; }, kTabSoldier,
         "soldiers[0].base", "Basis", "Base"},
        {"soldier craft", [](TSpielDaten& d) { Soldier(d).craft = -1; }, kTabSoldier,
         "soldiers[0].craft", "Jäger", "Craft", "Sub", "Sub"},
        {"craft type", [](TSpielDaten& d) { Craft(d).type = Craft(d).type == 1 ? 2 : 1; },
         kTabFighter, "crafts[0].type", "Jägertyp", "Craft type", "Subtyp", "Sub type"},
        {"craft number", [](TSpielDaten& d) { Craft(d).craftNumber += 1; }, kTabFighter,
         "crafts[0].number", "Nummer", "Number"},
        {"fuel", [](TSpielDaten& d) { Craft(d).fuel += 1; }, kTabFighter, "crafts[0].fuel",
         "Treibstoff", "Fuel"},
        {"damage", [](TSpielDaten& d) { Craft(d).damage += 1; }, kTabFighter, "crafts[0].damage",
         "Schaden", "Damage"},
        {"weapon", [](TSpielDaten& d) { Craft(d).weapon1 = Craft(d).weapon1 == 2 ? 3 : 2; },
         kTabFighter, "crafts[0].weapons[0]", "Waffe 1", "Weapon 1"},
        {"ammo", [](TSpielDaten& d) { Craft(d).ammo2 += 1; }, kTabFighter, "crafts[0].ammo[1]",
         "Mun #2", "Ammo #2"},
        {"status", [](TSpielDaten& d) { Craft(d).status = Craft(d).status == 2 ? 3 : 2; },
         kTabFighter, "crafts[0].status", "Status", "Status"},
        {"craft stores", [](TSpielDaten& d) { Craft(d).stores[0] += 1; }, kTabFighter,
         "crafts[0].stores[0]", "Panzer/Kanone", "Tank/Cannon", "Coelacanth/Gaskanone",
         "Coelacanth/G. Cannon"},
        {"home base", [](TSpielDaten& d) { Craft(d).homeBase = 6; }, kTabFighter,
         "crafts[0].homeBase", "Stützpunkt", "Base"},
        {"alien race", [](TSpielDaten& d) { d.Aliens.Find(0)->race = 3; }, kTabKlimazelle,
         "aliens[0].race", "Alienrasse", "Alien race"},
        {"alien rank", [](TSpielDaten& d) { d.Aliens.Find(0)->rank = 2; }, kTabKlimazelle,
         "aliens[0].rank", "Rang", "Rank"},
        {"alien base", [](TSpielDaten& d) { d.Aliens.Find(0)->location = 6; }, kTabKlimazelle,
         "aliens[0].location", "Stützpunkt", "Base"},
        {"hours", [](TSpielDaten& d) { d.Transfers.Find(0)->hours += 1; }, kTabTransfer,
         "transfers[0].hours", "Zeit", "Hours"},
        {"quantity", [](TSpielDaten& d) { d.Transfers.Find(0)->quantity += 1; }, kTabTransfer,
         "transfers[0].quantity", "Anzahl", "Quantity"},
        {"origin", [](TSpielDaten& d) { d.Transfers.Find(0)->origin = 6; }, kTabTransfer,
         "transfers[0].origin", "Herkunft", "From"},
        {"destination", [](TSpielDaten& d) { d.Transfers.Find(0)->destination = 3; }, kTabTransfer,
         "transfers[0].destination", "Ziel", "To"},
        {"kind", [](TSpielDaten& d) { d.Transfers.Find(0)->kind = kTransferItem; }, kTabTransfer,
         "transfers[0].kind", "Typ", "Kind"},
        {"object", [](TSpielDaten& d) { d.Transfers.Find(0)->reference += 1; }, kTabTransfer,
         "transfers[0].reference", "Objekt", "Object"},
        {"researched", [](TSpielDaten& d) { d.Researched[0] = !d.Researched[0]; }, kTabResearch,
         "research.researched[0]", "Erforscht", "Researched"},
        {"researchable", [](TSpielDaten& d) { d.Researchable[0] = !d.Researchable[0]; },
         kTabResearch, "research.researchable[0]", "Erforschbar", "Researchable"},
        {"production", [](TSpielDaten& d) { d.ProductionUnlocked[0] ^= true; }, kTabResearch,
         "production[0]", "Fusionsball-Werfer", "Fusion Ball Launcher", "P.W.T.-Kanone (Sub-Waffe)",
         "P.W.T. Cannon (craft weapon)"},
        {"facility", [](TSpielDaten& d) { d.FacilityUnlocked[0] ^= true; }, kTabResearch,
         "facilities[0]", "Zugangslift", "Access Lift", "Luftschleuse", "Air Lock"},
        {"ufopaedia", [](TSpielDaten& d) { d.UfopaediaUnlocked[0] ^= true; }, kTabUfopadie,
         "ufopaedia[0]", "Skyranger", "Skyranger", "Triton", "Triton"},
    };
    return cases;
}

TEST(CompareData, EachEditedFieldIsOneChangeNamedInBothLanguages) {
    const Languages& languages = LanguageFiles();
    for (int game : {0, 1}) {
        LoadedSlot slot(game);
        const TSpielDaten& loaded = slot.f.session.CurrentData;
        // A data set compared with itself yields no change.
        EXPECT_TRUE(CompareData(loaded, loaded, game).empty());
        for (const FieldCase& c : FieldCases()) {
            SCOPED_TRACE(std::string(c.label) + (game == 0 ? " (UFO)" : " (TFTD)"));
            TSpielDaten edited;
            // Each case starts from a fresh copy, so only its own edit can show.
            CopyDataSet(edited, loaded);
            c.edit(edited);
            const std::vector<DataChange> changes = CompareData(loaded, edited, game);
            // Exactly one change shows that the edit touched no other compared field.
            ASSERT_EQ(changes.size(), 1u);
            const DataChange& change = changes[0];
            EXPECT_EQ(change.kind, ChangeKind::Changed);
            EXPECT_EQ(change.tab, c.tab);
            EXPECT_EQ(change.path, c.path);
            // For a changed value both paths match; they differ only for added or removed records,
            // as the last test shows.
            EXPECT_EQ(change.afterPath, c.path);
            // TFTD names are expected only where the case supplies them; otherwise both games
            // expect the same names.
            const bool tftdNames = game == 1 && c.germanTftd != nullptr;
            const ChangeTexts german = TextsOf(NamesOf(languages.german, game), change);
            const ChangeTexts english = TextsOf(NamesOf(languages.english, game), change);
            EXPECT_EQ(Windows1252ToUtf8(german.field), tftdNames ? c.germanTftd : c.german);
            EXPECT_EQ(Windows1252ToUtf8(english.field), tftdNames ? c.englishTftd : c.english);
            // The value texts must differ as well, so the formatting does not hide the edit.
            EXPECT_NE(german.before, german.after);
            // The way back is the same change the other way round.
            const std::vector<DataChange> back = CompareData(edited, loaded, game);
            ASSERT_EQ(back.size(), 1u);
            EXPECT_EQ(back[0].before, change.after);
            EXPECT_EQ(back[0].after, change.before);
        }
    }
}

TEST(CompareData, ValuesAreShownAsTheTabsNameThem) {
    const Languages& languages = LanguageFiles();
    LoadedSlot slot(0);
    const TSpielDaten& loaded = slot.f.session.CurrentData;
    TSpielDaten edited;
    CopyDataSet(edited, loaded);
    // Rank and layout values are shown through the tabs' name lists: rank 1 as Squaddie, an empty
    // cell as "Empty cell" and layout value 6 as Missile Defenses. The strength stat is shown as a
    // plain number.
    Soldier(edited).rank = 1;
    Soldier(edited).stats[4] = 77;
    Base(edited).layout[0] = kEmptyCell;
    Base(edited).layout[1] = 6;
    const std::vector<DataChange> changes = CompareData(loaded, edited, 0);
    std::vector<std::string> lines;
    for (const DataChange& change : changes) {
        const ChangeTexts t = TextsOf(NamesOf(languages.english, 0), change);
        lines.push_back(
            Windows1252ToUtf8(t.tab + " | " + t.record + " | " + t.field + " | " + t.after));
    }
    // Changes come grouped by tab, bases before soldiers, whatever order the edits were made in.
    // The record texts are the base's and soldier's names.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Bases | Nord | Square A1 | Empty cell",
                         "Bases | Nord | Square B1 | Missile Defenses",
                         "Soldiers | An Bord | Rank | Squaddie",
                         "Soldiers | An Bord | Strength (Initial) | 77",
                     }));
}

TEST(CompareData, RecordsAddedAndRemovedAreOneChangeEach) {
    const Languages& languages = LanguageFiles();
    for (int game : {0, 1}) {
        SCOPED_TRACE(game);
        LoadedSlot slot(game);
        const TSpielDaten& loaded = slot.f.session.CurrentData;
        TSpielDaten edited;
        CopyDataSet(edited, loaded);
        // Appending gives a third soldier, so the added record appears at soldiers[2].
        edited.Soldiers.Append("Rekrut");
        // Setting the craft type to kCraftRemoved counts as removing the craft, not as a change of
        // type.
        Craft(edited).type = kCraftRemoved;
        edited.Aliens.Remove(1);
        edited.Transfers.Remove(0);
        // Even after renumbering, the removed transfer is reported at its old path, transfers[0].
        edited.Transfers.Renumber();
        std::vector<std::string> seen;
        for (const DataChange& change : CompareData(loaded, edited, game)) {
            const ChangeTexts t = TextsOf(NamesOf(languages.german, game), change);
            // Printing both paths side by side shows which side lacks the record: an added record
            // has an empty path before, and a removed one an empty path after.
            seen.push_back(std::to_string(change.tab) + " " + t.record + ": " + t.after + " [" +
                           change.path + "|" + change.afterPath + "]");
        }
        // One change per record edit, in the order soldier, craft, alien, transfer.
        ASSERT_EQ(seen.size(), 4u);
        // The texts stay in Windows-1252 here, hence the escaped byte in the expected word.
        EXPECT_EQ(seen[0], std::to_string(kTabSoldier) + " Rekrut: hinzugef\xFCgt [|soldiers[2]]");
        // For the removed craft and alien, only the tab and the removal marker with its paths are
        // checked, not their record texts.
        EXPECT_EQ(seen[1].substr(0, 2), std::to_string(kTabFighter) + " ");
        EXPECT_NE(seen[1].find(": entfernt [crafts[0]|]"), std::string::npos) << seen[1];
        EXPECT_NE(seen[2].find(": entfernt [aliens[1]|]"), std::string::npos) << seen[2];
        EXPECT_EQ(seen[2].substr(0, 2), std::to_string(kTabKlimazelle) + " ");
        EXPECT_NE(seen[3].find(": entfernt [transfers[0]|]"), std::string::npos) << seen[3];
    }
}

}  // namespace
}  // namespace vorlan
