/*
 * Carries a merge patch's changed values into the session through the tab edits, one section of
 * the dump at a time. Each Apply function walks one record list of the dump in `before` and
 * `after` and skips records that compare equal. For each remaining record it builds the input a
 * tab's panel would hold: current values for what the patch left alone, and the wanted ones typed
 * as text or chosen as box items. It then calls that tab's accept function. RefuseBaseEdits runs
 * before any of them and only collects messages; the Apply functions refuse nothing and only skip
 * what no tab shows, such as missing records, rows no list holds or files that were not read.
 */
#include "cli/apply_sections.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bases/base_edit.h"
#include "bases/base_stores.h"
#include "containment/alien_file.h"
#include "craft/craft_edit.h"
#include "globals/funding.h"
#include "globals/global_files.h"
#include "research/research_edit.h"
#include "research/ufopaedia.h"
#include "session/session.h"
#include "soldiers/soldier_edit.h"
#include "text/encoding.h"

namespace vorlan {

namespace {

// A number as the user would type it into the tab's edit.
std::string Typed(const Json& value) {
    // JSON integers keep their sign kind: an unsigned value such as 4000000000 is printed through
    // uint64 so it is not wrapped negative, and any other through int64. The tab's own parsing
    // then applies its limits to the text.
    return value.is_number_unsigned() ? std::to_string(value.get<std::uint64_t>())
                                      : std::to_string(value.get<std::int64_t>());
}

// A number for a box or scroll bar: `outside` when it does not fit in an int.
int Chosen(const Json& value, int outside = -1) {
    // Example: unsigned 3000000000 is above INT_MAX and gives `outside`, while signed -5 fits and
    // gives -5. Callers pick `outside` so that an unfitting number lands on a value the box
    // rejects or clamps.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number <= std::numeric_limits<int>::max() ? static_cast<int>(number) : outside;
    }
    const auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()
               ? static_cast<int>(number)
               : outside;
}

std::string Name(const Json& value) {
    // The dump prints texts in UTF-8, while the save data holds Windows-1252, so names are
    // converted back before they reach an edit.
    return Utf8ToWindows1252(value.get<std::string>());
}

// The position of `value` among the rows a list shows, by the function that maps a row to it.
template <class Of>
std::optional<int> RowOf(int value, int rows, Of of) {
    // A linear search over rows 0..rows-1 in which the first match wins. A value that no row maps
    // to gives nothing, so the caller can skip it.
    for (int row = 0; row < rows; ++row)
        if (of(row) == value) return row;
    return std::nullopt;
}

// The layout and build days of a base as the dump wants them; a number too large for an int is
// no facility code, and no number the build-days field keeps.
WantedLayout WantedLayoutOf(const Json& base) {
    WantedLayout wanted;
    // Every cell is filled from the wanted base, changed or not, so the result is the whole grid
    // as it should end up. A code too large for an int becomes INT_MAX, and a too-large build-days
    // value becomes -1.
    for (std::size_t cell = 0; cell < wanted.codes.size(); ++cell) {
        wanted.codes[cell] = Chosen(base["layout"][cell], std::numeric_limits<int>::max());
        wanted.days[cell] = Chosen(base["buildDays"][cell]);
    }
    return wanted;
}

bool LayoutChanged(const Json& wants, const Json& was) {
    // Only these two keys feed WantedLayoutOf, so a base whose other values changed does not
    // replay its layout.
    return wants["layout"] != was["layout"] || wants["buildDays"] != was["buildDays"];
}

std::string_view WhyRefused(LayoutRefusal why) {
    // Each message is appended after "bases[i].layout[cell]: " to form one refusal line.
    switch (why) {
        case LayoutRefusal::UnknownCode:
            return "is no facility the grid places";
        case LayoutRefusal::PartialHangar:
            return "is a quarter of no whole 2 x 2 facility within the grid";
        case LayoutRefusal::Disturbed:
            return "would be changed by placing the squares around it";
    }
    return {};
}

}  // namespace

