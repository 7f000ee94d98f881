/*
 * Moves the research tab's data between loaded file images and TSpielDaten. The flag files are
 * fixed-size records with one bit per record, read by DecodeFlags and written by EncodeFlags
 * through a FlagLayout. PROJECT.DAT holds one block per base slot, split into two runs that
 * DecodeRuns and EncodeRuns map onto each base's project arrays through ProjectMembers. Read steps
 * take a possibly null image. Write steps look up their image in SaveImages and return false when
 * it or a base record is missing.
 */
#include "research/research_files.h"

#include <array>

#include "session/session.h"
#include "text/dialogs.h"
#include "text/text_format.h"

namespace vorlan {

namespace {

// UFO block: 96 signed words at offset 0 (192 bytes), then 96 byte counts from 192, ending at 288
// = ProjectBlockSize(0).
constexpr std::array kUfoProjectRuns{
    ProjectRun{ProjectField::Values, 0, Width::I16, 96},
    ProjectRun{ProjectField::Counts, 2 * 96, Width::U8, 96},
};
// TFTD: the counts start at 2 * 94 = 188, and the block ends at 282.
constexpr std::array kTftdProjectRuns{
    ProjectRun{ProjectField::Values, 0, Width::I16, 94},
    ProjectRun{ProjectField::Counts, 2 * 94, Width::U8, 94},
};

// Researched flag of record 5: 5 * 22 + 10 = byte 120.
std::int64_t FlagOffset(const FlagLayout& layout, std::size_t record) {
    return static_cast<std::int64_t>(record) * layout.recordSize + layout.byte;
}

// `count` must not exceed Size, since span::first needs that.
template <std::size_t Size>
std::span<bool> First(std::array<bool, Size>& flags, int count) {
    return std::span<bool>(flags).first(static_cast<std::size_t>(count));
}
template <std::size_t Size>
std::span<const bool> First(const std::array<bool, Size>& flags, int count) {
    return std::span<const bool>(flags).first(static_cast<std::size_t>(count));
}

// A null image clears every flag in the span.
void ReadFlags(const FileImage* image, const FlagLayout& layout, std::span<bool> flags) {
    if (image == nullptr) {
        std::fill(flags.begin(), flags.end(), false);
        return;
    }
    DecodeFlags(*image, layout, flags);
}

// Writes the flags into the image of `file`; false when the save did not open it.
bool WriteFlags(SaveImages& images, int file, const FlagLayout& layout,
                std::span<const bool> flags) {
    FileImage* image = images.Find(file);
    if (image == nullptr) return false;
    EncodeFlags(flags, layout, *image);
    return true;
}

// A template so that const images (reading) and mutable ones (writing) share it. UFO slot 3 starts
// at 3 * 288 = 864 and spans 288 bytes.
template <class Image>
auto ProjectBlock(Image& image, int gameKind, int slot) {
    return image.Slice(static_cast<std::int64_t>(slot) * ProjectBlockSize(gameKind),
                       ProjectBlockSize(gameKind));
}

}  // namespace

void DecodeFlags(const FileImage& image, const FlagLayout& layout, std::span<bool> flags) {
    for (std::size_t i = 0; i < flags.size(); ++i) {
        const auto byte = image.Read8(FlagOffset(layout, i));
        // A byte past the image's end reads as clear, even for an inverse layout. Otherwise
        // inverse flips the bit: a production byte with bit 1 set reads false.
        flags[i] = byte && ((*byte & layout.bit) != 0) != layout.inverse;
    }
}

void EncodeFlags(std::span<const bool> flags, const FlagLayout& layout, FileImage& image) {
    for (std::size_t i = 0; i < flags.size(); ++i) {
        const std::int64_t offset = FlagOffset(layout, i);
        const auto byte = image.Read8(offset);
        // Records the image does not hold are skipped rather than added.
        if (!byte) continue;
        // An unlocked production item under the inverse layout gives set = false, so its bit is
        // cleared.
        const bool set = flags[i] != layout.inverse;
        image.Write8(offset,
                     static_cast<std::uint8_t>(set ? *byte | layout.bit : *byte & ~layout.bit));
    }
}

std::span<const ProjectRun> ProjectRuns(int gameKind) {
    // Any non-zero gameKind takes the TFTD runs.
    if (gameKind == 0) return kUfoProjectRuns;
    return kTftdProjectRuns;
}

FileFields ProjectFields(int gameKind) {
    return {ProjectBlockSize(gameKind), FieldRanges(ProjectRuns(gameKind))};
}

ByteRange ProjectOwnedRange(int gameKind) {
    // Starts at byte 0 and spans kBaseSlots consecutive blocks.
    return {0, static_cast<std::int64_t>(kBaseSlots) * ProjectBlockSize(gameKind)};
}

void ReadResearchFile(Session& session, const FileImage* image) {
    TSpielDaten& data = session.CurrentData;
    // Only the first `topics` entries of each array are touched.
    const int topics = ResearchTopics(session.GameKind);
    ReadFlags(image, kResearchedFlag, First(data.Researched, topics));
    ReadFlags(image, kResearchableFlag, First(data.Researchable, topics));
}

void ReadUfopaediaFile(Session& session, const FileImage* image) {
    ReadFlags(image, kUfopaediaFlag,
              First(session.CurrentData.UfopaediaUnlocked, UfopaediaEntries(session.GameKind)));
}

void ReadProductionFile(Session& session, const FileImage* image) {
    ReadFlags(image, kProductionFlag,
              First(session.CurrentData.ProductionUnlocked, ProductionItems(session.GameKind)));
}

void ReadFacilityFile(Session& session, const FileImage* image) {
    ReadFlags(image, kFacilityFlag, First(session.CurrentData.FacilityUnlocked, kFacilityKinds));
}

void ReadProjectFile(Session& session, const FileImage* image) {
    // A null image returns without clearing, so the bases' project arrays keep their previous
    // values.
    if (image == nullptr) return;
    for (int slot = 0; slot < kBaseSlots; ++slot) {
        TBasisTeil* base = session.CurrentData.Bases.Find(slot);
        // Stopping here leaves the earlier slots already decoded.
        if (base == nullptr) {
            session.dialogs.Message(GetTextFmt(*session.ErrorTable, 5, "ReadProject"));
            return;
        }
        const auto block = ProjectBlock(*image, session.GameKind, slot);
        DecodeRuns(block, ProjectRuns(session.GameKind), ProjectMembers(*base));
    }
}

bool WriteResearchFile(const Session& session, const TSpielDaten& data, SaveImages& images) {
    const int topics = ResearchTopics(session.GameKind);
    // Short-circuits: the researchable flags are not written when the researched ones fail. Both
    // use the same file, so they fail together.
    return WriteFlags(images, kResearchDat, kResearchedFlag, First(data.Researched, topics)) &&
           WriteFlags(images, kResearchDat, kResearchableFlag, First(data.Researchable, topics));
}

bool WriteProductionFile(const Session& session, const TSpielDaten& data, SaveImages& images) {
    return WriteFlags(images, kProductDat, kProductionFlag,
                      First(data.ProductionUnlocked, ProductionItems(session.GameKind)));
}

bool WriteFacilityFile(const Session&, const TSpielDaten& data, SaveImages& images) {
    return WriteFlags(images, kFacilDat, kFacilityFlag,
                      First(data.FacilityUnlocked, kFacilityKinds));
}

bool WriteUfopaediaFile(const Session& session, const TSpielDaten& data, SaveImages& images) {
    return WriteFlags(images, kUpDat, kUfopaediaFlag,
                      First(data.UfopaediaUnlocked, UfopaediaEntries(session.GameKind)));
}

bool WriteProjectFile(const Session& session, const TSpielDaten& data, SaveImages& images) {
    FileImage* image = images.Find(kProjectDat);
    if (image == nullptr) return false;
    // Slots without a base have their blocks too, written from their records like the others.
    for (int slot = 0; slot < kBaseSlots; ++slot) {
        const TBasisTeil* base = data.Bases.Find(slot);
        const auto block = ProjectBlock(*image, session.GameKind, slot);
        // Stops at the first missing record or empty block. Earlier slots are already encoded into
        // the image, and the false return tells the caller.
        if (base == nullptr || block.empty()) return false;
        EncodeRuns(block, ProjectRuns(session.GameKind), ProjectMembers(*base));
    }
    return true;
}

}  // namespace vorlan
