// The edits of the bases tab on a loaded session: which of them count as changes, and the two
// copies to another base with their messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bases/base_edit.h"
#include "bases/base_grid.h"
#include "session_fixture.h"

namespace vorlan {
namespace {

using testing::SessionFixture;

TBasisTeil Stocked(const std::string& name, int seed) {
    TBasisTeil base;
    base.name = name;
    base.layout.fill(kEmptyCell);
    base.buildDays.fill(kNoBuildDays);
    base.layout[0] = 0;
    base.buildDays[0] = static_cast<std::uint8_t>(seed);
    base.staff1 = static_cast<std::uint8_t>(seed);
    base.staff2 = static_cast<std::uint8_t>(seed + 1);
    for (int entry = 0; entry < kBaseStoresEntries; ++entry) {
        base.stores[entry] = static_cast<std::int16_t>(seed * 100 + entry);
    }
    base.projectCounts.fill(static_cast<std::uint8_t>(seed));
    return base;
}

// Bases in slots 0 and 2 (box items 0 and 1); slot 1 holds none.
struct LoadedBases {
    LoadedBases() {
        testing::SlotDescription slot;
        slot.bases = {{0, 4, Stocked("Alpha", 1)}, {2, 7, Stocked("Gamma", 2)}};
        f.AddSlot(slot);
        f.session.OpenSaveSlot(1);
        f.TakeMessages();
    }
    TBasisTeil& Base(int slot) { return *f.session.CurrentData.Bases.Find(slot); }

    SessionFixture f;
};

TEST(BaseEdit, CopiesToTheBaseOfABoxItem) {
    struct Case {
        BaseCopy what;
        int item;
        std::string message;
        bool copied;
    };
    for (const Case& c :
         {Case{BaseCopy::Stores, 0, "A21", true}, Case{BaseCopy::Stores, 2, "A22", false},
          Case{BaseCopy::Layout, 0, "A23", true}, Case{BaseCopy::Layout, -1, "A24", false}}) {
        LoadedBases fresh;
        fresh.Base(2).layout[5] = 3;
        fresh.Base(2).stores[0] = 777;
        const TBasisTeil before = fresh.Base(0);
        CopyToBaseOfItem(fresh.f.session, 2, c.item, c.what);
        EXPECT_EQ(fresh.f.TakeMessages(), std::vector<std::string>{c.message}) << c.message;
        EXPECT_EQ(fresh.f.session.Modified, c.copied) << c.message;
        const TBasisTeil& target = fresh.Base(0);
        const bool stores = c.copied && c.what == BaseCopy::Stores;
        const bool layout = c.copied && c.what == BaseCopy::Layout;
        EXPECT_EQ(target.stores[0], stores ? 777 : before.stores[0]) << c.message;
        EXPECT_EQ(target.staff1, stores ? 2 : before.staff1) << c.message;
        EXPECT_EQ(target.layout[5], layout ? 3 : before.layout[5]) << c.message;
        EXPECT_EQ(target.buildDays[0], layout ? 2 : before.buildDays[0]) << c.message;
        EXPECT_EQ(target.name, "Alpha");
        EXPECT_EQ(target.projectCounts, before.projectCounts);
    }
}

TEST(BaseEdit, OnlyEditsThatChangeDataCountAsChanges) {
    LoadedBases b;
    SessionFixture& f = b.f;
    const auto Base = [&](int slot) -> TBasisTeil& { return b.Base(slot); };
    // No base in slot 1, no entry chosen, and the 2 x 2 facility at column 5: nothing changes.
    EXPECT_FALSE(PlaceFacilityAt(f.session, 1, 0, 3, "5"));
    EXPECT_FALSE(PlaceFacilityAt(f.session, 0, 7, -1, "5"));
    EXPECT_FALSE(PlaceFacilityAt(f.session, 0, 5, kHangarEntry, "5"));
    EXPECT_FALSE(f.session.Modified);
    // Days that are no number place the facility with 0 days.
    EXPECT_TRUE(PlaceFacilityAt(f.session, 0, 7, 3, "x"));
    EXPECT_EQ(Base(0).layout[7], 2);
    EXPECT_EQ(Base(0).buildDays[7], 0);
    EXPECT_TRUE(f.session.Modified);

    // "Originalwerte" brings back name, layout and stores, keeps the projects, changes nothing
    // that counts.
    f.session.Modified = false;
    RenameBase(f.session, 0, "Neu");
    EXPECT_TRUE(f.session.Modified);
    f.session.Modified = false;
    Base(0).stores[3] = -5;
    Base(0).projectCounts[0] = 99;
    RestoreBase(f.session, 0);
    EXPECT_EQ(Base(0).name, "Alpha");
    EXPECT_EQ(Base(0).layout[7], kEmptyCell);
    EXPECT_EQ(Base(0).stores[3], 103);
    EXPECT_EQ(Base(0).projectCounts[0], 99);
    EXPECT_FALSE(f.session.Modified);

    // A base file that cannot be opened changes nothing; one that loads counts, whatever it takes.
    const std::string path = (f.dir.path() / "alpha.bas").string();
    EXPECT_FALSE(LoadBaseFileInto(f.session, 0, path, {true, true, true}));
    EXPECT_FALSE(f.session.Modified);
    ASSERT_TRUE(SaveBaseToFile(Base(2), path, BaseFileTextsOf(f.session)));
    EXPECT_TRUE(LoadBaseFileInto(f.session, 0, path, {}));
    EXPECT_EQ(Base(0).name, "Alpha");
    EXPECT_TRUE(f.session.Modified);
}

TEST(BaseEdit, NamesNeedAllEightRecords) {
    LoadedBases b;
    SessionFixture& f = b.f;
    EXPECT_TRUE(CheckBaseRecords(f.session));
    EXPECT_TRUE(f.TakeMessages().empty());
    f.session.CurrentData.Bases.Clear();
    EXPECT_FALSE(CheckBaseRecords(f.session));
    const std::vector<std::string> shown = f.TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("F5 F20", 0), 0u) << shown[0];
}

}  // namespace
}  // namespace vorlan
