#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "session/file_steps.h"

namespace vorlan {

// SOLDIER.DAT: 250 records, 68 bytes each in UFO, 70 in TFTD.
inline constexpr int kSoldierRecords = 250;
inline constexpr FileNeeds kSoldierNeeds{kSoldierRecords * 68, kSoldierRecords * 70};
inline constexpr std::size_t kSoldierNameLength = 20;

int SoldierRecordSize(int gameKind);

// The load's step: the soldiers from record 0 up to the first record without one.
void ReadSoldierFile(Session& session, const FileImage* image);
// The save's step: every soldier of the list into its record; the records after the list and every
// byte no field names keep their values.
bool WriteSoldierFile(const Session& session, const TSpielDaten& data, SaveImages& images);
// After every load and save: each soldier is linked to the soldier transfer that names its record.
void LinkSoldierTransfers(Session& session);

// Whether a record holds a soldier: its name starts with a name character, or it has no name but
// a rank or an initial health. The games write no count; the first record that fails this ends
// the list.
bool SoldierRecordInUse(std::span<const std::uint8_t> record, int gameKind);
// Whether the soldier, written as he is, still counts as a soldier when his file is read again:
// his name starts with a character the games take for one, or he has no name and is not both
// dead and without health. A record that does not count ends the soldier list.
bool SoldierCountsInFile(const TSoldatTeil& soldier);

// Bravery: the files keep a code c with bravery (11 - c) x 10 and a code d with improvement
// d x 10; the editor keeps the values. A code above 11 reads as bravery 0, and the improvement is
// held to what keeps their sum within 250.
int BraveryOfCode(int code);
int BraveryGainOfCode(int gainCode, int code);
int BraveryCodeOf(int bravery);
int BraveryGainCodeOf(int gain);

// The files name a soldier's base by its LOC.DAT record (0xFFFF: in transfer); the editor keeps
// the base slot. Without LOC.DAT, or for a word that names no base, the base is unknown.
std::int8_t BaseSlotOfWord(const TSpielDaten& data, bool locationsRead, std::uint16_t word);
// The word for a slot; nothing for an unknown base, whose word stays as the file has it.
std::optional<std::uint16_t> BaseWordOfSlot(const TSpielDaten& data, std::int8_t base);

// The bytes of a record the writer may change, relative to the record's start.
std::vector<ByteRange> SoldierOwnedRanges(int gameKind);
// Where each value of a record lies, the name's whole field among them.
FileFields SoldierFields(int gameKind);

}  // namespace vorlan
