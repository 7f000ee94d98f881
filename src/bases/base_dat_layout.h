#pragma once

#include <cstdint>
#include <span>

#include "bases/base_record.h"

namespace vorlan {

// Where each edited field of a BASE.DAT record lies, for one game. The reader and the writer both
// walk these runs, so they can never disagree about a byte; every byte no run names is left alone.
enum class BaseDatField { Layout, BuildDays, Staff1, Staff2, Stores };

struct BaseDatRun {
    BaseDatField field;
    int offset;      // byte offset within the record
    int count;       // cells, or stores words for Stores
    int firstEntry;  // first stores entry the run fills (Stores only)
};

struct BaseDatLayout {
    int recordSize;
    std::span<const BaseDatRun> runs;
};

const BaseDatLayout& BaseDatLayoutFor(int gameKind);
// How many bytes of the record a run covers.
int BaseDatRunBytes(const BaseDatRun& run);

// The name field: the text up to the first zero byte within the first 15 bytes.
inline constexpr int kBaseDatNameBytes = 15;

// Reads the edited fields (not the name) from one record image of recordSize bytes.
void DecodeBaseRecord(std::span<const std::uint8_t> record, int gameKind, TBasisTeil& base);
// Patches the edited fields into a record image, the name included (its characters and one zero
// byte, at most 15 characters); returns the number of name bytes written.
int EncodeBaseRecord(const TBasisTeil& base, int gameKind, std::span<std::uint8_t> record);
// The name held in the first bytes of a record image.
std::string DecodeBaseName(std::span<const std::uint8_t> record);

}  // namespace vorlan
