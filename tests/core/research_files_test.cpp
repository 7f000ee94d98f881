/*
 * Tests how research, production, facility and Ufopaedia flags and per-base research projects are
 * read from a save slot's files and written back. A table-driven test round-trips one flag byte
 * per layout through DecodeFlags and EncodeFlags. The session tests open a slot built by
 * ResearchSlot, check the decoded data, edit it, and compare byte snapshots to show that a save
 * changes exactly the expected bytes.
 */
#include "research/research_files.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "session_fixture.h"

namespace vorlan {
namespace {

using testing::ByteRanges;
using testing::ChangedRanges;
using testing::LittleEndianAt;
using testing::ReadWholeFile;
using testing::SessionFixture;
using testing::SlotDescription;
using testing::Snapshot;

// One decode/encode case: before is the stored flag byte, reads is what DecodeFlags must give for
// it, written is the value then encoded, and after is the byte EncodeFlags must leave.
struct FlagCase {
    const char* name;
    FlagLayout layout;
    std::uint8_t before;
    bool reads;
    bool written;
    std::uint8_t after;
};

// One flag byte in the middle record of three: the flag it reads as, and what the byte becomes
// when the flag is written.
const std::vector<FlagCase> kFlagCases{
    {"researched set", kResearchedFlag, 0x03, true, false, 0x02},
    {"researched clear", kResearchedFlag, 0x02, false, true, 0x03},
    {"researchable set", kResearchableFlag, 0xFF, true, false, 0xFE},
    {"production unlocked", kProductionFlag, 0x00, true, false, 0x01},
    {"production unlocked, high bits", kProductionFlag, 0xFE, true, false, 0xFF},
    {"production locked", kProductionFlag, 0x81, false, true, 0x80},
    {"facility clear", kFacilityFlag, 0x00, false, true, 0x04},
    {"facility set", kFacilityFlag, 0x07, true, false, 0x03},
    {"ufopaedia set", kUfopaediaFlag, 0x03, true, false, 0x01},
    {"ufopaedia clear", kUfopaediaFlag, 0x00, false, true, 0x02},
    {"unchanged flag", kUfopaediaFlag, 0xFD, false, false, 0xFD},
};

// Records 0 and 2 also go through decode and encode, and every byte but the flag must come back
// unchanged. By the cases, researched and researchable use bit 0, ufopaedia uses bit 1 and
// facility uses bit 2. Production is inverted: a clear bit 0 reads as unlocked, so 0x81 reads
// locked and writing true gives 0x80.
TEST(ResearchFlags, EachFileChangesOnlyItsBit) {
    for (const FlagCase& c : kFlagCases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(3 * c.layout.recordSize));
        // The i * 7 pattern gives neighbouring bytes mixed bits, so an encoder that touches the
        // wrong bit or byte shows.
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
        const auto at = static_cast<std::size_t>(c.layout.recordSize + c.layout.byte);
        bytes[at] = c.before;
        FileImage image(bytes);
        std::array<bool, 3> decoded{};
        DecodeFlags(image, c.layout, decoded);
        EXPECT_EQ(decoded[1], c.reads);
        decoded[1] = c.written;
        EncodeFlags(decoded, c.layout, image);
        bytes[at] = c.after;
        EXPECT_EQ(std::vector<std::uint8_t>(image.Bytes().begin(), image.Bytes().end()), bytes);
    }
}

// Builds bases in slots 0 and 5, with a topic 7 value of -32768 (stored as 0x8000) and a count of
// 200. Most flag tables get a flag at their last index, so an error at the end of a table shows.
SlotDescription ResearchSlot(int gameKind) {
    SlotDescription slot;
    slot.gameKind = gameKind;
    slot.bases.push_back({0, 3, {}});
    slot.bases.push_back({5, 4, {}});
    slot.bases[0].base.projectValues[7] = -32768;
    slot.bases[0].base.projectCounts[7] = 200;
    slot.bases[1].base.projectValues[ResearchTopics(gameKind) - 1] = 321;
    slot.researched = {0, 50};
    slot.researchable = {1, ResearchTopics(gameKind) - 1};
    slot.productionUnlocked = {3, ProductionItems(gameKind) - 1};
    slot.facilitiesUnlocked = {16};
    slot.ufopaediaUnlocked = {5, UfopaediaEntries(gameKind) - 1};
    // Room after the blocks and after the last topic, which no step may touch.
    slot.lengths = {{"PROJECT.DAT", 8 * 3 * ResearchTopics(gameKind) + 40},
                    {"RESEARCH.DAT", 98 * 22}};
    return slot;
}

TEST(ResearchFiles, LoadReadsEveryFlagAndProject) {
    for (int game : {0, 1}) {
        SCOPED_TRACE(game);
        SessionFixture f(game);
        f.AddSlot(ResearchSlot(game));
        ASSERT_TRUE(f.session.OpenSaveSlot(1));
        EXPECT_TRUE(f.TakeMessages().empty());
        const TSpielDaten& data = f.session.CurrentData;
        const int last = ResearchTopics(game) - 1;
        EXPECT_TRUE(data.Researched[0] && data.Researched[50] && !data.Researched[1]);
        EXPECT_TRUE(data.Researchable[1] && data.Researchable[last] && !data.Researchable[0]);
        EXPECT_TRUE(data.ProductionUnlocked[3] && !data.ProductionUnlocked[4]);
        EXPECT_TRUE(data.ProductionUnlocked[ProductionItems(game) - 1]);
        EXPECT_TRUE(data.FacilityUnlocked[16] && !data.FacilityUnlocked[0]);
        EXPECT_TRUE(data.UfopaediaUnlocked[5] &&
                    data.UfopaediaUnlocked[UfopaediaEntries(game) - 1]);
        EXPECT_FALSE(data.UfopaediaUnlocked[6]);
        const TBasisTeil& first = *data.Bases.Find(0);
        EXPECT_EQ(first.projectValues[7], -32768);
        EXPECT_EQ(first.projectCounts[7], 200);
        EXPECT_EQ(data.Bases.Find(5)->projectValues[last], 321);
    }
}

// The expected spans are half-open and come from the record sizes: RESEARCH.DAT uses 22-byte
// records with researched at byte 10 and researchable at 18, PRODUCT.DAT 18 bytes with the flag at
// 16, FACIL.DAT 16 at 12, and UP.DAT 12 at 8.
TEST(ResearchFiles, SaveWritesOnlyTheEditedBits) {
    for (int game : {0, 1}) {
        SCOPED_TRACE(game);
        SessionFixture f(game);
        const auto folder = f.AddSlot(ResearchSlot(game));
        ASSERT_TRUE(f.session.OpenSaveSlot(1));
        const auto before = Snapshot(folder);
        TSpielDaten& data = f.session.CurrentData;
        data.Researched[0] = false;
        data.Researchable[2] = true;
        data.Researched[95] = true;  // beyond TFTD's topics: never written
        data.ProductionUnlocked[4] = true;
        data.FacilityUnlocked[16] = false;
        data.UfopaediaUnlocked[6] = true;
        ASSERT_TRUE(f.session.SaveAllFiles());
        const auto after = Snapshot(folder);
        const std::map<std::string, ByteRanges> expected{
            {"RESEARCH.DAT",
             game == 0
                 ? ByteRanges{{10, 11}, {2 * 22 + 18, 2 * 22 + 19}, {95 * 22 + 10, 95 * 22 + 11}}
                 : ByteRanges{{10, 11}, {2 * 22 + 18, 2 * 22 + 19}}},
            {"PRODUCT.DAT", {{4 * 18 + 16, 4 * 18 + 17}}},
            {"FACIL.DAT", {{16 * 16 + 12, 16 * 16 + 13}}},
            {"UP.DAT", {{6 * 12 + 8, 6 * 12 + 9}}},
        };
        for (const auto& [name, bytes] : after) {
            SCOPED_TRACE(name);
            const auto found = expected.find(name);
            EXPECT_EQ(ChangedRanges(before.at(name), bytes),
                      found != expected.end() ? found->second : ByteRanges{});
        }
        // Clearing Researched[0] clears only bit 0 of byte 10 and keeps its other bits as read.
        EXPECT_EQ(std::uint8_t(after.at("RESEARCH.DAT")[10]),
                  std::uint8_t(before.at("RESEARCH.DAT")[10]) & 0xFE);
    }
}

// Each base slot's block is 3 * topics bytes: a 16-bit value per topic, then a one-byte count per
// topic. Slot 0's topic 7 therefore sits at bytes 14-15 and at byte 2 * topics + 7.
TEST(ResearchFiles, ProjectBlocksCoverExactlyTheirBytes) {
    for (int game : {0, 1}) {
        SCOPED_TRACE(game);
        SessionFixture f(game);
        const auto folder = f.AddSlot(ResearchSlot(game));
        ASSERT_TRUE(f.session.OpenSaveSlot(1));
        const std::string before = ReadWholeFile(folder / "PROJECT.DAT");
        const int topics = ResearchTopics(game);
        // Every slot, with a base or without, writes its whole block from its record; a project
        // value of 0x8000 goes back as it came.
        for (int slot = 0; slot < kBaseSlots; ++slot) {
            TBasisTeil& base = *f.session.CurrentData.Bases.Find(slot);
            for (int t = 0; t < topics; ++t) {
                // Slot 0 topic 7 keeps its loaded value, so its three bytes must come back exactly
                // as read.
                if (slot == 0 && t == 7) continue;
                base.projectValues[t] = 0x0202;
                base.projectCounts[t] = 2;
            }
        }
        ASSERT_TRUE(f.session.SaveAllFiles());
        const std::string after = ReadWholeFile(folder / "PROJECT.DAT");
        const std::int64_t block = 3 * topics;
        EXPECT_EQ(ChangedRanges(before, after),
                  (ByteRanges{{0, 14}, {16, 2 * topics + 7}, {2 * topics + 8, 8 * block}}));
        EXPECT_EQ(LittleEndianAt<std::uint16_t>(after, 14), 0x8000);
        EXPECT_EQ(std::uint8_t(after[2 * topics + 7]), 200);
        EXPECT_EQ(ProjectOwnedRange(game), (ByteRange{0, 8 * block}));
    }
}

// Slot 1 is opened first, so its set flags and its count of 200 are in memory. Slot 2 lacks four
// flag files and has a PROJECT.DAT cut to 100 bytes, so each of those values must come back
// cleared.
TEST(ResearchFiles, MissingFilesClearTheirFlags) {
    SessionFixture f(0);
    SlotDescription slot = ResearchSlot(0);
    f.AddSlot(slot, 1);
    slot.missing = {"RESEARCH.DAT", "UP.DAT", "PRODUCT.DAT", "FACIL.DAT"};
    slot.lengths["PROJECT.DAT"] = 100;
    f.AddSlot(slot, 2);
    ASSERT_TRUE(f.session.OpenSaveSlot(1));
    // Drops the messages from opening slot 1, so the count below is slot 2's alone.
    f.TakeMessages();
    ASSERT_TRUE(f.session.OpenSaveSlot(2));
    const TSpielDaten& data = f.session.CurrentData;
    EXPECT_FALSE(data.Researched[0]);
    EXPECT_FALSE(data.ProductionUnlocked[3]);
    EXPECT_FALSE(data.FacilityUnlocked[16]);
    EXPECT_EQ(data.Bases.Find(0)->projectCounts[7], 0);
    // A missing UP.DAT hides the Ufopaedia tab, while the research tab stays shown though its file
    // is missing too.
    EXPECT_FALSE(f.session.TabVisible(kTabUfopadie));
    EXPECT_TRUE(f.session.TabVisible(kTabResearch));
    // One message for the five files.
    EXPECT_EQ(f.TakeMessages().size(), 1u);
}

}  // namespace
}  // namespace vorlan
