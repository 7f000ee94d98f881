/*
 * Reads and writes the countries' pacts and monthly funding in DIPLOM.DAT and turns them into and
 * out of the funding tab's rows. Every record has the same layout: the pact at 2, twelve 16-bit
 * funding values from 4, and the pending pact at 30. Both reads and writes require the file to
 * reach kDiplomNeeds bytes.
 */
#include "session/funding.h"

#include <algorithm>

#include "session/global_files.h"
#include "session/session.h"
#include "util/decimal.h"

namespace vorlan {

namespace {

constexpr std::int64_t kPactOffset = 2;
constexpr std::int64_t kFundingOffset = 4;
constexpr std::int64_t kPendingOffset = 30;
// The last byte any of them reaches, in the last record.
constexpr std::int64_t kDiplomNeeds = (kCountries - 1) * kDiplomRecordSize + kPendingOffset + 2;
// The largest int16, so the thousands always fit the stored value.
constexpr std::int32_t kMostFunding = 32767;

bool IsMonth(int month) {
    return month >= 0 && month < kMonths;
}

std::int16_t Read(GameFile& file, std::int64_t offset) {
    // A read that fails gives 0.
    return static_cast<std::int16_t>(file.Read16(offset).value_or(0));
}

}  // namespace

void ReadDiplomacy(Session& session) {
    // When the file is missing or short, the data keeps its defaults.
    if (!session.RequireFile(kDiplomDat, kDiplomNeeds)) return;
    GameFile& file = *session.CurrentFile;
    TSpielDaten& data = session.CurrentData;
    for (int c = 0; c < kCountries; ++c) {
        const std::int64_t record = c * kDiplomRecordSize;
        const auto country = static_cast<std::size_t>(c);
        data.Pact[country] = Read(file, record + kPactOffset);
        for (int m = 0; m < kMonths; ++m)
            data.Funding[country][static_cast<std::size_t>(m)] =
                Read(file, record + kFundingOffset + 2 * m);
        data.PactPending[country] = Read(file, record + kPendingOffset);
    }
}

void WriteDiplomacy(Session& session) {
    if (!session.RequireFile(kDiplomDat, kDiplomNeeds)) {
        session.SaveOk = false;
        return;
    }
    GameFile& file = *session.CurrentFile;
    const TSpielDaten& data = session.CurrentData;
    bool ok = true;
    for (int c = 0; c < kCountries; ++c) {
        const std::int64_t record = c * kDiplomRecordSize;
        const auto country = static_cast<std::size_t>(c);
        // The write comes before `&& ok`, so every field is written even after one fails.
        ok = file.Write16(record + kPactOffset, static_cast<std::uint16_t>(data.Pact[country])) &&
             ok;
        for (int m = 0; m < kMonths; ++m)
            ok = file.Write16(record + kFundingOffset + 2 * m,
                              static_cast<std::uint16_t>(
                                  data.Funding[country][static_cast<std::size_t>(m)])) &&
                 ok;
        ok = file.Write16(record + kPendingOffset,
                          static_cast<std::uint16_t>(data.PactPending[country])) &&
             ok;
    }
    // A failed write only clears SaveOk. The loop still writes the remaining fields.
    if (!ok) session.SaveOk = false;
}

int PactItem(std::int16_t pact) {
    return pact == kPactWithAliens ? 1 : 0;
}

std::string FundingText(const TSpielDaten& data, int country, int month) {
    if (!IsMonth(month) || country < 0 || country >= kCountries) return {};
    // Stored as int16 but shown unsigned: 600 gives "600000".
    const auto thousands = static_cast<std::uint16_t>(
        data.Funding[static_cast<std::size_t>(country)][static_cast<std::size_t>(month)]);
    return std::to_string(std::int64_t{thousands} * 1000);
}

void GOk(Session& session, int month, const FundingInput& rows) {
    TSpielDaten& data = session.CurrentData;
    for (int c = 0; c < kCountries; ++c) {
        const auto country = static_cast<std::size_t>(c);
        const FundingRowInput& row = rows[country];
        // Only a changed choice acts. Item 0 returns the country to X-COM and clears its pending
        // pact, and item 1 gives it to the aliens.
        if (row.pactItem != PactItem(data.Pact[country])) {
            if (row.pactItem == 0) {
                data.Pact[country] = kPactWithXCom;
                data.PactPending[country] = 0;
            } else if (row.pactItem == 1) {
                data.Pact[country] = kPactWithAliens;
            }
        }
        // Without a valid month, only pacts change.
        if (!IsMonth(month)) continue;
        std::int16_t& funding = data.Funding[country][static_cast<std::size_t>(month)];
        const std::int32_t shown = std::int32_t{static_cast<std::uint16_t>(funding)} * 1000;
        // Text that does not parse keeps the shown amount. "1234567" becomes 1234 thousands, and a
        // negative amount becomes 0.
        const std::int32_t thousands = ParseDecimal(row.text).value_or(shown) / 1000;
        funding = static_cast<std::int16_t>(std::clamp(thousands, 0, kMostFunding));
    }
    // Set even when no value changed.
    session.Modified = true;
}

void GRestore(Session& session, int month) {
    TSpielDaten& data = session.CurrentData;
    const TSpielDaten& original = session.OriginalData;
    data.Pact = original.Pact;
    data.PactPending = original.PactPending;
    // Pacts come back for every country, and funding only for the month shown.
    if (!IsMonth(month)) return;
    const auto m = static_cast<std::size_t>(month);
    for (std::size_t c = 0; c < kCountries; ++c) data.Funding[c][m] = original.Funding[c][m];
}

}  // namespace vorlan