void RefuseBaseEdits(const Session& session, const Json& before, const Json& after,
                     std::vector<std::string>& refused) {
    // Only reads the session and fills `refused`, so it can run before anything changes. `before`
    // is indexed alongside `after`, since a patched array keeps the dump's length.
    for (std::size_t i = 0; i < after["bases"].size(); ++i) {
        const Json& was = before["bases"][i];
        const Json& wants = after["bases"][i];
        if (wants == was) continue;
        const int slot = was["slot"].get<int>();
        const std::string place = "bases[" + std::to_string(i) + "]";
        // In a slot without a base, every key present in the dump whose value differs is refused
        // with one line per key, and no layout check follows.
        if (!LayoutEditable(session, slot)) {
            for (const auto& [key, value] : wants.items()) {
                if (was.contains(key) && value != was[key])
                    refused.push_back(place + "." + key + ": the slot holds no base");
            }
            continue;
        }
        // RefusedSquares is consulted only when the layout or the build days actually differ; it
        // yields one entry per cell the grid could not reach, with its reason.
        if (!wants.contains("layout") || !LayoutChanged(wants, was)) continue;
        const TBasisTeil& base = *session.CurrentData.Bases.Find(slot);
        for (const RefusedSquare& square : RefusedSquares(base, WantedLayoutOf(wants))) {
            refused.push_back(place + ".layout[" + std::to_string(square.cell) +
                              "]: " + std::string(WhyRefused(square.why)));
        }
    }
}

void ApplyGlobals(Session& session, const Json& before, const Json& after) {
    // Each global value goes through its own edit only when it differs, so a rename alone does not
    // retype the money.
    if (after["saveName"] != before["saveName"]) NOk(session, Name(after["saveName"]));
    if (after["money"] != before["money"]) VOk(session, Typed(after["money"]));
    const Json& date = after["date"];
    if (date == before["date"]) return;
    // The date panel starts from the current input, and every field is overwritten from the wanted
    // date. A change of the minute alone therefore still passes all seven fields to ZOk; weekday
    // and month are box positions, not text.
    DateTimeInput input = DateTimeInputOf(session.CurrentData);
    input.year = Typed(date["year"]);
    input.day = Typed(date["day"]);
    input.hour = Typed(date["hour"]);
    input.minute = Typed(date["minute"]);
    input.second = Typed(date["second"]);
    input.weekdayItem = Chosen(date["weekday"]);
    input.monthItem = Chosen(date["month"]);
    ZOk(session, input);
}

void ApplyFunding(Session& session, const Json& before, const Json& after) {
    const Json& funding = after["funding"];
    // Builds the funding panel for one month from each country's current pact item and, for a
    // month 0..11, its current funding text. Countries the patch left alone keep the values the
    // tab would show.
    const auto rows = [&session, &funding](int month) {
        FundingInput input;
        for (int c = 0; c < kCountries; ++c) {
            const auto country = static_cast<std::size_t>(c);
            input[country].pactItem = PactItem(session.CurrentData.Pact[country]);
            if (month >= 0) input[country].text = FundingText(session.CurrentData, c, month);
        }
        return input;
    };
    // The pacts alone first: a month outside 0..11 leaves every funding value alone.
    if (funding["pact"] != before["funding"]["pact"]) {
        // Any pact value other than kPactWithAliens, including one too large for an int, is taken
        // as kPactWithXCom.
        FundingInput input = rows(-1);
        for (std::size_t c = 0; c < kCountries; ++c) {
            const int pact = Chosen(funding["pact"][c], kPactWithXCom);
            input[c].pactItem = PactItem(pact == kPactWithAliens ? kPactWithAliens : kPactWithXCom);
        }
        GOk(session, -1, input);
    }
    // Makes one GOk call for each month with any changed country, carrying all countries of that
    // month.
    for (int month = 0; month < kMonths; ++month) {
        const auto m = static_cast<std::size_t>(month);
        bool changed = false;
        FundingInput input = rows(month);
        for (std::size_t c = 0; c < kCountries; ++c) {
            const Json& thousands = funding["funding"][c][m];
            if (thousands == before["funding"]["funding"][c][m]) continue;
            changed = true;
            // The tab shows and takes dollars; a sum too large for its edit is no number there
            // and keeps the value.
            const std::int64_t value = Chosen(thousands, std::numeric_limits<int>::max());
            // The product is computed in int64, so even 2147483647 thousands does not overflow.
            // For example, 250 gives "250000".
            input[c].text = std::to_string(value * 1000);
        }
        if (changed) GOk(session, month, input);
    }
}

