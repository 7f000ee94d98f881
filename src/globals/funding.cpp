/*
 * Moves each country's diplomacy record between a DIPLOM.DAT image and the session's pact, monthly
 * funding and pending-pact words, and applies the funding tab's edits to that data. CountryWords
 * pairs every record offset with its member, so ReadDiplomacy and WriteDiplomacy walk the same
 * list, and DiplomacyFields must name the same byte ranges. Funding is kept in thousands of
 * dollars: FundingText multiplies for display and GOk divides back.
 */
#include "globals/funding.h"

#include <algorithm>

#include "globals/global_files.h"
#include "session/file_steps.h"
#include "session/session.h"
#include "util/decimal.h"

namespace vorlan {

namespace {

// Byte offsets within one record; month m's funding word sits at 4 + 2m, so month 3 lies at byte
// 10.
constexpr std::int64_t kPactOffset = 2;
constexpr std::int64_t kFundingOffset = 4;
constexpr std::int64_t kPendingOffset = 30;

bool IsMonth(int month) {
    return month >= 0 && month < kMonths;
}

// Where each word of a country's record lies, for both directions.
template <class Data>
auto CountryWords(Data& data, std::size_t country) {
    // Pact first, then each month, then the pending pact; the pointer type follows Data's
    // constness, so WriteDiplomacy's const data yields read-only pointers.
    std::array<std::pair<std::int64_t, decltype(&data.Pact[0])>, kMonths + 2> words{};
    words[0] = {kPactOffset, &data.Pact[country]};
    for (std::size_t m = 0; m < kMonths; ++m)
        words[m + 1] = {kFundingOffset + 2 * static_cast<std::int64_t>(m),
                        &data.Funding[country][m]};
    words[kMonths + 1] = {kPendingOffset, &data.PactPending[country]};
    return words;
}

}  // namespace

FileFields DiplomacyFields() {
    FileFields fields{kDiplomRecordSize, {{kPactOffset, kPactOffset + 2}}};
    for (std::int64_t m = 0; m < kMonths; ++m)
        fields.fields.push_back({kFundingOffset + 2 * m, kFundingOffset + 2 * m + 2});
    fields.fields.push_back({kPendingOffset, kPendingOffset + 2});
    return fields;
}

void ReadDiplomacy(Session& session, const FileImage* image) {
    if (image == nullptr) return;
    for (std::size_t c = 0; c < kCountries; ++c) {
        // Country 2's record starts at byte 72, so its pact word lies at 74; a word the image
        // cannot supply is stored as 0.
        const auto record = static_cast<std::int64_t>(c) * kDiplomRecordSize;
        for (const auto& [offset, member] : CountryWords(session.CurrentData, c))
            *member = static_cast<std::int16_t>(image->Read16(record + offset).value_or(0));
    }
}

bool WriteDiplomacy(const Session& /*session*/, const TSpielDaten& data, SaveImages& images) {
    FileImage* image = images.Find(kDiplomDat);
    if (image == nullptr) return false;
    bool ok = true;
    for (std::size_t c = 0; c < kCountries; ++c) {
        const auto record = static_cast<std::int64_t>(c) * kDiplomRecordSize;
        // Writing goes on after a failed word, and any failure makes the result false.
        for (const auto& [offset, member] : CountryWords(data, c))
            ok = image->Write16(record + offset, static_cast<std::uint16_t>(*member)) && ok;
    }
    return ok;
}

int PactItem(std::int16_t pact) {
    // Moods 1 to 3 all give item 0; only the signed alien pact gives 1.
    return pact == kPactWithAliens ? 1 : 0;
}

std::string FundingText(const TSpielDaten& data, int country, int month) {
    if (!IsMonth(month) || country < 0 || country >= kCountries) return {};
    // Read as unsigned, so a stored 120 shows as "120000" and a raw -1 as 65535000.
    const auto thousands = static_cast<std::uint16_t>(
        data.Funding[static_cast<std::size_t>(country)][static_cast<std::size_t>(month)]);
    return std::to_string(std::int64_t{thousands} * 1000);
}

void GOk(Session& session, int month, const FundingInput& rows) {
    TSpielDaten& data = session.CurrentData;
    for (int c = 0; c < kCountries; ++c) {
        const auto country = static_cast<std::size_t>(c);
        const FundingRowInput& row = rows[country];
        // Only a changed list touches the pact, so an unhappy mood survives an accept with item 0
        // still shown; an item other than 0 or 1 changes nothing.
        if (row.pactItem != PactItem(data.Pact[country])) {
            if (row.pactItem == 0) {
                data.Pact[country] = kPactWithXCom;
                data.PactPending[country] = 0;
            } else if (row.pactItem == 1) {
                data.Pact[country] = kPactWithAliens;
            }
        }
        if (!IsMonth(month)) continue;
        std::int16_t& funding = data.Funding[country][static_cast<std::size_t>(month)];
        const std::int32_t shown = std::int32_t{static_cast<std::uint16_t>(funding)} * 1000;
        // Unparsable text keeps the stored amount; division truncates, so "1234567" becomes 1234,
        // and the clamp turns a negative amount into 0.
        const std::int32_t thousands = ParseDecimal(row.text).value_or(shown) / 1000;
        funding = static_cast<std::int16_t>(std::clamp(thousands, 0, kMostFunding));
    }
    session.Modified = true;
}

void GRestore(Session& session, int month) {
    TSpielDaten& data = session.CurrentData;
    const TSpielDaten& original = session.OriginalData;
    // Pacts come back for every country whatever the month; funding only for the chosen month, so
    // other months keep their edits.
    data.Pact = original.Pact;
    data.PactPending = original.PactPending;
    if (!IsMonth(month)) return;
    const auto m = static_cast<std::size_t>(month);
    for (std::size_t c = 0; c < kCountries; ++c) data.Funding[c][m] = original.Funding[c][m];
}

}  // namespace vorlan
