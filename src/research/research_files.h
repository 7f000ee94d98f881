#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "format/record_codec.h"
#include "model/base_record.h"
#include "session/file_steps.h"

namespace vorlan {

// Research topics in RESEARCH.DAT and PROJECT.DAT: 96 in UFO, 94 in TFTD.
constexpr int ResearchTopics(int gameKind) {
    return gameKind == 0 ? 96 : 94;
}
// Production items in PRODUCT.DAT: 35 in UFO, 43 in TFTD.
constexpr int ProductionItems(int gameKind) {
    return gameKind == 0 ? 35 : 43;
}
inline constexpr int kFacilityKinds = 17;
// UFOpaedia entries in UP.DAT: 116 in UFO, 122 in TFTD.
constexpr int UfopaediaEntries(int gameKind) {
    return gameKind == 0 ? 116 : 122;
}

// One flag of a fixed-size record file: one bit of one byte of every record.
struct FlagLayout {
    int recordSize;
    int byte;
    std::uint8_t bit;
    // PRODUCT.DAT sets its bit for an item that cannot be made.
    bool inverse = false;
};

inline constexpr FlagLayout kResearchedFlag{22, 10, 1};
inline constexpr FlagLayout kResearchableFlag{22, 18, 1};
inline constexpr FlagLayout kProductionFlag{18, 16, 1, true};
inline constexpr FlagLayout kFacilityFlag{16, 12, 4};
inline constexpr FlagLayout kUfopaediaFlag{12, 8, 2};

// The flags of the first flags.size() records; a record the image does not hold reads as clear.
void DecodeFlags(const FileImage& image, const FlagLayout& layout, std::span<bool> flags);
// Sets or clears only the flag's bit of each record; every other bit and byte keeps its value.
void EncodeFlags(std::span<const bool> flags, const FlagLayout& layout, FileImage& image);

// PROJECT.DAT: one block of 3 N bytes per base slot, the N days left as signed words, then the N
// scientist counts.
enum class ProjectField { Values, Counts };
using ProjectRun = FieldRun<ProjectField>;

// The codec's view of a base's project arrays.
template <class Base>
auto ProjectMembers(Base& base) {
    return [&base](ProjectField field, int index, auto visit) {
        const auto at = static_cast<std::size_t>(index);
        if (field == ProjectField::Values) return visit(base.projectValues[at]);
        return visit(base.projectCounts[at]);
    };
}

constexpr int ProjectBlockSize(int gameKind) {
    return 3 * ResearchTopics(gameKind);
}
std::span<const ProjectRun> ProjectRuns(int gameKind);
// The bytes of PROJECT.DAT the writer owns: every block, one after the other from the start.
ByteRange ProjectOwnedRange(int gameKind);
// Where each value of a base's block lies.
FileFields ProjectFields(int gameKind);

inline constexpr FileNeeds kResearchNeeds{96 * 22, 94 * 22};
inline constexpr FileNeeds kProductionNeeds{35 * 18, 43 * 18};
inline constexpr FileNeeds kFacilityNeeds{17 * 16, 17 * 16};
inline constexpr FileNeeds kUfopaediaNeeds{116 * 12, 122 * 12};
inline constexpr FileNeeds kProjectNeeds{8 * 3 * 96, 8 * 3 * 94};

// The load steps of the five files. Without an image the flags are cleared: a tab must not show
// what another save held.
void ReadResearchFile(Session& session, const FileImage* image);
void ReadUfopaediaFile(Session& session, const FileImage* image);
void ReadProductionFile(Session& session, const FileImage* image);
// Needs the eight base records; a missing one reports ErrorTable 5 with "ReadProject" and stops.
void ReadProjectFile(Session& session, const FileImage* image);
void ReadFacilityFile(Session& session, const FileImage* image);

// The save steps. The project writer refuses a data set that lacks one of the eight base records.
bool WriteResearchFile(const Session& session, const TSpielDaten& data, SaveImages& images);
bool WriteProductionFile(const Session& session, const TSpielDaten& data, SaveImages& images);
bool WriteProjectFile(const Session& session, const TSpielDaten& data, SaveImages& images);
bool WriteFacilityFile(const Session& session, const TSpielDaten& data, SaveImages& images);
bool WriteUfopaediaFile(const Session& session, const TSpielDaten& data, SaveImages& images);

}  // namespace vorlan