void ApplyBases(Session& session, const Json& before, const Json& after) {
    // Bases are matched by position, and the slot comes from the unpatched dump. A slot without a
    // base is skipped, because RefuseBaseEdits has already refused its changes.
    const int game = session.GameKind;
    for (std::size_t i = 0; i < after["bases"].size(); ++i) {
        const Json& was = before["bases"][i];
        const Json& wants = after["bases"][i];
        if (wants == was) continue;
        const int slot = was["slot"].get<int>();
        const TBasisTeil* base = session.CurrentData.Bases.Find(slot);
        if (base == nullptr) continue;
        if (wants["name"] != was["name"]) RenameBase(session, slot, Name(wants["name"]));
        if (LayoutChanged(wants, was)) PlaceLayoutAt(session, slot, WantedLayoutOf(wants));
        if (wants["stores"] != was["stores"] || wants["staff"] != was["staff"]) {
            // The stores rows start from what the base holds now. Each changed staff value or
            // stores entry is confirmed against its row's shown quantity, and TakeOverStores then
            // writes all rows in one step.
            std::vector<int> rows = StoresRowsOf(*base, game);
            const auto confirm = [&rows, game](int row, const Json& value) {
                auto& shown = rows[static_cast<std::size_t>(row)];
                shown = ConfirmRowQuantity(game, row, shown, Typed(value));
            };
            // Indices 0 and 1 are the two staff values of the dump, and each has its own stores
            // row.
            for (int which = 0; which < 2; ++which) {
                const Json& staff = wants["staff"][static_cast<std::size_t>(which)];
                if (staff != was["staff"][static_cast<std::size_t>(which)])
                    confirm(StaffRow(game, which), staff);
            }
            for (std::size_t entry = 0; entry < wants["stores"].size(); ++entry) {
                if (wants["stores"][entry] == was["stores"][entry]) continue;
                // Entries no row shows (a UFO base's 83..90) stay as they are.
                const auto row = RowOf(static_cast<int>(entry), StoresRowCount(game),
                                       [game](int r) { return StoresEntryOfRow(game, r); });
                if (row) confirm(*row, wants["stores"][entry]);
            }
            TakeOverStores(session, slot, rows);
        }
        // Projects are edited only where the projects list can be shown for the slot. A changed
        // count or value passes both typed numbers for the topic's row, and topics that no row
        // lists are skipped.
        if (!CanShowProjects(session, slot)) continue;
        for (std::size_t topic = 0; topic < wants["projectCounts"].size(); ++topic) {
            const Json& count = wants["projectCounts"][topic];
            const Json& value = wants["projectValues"][topic];
            if (count == was["projectCounts"][topic] && value == was["projectValues"][topic])
                continue;
            const auto row = RowOf(static_cast<int>(topic), ListedTopicRows(game),
                                   [game](int r) { return TopicOfRow(r, game); });
            if (row) AcceptProject(session, slot, *row, Typed(count), Typed(value));
        }
    }
}

void ApplySoldiers(Session& session, const Json& before, const Json& after) {
    for (std::size_t i = 0; i < after["soldiers"].size(); ++i) {
        const Json& wants = after["soldiers"][i];
        if (wants == before["soldiers"][i]) continue;
        // Soldiers are found by the dump's index field, not by their array position; an index
        // without a soldier is skipped.
        TSoldatTeil* soldier = session.CurrentData.Soldiers.Find(wants["index"].get<int>());
        if (soldier == nullptr) continue;
        // The boxes and the scroll bar first show the wanted values as the panel would.
        TSoldatTeil shown = *soldier;
        const int rank = Chosen(wants["rank"], kSoldierRankItems);
        shown.rank = static_cast<std::int16_t>(std::clamp(rank, -2, kSoldierRankItems));
        const int armour = Chosen(wants["armour"], kSoldierArmourItems);
        shown.armour = static_cast<std::uint8_t>(
            armour >= 0 && armour < kSoldierArmourItems ? armour : kSoldierArmourItems);
        const int look = Chosen(wants["look"], kMostSoldierLook);
        shown.look = static_cast<std::uint8_t>(std::clamp(look, 0, kMostSoldierLook));
        shown.gender = wants["gender"] != 0 ? 1 : 0;
        shown.psiTraining = wants["psiTraining"] != 0 ? 1 : 0;
        SoldierForm form = SoldierFormOf(shown);
        // The edits take the typed numbers with their clamps.
        form.name = Name(wants["name"]);
        form.kills = Typed(wants["kills"]);
        form.missions = Typed(wants["missions"]);
        form.recovery = Typed(wants["recovery"]);
        for (std::size_t s = 0; s < form.values.size(); ++s)
            form.values[s] = Typed(wants["stats"][s]);
        AcceptSoldier(session, *soldier, form);
    }
}

