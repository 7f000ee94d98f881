#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "links/transfer_links.h"
#include "session_fixture.h"
#include "transfers/transfer_edit.h"
#include "transfers/transfer_file.h"

namespace vorlan {
namespace {

using testing::SessionFixture;
using testing::SlotDescription;
using testing::Snapshot;

// Record n of TRANSFER.DAT as eight bytes.
std::string Record(std::uint8_t from, std::uint8_t to, std::uint8_t hours, std::uint8_t kind,
                   std::int16_t reference, std::uint8_t quantity, std::uint8_t byte7) {
    const auto word = static_cast<std::uint16_t>(reference);
    return std::string{static_cast<char>(from),        static_cast<char>(to),
                       static_cast<char>(hours),       static_cast<char>(kind),
                       static_cast<char>(word & 0xFF), static_cast<char>(word >> 8),
                       static_cast<char>(quantity),    static_cast<char>(byte7)};
}

const std::string kUnused(8, '\0');

// A file with used records 0, 3 and 7 (7 already ended) and a byte 7 the editor must keep; record
// 5 has a byte 7 but no quantity, so the games do not use it.
std::string GappedFile() {
    std::string file(800, '\0');
    file.replace(0, 8, Record(255, 3, 24, kTransferItem, 12, 40, 0));
    file.replace(24, 8, Record(2, 3, 6, kTransferSoldier, 17, 1, 0x5A));
    file.replace(40, 8, Record(0, 0, 0, 0, 0, 0, 0x01));
    file.replace(56, 8, Record(3, 2, 0, kTransferLiveAlien, 4, 1, 0));
    return file;
}

struct TransferSlot {
    explicit TransferSlot(int game = 0) : f(game) {
        SlotDescription slot;
        slot.gameKind = game;
        // Bases at the locations the transfers made here name, so that the save keeps them.
        slot.bases = {{0, 0, {}}, {1, 1, {}}, {2, 4, {}}};
        folder = f.AddSlot(slot);
        std::ofstream(folder / "TRANSFER.DAT", std::ios::binary) << GappedFile();
        f.session.OpenSaveSlot(1);
    }
    std::string File() const { return Snapshot(folder).at("TRANSFER.DAT"); }
    SessionFixture f;
    std::filesystem::path folder;
};

TEST(TransferFile, ReadsTheUsedRecordsInFileOrder) {
    TransferSlot slot;
    const TTrans& list = slot.f.session.CurrentData.Transfers;
    ASSERT_EQ(list.Count(), 3);
    const TTransTeil& soldier = *list.Find(1);
    EXPECT_EQ(soldier.number, 1);
    EXPECT_EQ(std::vector<int>({soldier.origin, soldier.destination, soldier.hours, soldier.kind,
                                soldier.reference, soldier.quantity, soldier.byte7}),
              std::vector<int>({2, 3, 6, 2, 17, 1, 0x5A}));
    EXPECT_EQ(list.Find(0)->quantity, 40);
    EXPECT_EQ(list.Find(2)->kind, kTransferLiveAlien);
    EXPECT_EQ(list.Find(2)->hours, 0) << "an ended transfer is listed";
}

TEST(TransferFile, ASaveWithoutEditsLeavesEvenAGappedFileAlone) {
    TransferSlot slot;
    EXPECT_TRUE(slot.f.session.SaveAllFiles());
    EXPECT_EQ(slot.File(), GappedFile());
}

// Once anything changed, the kept transfers are packed from record 0 with their byte 7, those
// the editor ended are left out, and the rest of the file is unused records. One the file holds
// at 0 hours is kept as it is.
TEST(TransferFile, AChangedListIsWrittenPackedWithoutEndedTransfers) {
    TransferSlot slot;
    TSpielDaten& current = slot.f.session.CurrentData;
    current.Transfers.Find(1)->hours = 1;
    EndTransfer(*current.Transfers.Find(0));
    EXPECT_TRUE(slot.f.session.SaveAllFiles());
    std::string want(800, '\0');
    want.replace(0, 8, Record(2, 3, 1, kTransferSoldier, 17, 1, 0x5A));
    want.replace(8, 8, Record(3, 2, 0, kTransferLiveAlien, 4, 1, 0));
    EXPECT_EQ(slot.File(), want);
    EXPECT_EQ(current.Transfers.Count(), 2);
    EXPECT_EQ(slot.f.session.OriginalData.Transfers.Count(), 2);
    EXPECT_EQ(current.Transfers.Find(1)->number, 1);
}

// A transfer the file holds at 0 hours stays in the list and the file whatever else a save
// writes, and neither "Originalwerte" nor "Alles auf 1 Stunde" runs it again.
TEST(TransferFile, ATransferTheFileHoldsAtZeroHoursStaysSo) {
    TransferSlot slot;
    std::string file = GappedFile();
    file.replace(56, 8, Record(255, 3, 0, kTransferItem, 12, 5, 0));
    std::ofstream(slot.folder / "TRANSFER.DAT", std::ios::binary) << file;
    Session& session = slot.f.session;
    session.LoadAllFiles();
    const TTrans& list = session.CurrentData.Transfers;
    session.CurrentData.SaveName = "Anders";
    EXPECT_TRUE(session.SaveAllFiles());
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(slot.File(), file);

    EXPECT_TRUE(RestoreTransfer(session, 2));
    AllTransfersInOneHour(session);
    EXPECT_EQ(list.Find(2)->hours, 0);
    EXPECT_EQ(list.Find(0)->hours, 1);
    EXPECT_TRUE(session.SaveAllFiles());
    EXPECT_EQ(slot.File().substr(16, 8), Record(255, 3, 0, kTransferItem, 12, 5, 0));
    EXPECT_EQ(list.Count(), 3);
}

TEST(TransferFile, AMadeTransferReachesTheFileAndAnEndedOneLeavesIt) {
    for (int game : {0, 1}) {
        SCOPED_TRACE(game);
        TransferSlot slot(game);
        Session& session = slot.f.session;
        TTransTeil fields;
        fields.origin = 1;
        fields.destination = 4;
        fields.hours = 48;
        fields.kind = kTransferItem;
        fields.reference = 9;
        fields.quantity = 1;
        TTransTeil* made = MakeTransfer(session.CurrentData, session.OriginalData, fields);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->number, 3);
        EXPECT_EQ(session.OriginalData.Transfers.Count(), 4);
        EXPECT_EQ(session.OriginalData.Transfers.Find(3)->id, made->id);
        EndTransfer(*session.CurrentData.Transfers.Find(0));
        session.SaveClick();
        EXPECT_FALSE(session.Modified);
        const std::string file = slot.File();
        EXPECT_EQ(file.substr(0, 24), Record(2, 3, 6, kTransferSoldier, 17, 1, 0x5A) +
                                          Record(3, 2, 0, kTransferLiveAlien, 4, 1, 0) +
                                          Record(1, 4, 48, kTransferItem, 9, 1, 0));
        EXPECT_EQ(file.substr(24), std::string(776, '\0'));
    }
}

TEST(TransferFile, TheHundredthTransferIsTheLast) {
    TransferSlot slot;
    Session& session = slot.f.session;
    TTransTeil fields;
    fields.hours = 1;
    fields.quantity = 255;
    for (int i = 3; i < kTransferRecords; ++i)
        ASSERT_NE(MakeTransfer(session.CurrentData, session.OriginalData, fields), nullptr);
    slot.f.dialogs.shown.clear();
    EXPECT_EQ(MakeTransfer(session.CurrentData, session.OriginalData, fields), nullptr);
    EXPECT_EQ(slot.f.dialogs.shown.size(), 1u);
    EXPECT_EQ(session.CurrentData.Transfers.Count(), 100);
    EXPECT_EQ(session.OriginalData.Transfers.Count(), 100);
    EXPECT_TRUE(session.SaveAllFiles());
    // The transfer the file holds at 0 hours keeps its record: the file is full.
    EXPECT_EQ(slot.File().substr(98 * 8),
              Record(0, 0, 1, 0, 0, 255, 0) + Record(0, 0, 1, 0, 0, 255, 0));
    EXPECT_EQ(slot.File().substr(16, 8), Record(3, 2, 0, kTransferLiveAlien, 4, 1, 0));
}

}  // namespace
}  // namespace vorlan
