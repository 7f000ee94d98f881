/*
 * Checks the funding tab's handlers against one session in which every country's pact is
 * kPactWithXCom and every month holds 400. These values are copied into OriginalData, which gives
 * GRestore a baseline. Each test fills a FundingInput the way the tab shows it, edits some rows
 * and passes it to GOk with a month. The tests fix how typed thousands become stored 16-bit
 * values, when a pact changes, and which months a restore reaches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_dialogs.h"
#include "globals/funding.h"
#include "session/session.h"
#include "steps/file_table.h"

namespace vorlan {
namespace {

struct Funding {
    Funding() {
        for (int c = 0; c < kCountries; ++c) {
            session.CurrentData.Pact[c] = kPactWithXCom;
            session.CurrentData.Funding[c].fill(400);
        }
        // OriginalData must match CurrentData from the start, or GRestore would put back values
        // other than the fixture's.
        CopyDataSet(session.OriginalData, session.CurrentData);
    }
    // The tab as ShowFunding fills it for a month.
    FundingInput Shown(int month) const {
        FundingInput rows;
        for (int c = 0; c < kCountries; ++c)
            rows[c] = {FundingText(session.CurrentData, c, month),
                       PactItem(session.CurrentData.Pact[c])};
        return rows;
    }
    testing::FakeDialogs dialogs;
    Session session{dialogs, kFileSteps};
    TSpielDaten& data = session.CurrentData;
};

TEST(FundingTab, InputIsTakenInThousandsAndClamped) {
    // Typed text is divided by 1000 and truncated: 1500 gives 1 and 999 gives 0. Negatives become
    // 0, and anything over 32767 thousand is held at 32767. Unreadable text keeps the shown value,
    // so a stored 40000 - 65536, shown as 40000000, comes back clamped to 32767.
    const std::vector<std::tuple<std::string, std::int16_t, std::int16_t>> cases = {
        // typed, stored before, stored after
        {"1500", 400, 1},         {"999", 400, 0},         {"-5000", 400, 0},
        {"40000000", 400, 32767}, {"kein Geld", 400, 400}, {"kein Geld", 40000 - 65536, 32767},
        {"65535000", 400, 32767}};
    for (const auto& [typed, before, after] : cases) {
        Funding f;
        f.data.Funding[3][2] = before;
        FundingInput rows = f.Shown(2);
        rows[3].text = typed;
        GOk(f.session, 2, rows);
        EXPECT_EQ(f.data.Funding[3][2], after) << typed;
        // Month 1 keeps 400, so GOk writes only the chosen month.
        EXPECT_EQ(f.data.Funding[3][1], 400);
        // GOk marks the session modified in every case, even when the stored value ends as it was.
        EXPECT_TRUE(f.session.Modified);
    }
    Funding f;
    // The stored field is read as unsigned, so -25536 shows as 40000 thousand.
    f.data.Funding[0][0] = 40000 - 65536;
    EXPECT_EQ(FundingText(f.data, 0, 0), "40000000");
    f.data.Funding[0][0] = 1;
    EXPECT_EQ(FundingText(f.data, 0, 0), "1000");
}

// The stored mood survives unless the user changed the country's side.
TEST(FundingTab, PactsChangeOnlyWhenTheUserChangedTheSide) {
    struct Case {
        std::int16_t mood;
        int item;
        std::int16_t pact, pending;
    };
    // Each row gives the mood, the item chosen, and then the expected Pact and PactPending. An
    // item equal to PactItem(mood) keeps both fields. Choosing item 1 stores 0 and keeps pending.
    // Choosing item 0 over mood 0 stores 3 and clears pending.
    const std::vector<Case> cases = {
        {3, 0, 3, 1}, {2, 0, 2, 1}, {1, 0, 1, 1}, {0, 1, 0, 1},
        {0, 0, 3, 0}, {1, 1, 0, 1}, {2, 1, 0, 1},
    };
    for (const Case& c : cases) {
        Funding f;
        f.data.Pact[6] = c.mood;
        f.data.PactPending[6] = 1;
        EXPECT_EQ(PactItem(c.mood), c.mood == 0 ? 1 : 0);
        FundingInput rows = f.Shown(0);
        rows[6].pactItem = c.item;
        GOk(f.session, 0, rows);
        EXPECT_EQ(std::make_pair(f.data.Pact[6], f.data.PactPending[6]),
                  std::make_pair(c.pact, c.pending))
            << "mood " << c.mood << " item " << c.item;
    }
}

TEST(FundingTab, RestoreBringsBackPactsAndOnlyTheChosenMonth) {
    Funding f;
    FundingInput rows = f.Shown(1);
    rows[0].text = "9000";
    GOk(f.session, 1, rows);
    rows = f.Shown(2);
    rows[0] = {"5000", 1};
    rows[5].text = "0";
    GOk(f.session, 2, rows);
    // Cleared here so that the last check shows GRestore does not set Modified itself.
    f.session.Modified = false;
    GRestore(f.session, 2);
    EXPECT_EQ(f.data.Pact, f.session.OriginalData.Pact);
    // Month 2 comes back for every country, and all pacts with it, while month 1 keeps the 9 typed
    // earlier.
    EXPECT_EQ(f.data.Funding[0][2], 400);
    EXPECT_EQ(f.data.Funding[5][2], 400);
    EXPECT_EQ(f.data.Funding[0][1], 9);
    EXPECT_FALSE(f.session.Modified);
}

TEST(FundingTab, WithoutAMonthOnlyThePactsAreTaken) {
    Funding f;
    // Month 12 names no month, so the text is empty and GOk reads only the pact items. GRestore
    // with -1 likewise restores the pacts alone.
    FundingInput rows = f.Shown(12);
    EXPECT_EQ(rows[0].text, "");
    rows[2].pactItem = 1;
    GOk(f.session, 12, rows);
    EXPECT_EQ(f.data.Pact[2], kPactWithAliens);
    EXPECT_EQ(f.data.Funding, f.session.OriginalData.Funding);
    GRestore(f.session, -1);
    EXPECT_EQ(f.data.Pact[2], kPactWithXCom);
}

}  // namespace
}  // namespace vorlan