void ApplyCrafts(Session& session, const Json& before, const Json& after) {
    for (std::size_t i = 0; i < after["crafts"].size(); ++i) {
        const Json& was = before["crafts"][i];
        const Json& wants = after["crafts"][i];
        if (wants == was) continue;
        const int k = wants["index"].get<int>();
        const TCraftTeil* craft = session.CurrentData.Crafts.Find(k);
        if (craft == nullptr) continue;
        if (wants["stores"] != was["stores"]) {
            // Only the first CraftStoresRows entries of the craft's stores are panel rows. Each
            // wanted quantity is confirmed against the current one before all rows are taken over
            // in one call.
            std::vector<int> rows(craft->stores.begin(),
                                  craft->stores.begin() + CraftStoresRows(session.GameKind));
            for (std::size_t row = 0; row < rows.size(); ++row)
                rows[row] = ConfirmStoresQuantity(Typed(wants["stores"][row]), rows[row]);
            TakeOverCraftStores(session, k, rows);
        }
        // Stores are compared separately, so a change of the stores alone ends here without
        // filling the change panel.
        Json rest = wants;
        rest.erase("stores");
        Json wasRest = was;
        wasRest.erase("stores");
        if (rest == wasRest) continue;
        // The panel as "Ändern" fills it, without its base box: a craft moves only in the tab.
        CraftChangeInput input = CraftChangeInputOf(session, k);
        input.baseEnabled = false;
        // Box items are the value plus one, so type 3 gives item 4, and a number too large for an
        // int gives -2 + 1 = -1. A status outside 0..4 also becomes item -1.
        input.typeItem = Chosen(wants["type"], -2) + 1;
        const int status = Chosen(wants["status"]);
        input.statusItem = status >= 0 && status <= 4 ? status : -1;
        input.weapon1Item = Chosen(wants["weapons"][0], -2) + 1;
        input.weapon2Item = Chosen(wants["weapons"][1], -2) + 1;
        input.number = Typed(wants["number"]);
        input.fuel = Typed(wants["fuel"]);
        input.ammo1 = Typed(wants["ammo"][0]);
        input.ammo2 = Typed(wants["ammo"][1]);
        input.damage = Typed(wants["damage"]);
        AcceptCraftChange(session, k, input);
    }
}

void ApplyAliens(Session& session, const Json& before, const Json& after) {
    for (std::size_t i = 0; i < after["aliens"].size(); ++i) {
        const Json& wants = after["aliens"][i];
        if (wants == before["aliens"][i]) continue;
        // Race and rank are passed minus one. A value too large for an int counts as 0 and so
        // gives -1, exactly as 0 does.
        ChangeAlien(session, wants["index"].get<int>(), Chosen(wants["race"], 0) - 1,
                    Chosen(wants["rank"], 0) - 1, std::nullopt);
    }
}

void ApplyResearch(Session& session, const Json& before, const Json& after) {
    const int game = session.GameKind;
    const Json& research = after["research"];
    // Research flags are written only when the research file was read. The loop runs over the
    // listed rows and maps each row to its topic, so topics that no row lists are never written.
    if (research != before["research"] && session.FileOk[kResearchDat]) {
        for (int row = 0; row < ListedTopicRows(game); ++row) {
            const auto topic = static_cast<std::size_t>(TopicOfRow(row, game));
            const Json& researched = research["researched"][topic];
            const Json& researchable = research["researchable"][topic];
            if (researched != before["research"]["researched"][topic] ||
                researchable != before["research"]["researchable"][topic])
                SetResearchFlags(session, row, researched.get<bool>(), researchable.get<bool>());
        }
    }
    for (const auto& [key, kind] : {std::pair{"production", UnlockKind::Production},
                                    std::pair{"facilities", UnlockKind::Facilities}}) {
        // Each unlock list is accepted whole, and only when it differs and its file was read.
        if (after[key] == before[key] || !UnlockFileRead(session, kind)) continue;
        AcceptUnlockChecks(session, kind, after[key].get<std::vector<bool>>());
    }
    if (after["ufopaedia"] == before["ufopaedia"] || !session.FileOk[kUpDat]) return;
    const auto checks = after["ufopaedia"].get<std::vector<bool>>();
    // The dump's ufopaedia array is one flat list, and each category takes its slice from
    // UfopaediaStart. Only categories whose slice differs from the current checks are opened, and
    // each is opened before its checks are accepted.
    for (int category = 0; category < kUfopaediaCategories; ++category) {
        const auto first = checks.begin() + UfopaediaStart(category, game);
        const std::vector<bool> entries(first, first + UfopaediaCategoryEntries(category, game));
        if (entries == UfopaediaChecks(session.CurrentData, category, game)) continue;
        OpenUfopaediaCategory(session, category);
        AcceptUfopaediaChecks(session, entries);
    }
}

}  // namespace vorlan
