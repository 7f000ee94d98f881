/*
 * Tests testing::WriteSlot, which builds a whole slot folder from a SlotDescription, against the
 * byte layouts of both games. RichSlot sets every field to a value of its own in record 1.
 * RecordCases lists, for each file, where those values must land, as full bytes or as masked bits.
 * Each byte in a case's range is then compared with a slot written from an empty description:
 * listed bits must match the expectation, and every other bit must equal that baseline. Further
 * tests check each file's size, that too many records throw, and that a resave through RunCli
 * keeps every byte.
 */
#include "slot_builder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "session_fixture.h"
#include "temp_dir.h"

namespace vorlan {
namespace {

using testing::SessionFixture;
using testing::SlotDescription;

// One of everything the record files hold, each field with its own value, in record 1 where a
// file has records, so a wrong record size shows as well as a wrong offset.
SlotDescription RichSlot(int gameKind) {
    // Projects get values for topic 5 and for the last topic. In UFO these land as words at 288 +
    // 2 * topic (298 and 478) and as counts at 480 + topic (485 and 575). In TFTD they land at 282
    // + 2 * topic and at 470 + topic.
    SlotDescription slot;
    slot.gameKind = gameKind;
    slot.bases.push_back({1, 4, {}});
    TBasisTeil& base = slot.bases.back().base;
    base.projectValues[5] = 0x0123;
    base.projectCounts[5] = 12;
    // The last topic is 95 for UFO and 93 for TFTD.
    const int lastTopic = 95 - 2 * gameKind;
    base.projectValues[static_cast<std::size_t>(lastTopic)] = 0x0456;
    base.projectCounts[static_cast<std::size_t>(lastTopic)] = 34;

    testing::CraftLocation craft{.location = 6, .slot = 2, .number = 2, .type = 4};
    craft.weapon1 = 3;
    craft.ammo1 = 0x0102;
    craft.weapon2 = 5;
    craft.ammo2 = 0x0034;
    craft.damage = 0x0056;
    craft.fuel = 0x0789;
    craft.homeBase = 4;
    craft.status = 3;
    // Store entry i holds 100 + i, so each expected run shows which entries a file keeps where. In
    // UFO, entries 0..32 sit at 252..284.
    for (std::size_t entry = 0; entry < craft.stores.size(); ++entry)
        craft.stores[entry] = static_cast<std::uint8_t>(100 + entry);
    slot.crafts.push_back(craft);

    testing::SoldierDescription soldier;
    soldier.name =
        "Hans-J\xFCrgen Wei\xDF"
        "kopfs";  // Hans-Jürgen Weißkopfs: one character more than the file keeps
    // Every value differs from the others and from zero, so a field read from a neighbour's offset
    // would show up in the comparison.
    soldier.rank = 3;
    soldier.base = 4;
    soldier.craft = 6;
    soldier.missions = 0x0102;
    soldier.kills = 0x0031;
    soldier.recoveryDays = 0x0011;
    soldier.armour = 2;
    soldier.gender = 1;
    soldier.look = 3;
    soldier.psiTraining = 9;
    soldier.initial = {50, 41, 62, 53, 34, 65, 76};
    soldier.gain = {21, 22, 23, 24, 25, 26, 27};
    soldier.psiStrength = 88;
    soldier.psiSkill = 44;
    soldier.braveryCode = 4;
    soldier.braveryGainCode = 7;
    // Soldier record 1 follows "Ada" in record 0. That puts it at 68 in UFO and at 70 in TFTD, the
    // two record sizes.
    slot.soldiers = {{.name = "Ada"}, soldier};

    // Transfer record 1 lands at byte 8, and alien record 1 at byte 12, one record size in.
    slot.transfers = {
        {}, {.from = 255, .to = 4, .hours = 0x30, .kind = 2, .object = 0x0107, .amount = 0x0203}};
    slot.aliens = {{}, {.race = 9, .rank = 7, .location = 4}};
    // Research flags sit in 22-byte records: researched at byte 10, researchable at byte 18. Topic
    // 5 is therefore at 120 and 128, and topic 93 at 2056 and 2064.
    slot.researched = {0, 5};
    slot.researchable = {5, 93};
    slot.productionUnlocked = {2};
    slot.facilitiesUnlocked = {16};
    slot.ufopaediaUnlocked = {115};
    return slot;
}

// Only the bits in mask are compared with value. The remaining bits of the byte must equal the
// baseline slot.
struct Expect {
    int offset;
    int mask;
    int value;
};

using Expects = std::vector<Expect>;

Expects Bytes(int offset, std::vector<int> values) {
    Expects expects;
    for (const int value : values) expects.push_back({offset++, 0xFF, value});
    return expects;
}

// Little-endian: Word(76, 0x0102) expects 0x02 at 76 and 0x01 at 77.
Expects Word(int offset, int value) {
    return Bytes(offset, {value & 0xFF, value >> 8});
}

// count bytes from offset holding first, first + 1, ...
Expects Run(int offset, int first, int count) {
    Expects expects;
    for (int i = 0; i < count; ++i) expects.push_back({offset + i, 0xFF, first + i});
    return expects;
}

Expects Join(std::vector<Expects> parts) {
    Expects all;
    for (const Expects& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The name as the games code it: ü 0x81, ß 0x9E.
const std::vector<int> kNameBytes = {'H', 'a', 'n', 's', '-', 'J',  0x81, 'r', 'g', 'e',
                                     'n', ' ', 'W', 'e', 'i', 0x9E, 'k',  'o', 'p', 'f'};

// One stretch of one file in one game, with the bytes expected inside it.
struct RecordCase {
    std::string what;
    int game;
    const char* file;
    int begin, end;  // the bytes checked: listed ones as expected, every other one untouched
    Expects expects;
};

// The "empty" cases check the record after the last one described (record 2 of the soldier file).
// The "unused craft slot" case checks byte 312, just past UFO craft record 2, which occupies
// 208..312 in 104-byte records. Production is inverted: an unlocked item has bit 0 clear at 16 +
// 18 * item. Facilities use bit 2 of 12 + 16 * n, and UFOpaedia uses bit 1 of 8 + 12 * n.
std::vector<RecordCase> RecordCases() {
    return {
        {"UFO soldier", 0, "SOLDIER.DAT", 68, 136,
         Join({Word(68, 3), Word(70, 4), Word(72, 6), Word(76, 0x0102), Word(78, 0x0031),
               Word(80, 0x0011), Bytes(84, kNameBytes), Bytes(110, {50, 41, 62, 53, 34, 65, 76}),
               Bytes(118, {88, 44, 4}), Run(121, 21, 7), Bytes(129, {7, 2}), Bytes(132, {9}),
               Bytes(134, {1, 3})})},
        {"UFO empty soldier", 0, "SOLDIER.DAT", 136, 204,
         Join({Word(136, 0xFFFF), Bytes(152, {0}), Bytes(179, {0})})},
        {"TFTD soldier", 1, "SOLDIER.DAT", 70, 140,
         Join({Bytes(71, {21, 9}), Bytes(74, {22, 25}), Word(76, 4), Word(78, 6), Word(80, 3),
               Word(84, 0x0031), Word(86, 0x0011), Word(88, 0x0102), Bytes(93, {23, 24, 26}),
               Bytes(96, {50, 41, 62, 76, 2, 1, 3, 65, 34}), Bytes(105, kNameBytes),
               Bytes(125, {0}), Bytes(132, {7, 27, 4, 44}), Bytes(137, {88}), Bytes(139, {53})})},
        {"TFTD empty soldier", 1, "SOLDIER.DAT", 140, 210,
         Join({Word(150, 0xFFFF), Bytes(175, {0}), Bytes(170, {0})})},
        {"UFO craft", 0, "CRAFT.DAT", 208, 312,
         Join({Bytes(208, {4, 3}), Word(210, 0x0102), Bytes(213, {5}), Word(214, 0x0034),
               Word(218, 0x0056), Word(232, 0x0789), Word(234, 4), Bytes(250, {3}),
               Run(252, 100, 33), Run(291, 133, 11), Bytes(303, {144})})},
        {"TFTD craft", 1, "CRAFT.DAT", 220, 330,
         Join({Bytes(220, {4, 3}), Word(222, 0x0102), Bytes(225, {5}), Run(226, 100, 22),
               Bytes(248, {123, 125}), Run(250, 127, 12), Run(265, 139, 11),
               Bytes(277, {150, 122, 124, 126}), Word(282, 0x0034), Word(286, 0x0056),
               Word(300, 0x0789), Word(302, 4), Bytes(318, {3})})},
        {"unused craft slot", 0, "CRAFT.DAT", 312, 313, Bytes(312, {0xFF})},
        {"transfer", 1, "TRANSFER.DAT", 8, 800,
         Join({Bytes(8, {255, 4, 0x30, 2}), Word(12, 0x0107), Word(14, 0x0203)})},
        {"alien", 0, "ASTORE.DAT", 12, 600, Bytes(12, {9, 7, 4})},
        {"UFO research",
         0,
         "RESEARCH.DAT",
         0,
         2112,
         {{10, 1, 1}, {18, 1, 0}, {120, 1, 1}, {128, 1, 1}, {2056, 1, 0}, {2064, 1, 1}}},
        {"TFTD research",
         1,
         "RESEARCH.DAT",
         0,
         2068,
         {{10, 1, 1}, {18, 1, 0}, {120, 1, 1}, {128, 1, 1}, {2056, 1, 0}, {2064, 1, 1}}},
        {"production, inverted", 1, "PRODUCT.DAT", 0, 774, {{16, 1, 1}, {52, 1, 0}, {772, 1, 1}}},
        {"facilities", 0, "FACIL.DAT", 0, 272, {{12, 4, 0}, {268, 4, 4}}},
        {"UFOpaedia", 0, "UP.DAT", 0, 1392, {{8, 2, 0}, {1388, 2, 2}}},
        {"UFO projects", 0, "PROJECT.DAT", 0, 2304,
         Join({Word(298, 0x0123), Word(478, 0x0456), Bytes(485, {12}), Bytes(575, {34})})},
        {"TFTD projects", 1, "PROJECT.DAT", 0, 2256,
         Join({Word(292, 0x0123), Word(468, 0x0456), Bytes(475, {12}), Bytes(563, {34})})},
    };
}

// The baseline is the same slot described with nothing: what it holds in a byte is what the
// builder leaves there when no field names the byte.
TEST(SlotBuilder, DescribedFieldsLandWhereTheFormatsPutThemAndNowhereElse) {
    testing::TempDir dir;
    for (int game : {0, 1}) {
        SlotDescription bare;
        bare.gameKind = game;
        testing::WriteSlot(dir.path() / ("rich" + std::to_string(game)), RichSlot(game));
        testing::WriteSlot(dir.path() / ("bare" + std::to_string(game)), bare);
    }
    for (const RecordCase& c : RecordCases()) {
        SCOPED_TRACE(c.what);
        const std::string game = std::to_string(c.game);
        const std::string rich = testing::ReadWholeFile(dir.path() / ("rich" + game) / c.file);
        const std::string base = testing::ReadWholeFile(dir.path() / ("bare" + game) / c.file);
        ASSERT_EQ(rich.size(), base.size());
        ASSERT_LE(static_cast<std::size_t>(c.end), rich.size());
        for (int at = c.begin; at < c.end; ++at) {
            const auto got = static_cast<unsigned char>(rich[static_cast<std::size_t>(at)]);
            const auto was = static_cast<unsigned char>(base[static_cast<std::size_t>(at)]);
            Expect expect{at, 0, 0};
            // The last entry for an offset wins. A byte with no entry keeps mask 0, so the whole
            // byte must equal the baseline.
            for (const Expect& e : c.expects)
                if (e.offset == at) expect = e;
            const int mask = expect.mask, value = expect.value;
            EXPECT_EQ(got & mask, value) << "byte " << at;
            EXPECT_EQ(got & ~mask, was & ~mask) << "byte " << at;
        }
    }
}

// The file count must equal the table's 16 entries, so WriteSlot writes no file beyond these.
TEST(SlotBuilder, EveryFileKeepsTheGamesSize) {
    struct Size {
        const char* file;
        std::size_t ufo, tftd;
    };
    const std::vector<Size> sizes = {
        {"SAVEINFO.DAT", 40, 40},    {"LIGLOB.DAT", 148, 148},   {"IGLOB.DAT", 64, 64},
        {"UIGLOB.DAT", 48, 48},      {"BASE.DAT", 2336, 2368},   {"SOLDIER.DAT", 17000, 17500},
        {"CRAFT.DAT", 5200, 5500},   {"LOC.DAT", 1000, 1000},    {"DIPLOM.DAT", 576, 576},
        {"ASTORE.DAT", 600, 600},    {"TRANSFER.DAT", 800, 800}, {"FACIL.DAT", 272, 272},
        {"UP.DAT", 1392, 1464},      {"PRODUCT.DAT", 630, 774},  {"RESEARCH.DAT", 2112, 2068},
        {"PROJECT.DAT", 2304, 2256},
    };
    testing::TempDir dir;
    for (int game : {0, 1}) {
        const auto folder = dir.path() / std::to_string(game);
        testing::WriteSlot(folder, RichSlot(game));
        const auto files = testing::Snapshot(folder);
        EXPECT_EQ(files.size(), sizes.size());
        for (const Size& size : sizes) {
            const auto file = files.find(size.file);
            ASSERT_NE(file, files.end()) << size.file;
            EXPECT_EQ(file->second.size(), game == 0 ? size.ufo : size.tftd) << size.file;
        }
    }
}

// Each description goes one past a limit: 251 soldiers against 17000 / 68 = 250 records, 101
// transfers against 800 / 8, and 51 aliens against 600 / 12. A TFTD topic 94 is one past the 2068
// / 22 = 94 topics. Every one must throw.
TEST(SlotBuilder, DescribingMoreRecordsThanTheFileHoldsFails) {
    std::vector<SlotDescription> slots(4);
    slots[0].soldiers.resize(251);
    slots[1].transfers.resize(101);
    slots[2].aliens.resize(51);
    slots[3].gameKind = 1;
    slots[3].researched = {94};  // TFTD has topics 0..93
    testing::TempDir dir;
    for (const SlotDescription& slot : slots)
        EXPECT_ANY_THROW(testing::WriteSlot(dir.path(), slot));
}

// Reading and rewriting a slot through the resave command must give back every byte, including the
// ones no field names.
TEST(SlotBuilder, ResavingARichSlotLeavesEveryByte) {
    for (int game : {0, 1}) {
        SCOPED_TRACE("game " + std::to_string(game));
        SessionFixture f(game);
        const auto folder = f.AddSlot(RichSlot(game));
        const auto before = testing::Snapshot(folder);
        const std::vector<std::string> args = {"resave", folder.string(), "--game",
                                               game == 0 ? "ufo" : "tftd"};
        std::ostringstream out, err;
        EXPECT_EQ(RunCli(args, out, err, f.tables), 0) << err.str();
        EXPECT_EQ(testing::Snapshot(folder), before);
    }
}

}  // namespace
}  // namespace vorlan
