#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/base_record.h"

namespace vorlan {

class Dialogs;
class TText;

// A whole base in a file of the editor's own: name (15 bytes, zero padded), layout, build days,
// both staff counts and the 91 stores entries as 16-bit little-endian values. The same in both
// games; project data is not part of it.
inline constexpr std::size_t kBaseFileSize = 271;

std::vector<std::uint8_t> EncodeBaseFile(const TBasisTeil& base);

// What "Laden" takes over from a base file.
struct BaseFileChoice {
    bool name = false;
    bool stores = false;  // staff counts and stores
    bool layout = false;  // layout and build days
};

// Takes the chosen fields from the bytes of a base file. A short file fills them in file order as
// far as it reaches; every byte past its end keeps the value the base had.
void DecodeBaseFile(std::span<const std::uint8_t> bytes, const BaseFileChoice& choice,
                    TBasisTeil& base);

// The texts the base-file functions report with.
struct BaseFileTexts {
    Dialogs& dialogs;
    const TText& errors;
    const TText& res;
};

// "Speichern": writes the base to the path and reports success; a file that cannot be created is
// reported too, so nobody believes a base was saved that was not. Returns whether it was written.
bool SaveBaseToFile(const TBasisTeil& base, const std::string& path, const BaseFileTexts& texts);
// "Laden" reports its success once the loaded base shows everywhere.
void ReportBaseLoaded(const BaseFileTexts& texts);

// "Laden", up to the data: reads the path into the base. A file that cannot be opened is reported
// and changes nothing; a file of another size than a base file's is loaded only when the user
// agrees. Returns whether the base was loaded (the caller then redraws and reports).
bool LoadBaseFromFile(TBasisTeil& base, const std::string& path, const BaseFileChoice& choice,
                      const BaseFileTexts& texts);

}  // namespace vorlan
