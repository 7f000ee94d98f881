#include "bases/base_dat_layout.h"

#include <algorithm>
#include <array>

namespace vorlan {

namespace {

using F = BaseDatField;

// UFO keeps stores word w at byte 96 + 2w. Words 43..48, 62..64 and 76..79 hold nothing the editor
// shows, so the stores list skips them.
constexpr std::array kUfoRuns{
    BaseDatRun{F::Layout, 22, 36, 0},   BaseDatRun{F::BuildDays, 58, 36, 0},
    BaseDatRun{F::Staff1, 94, 1, 0},    BaseDatRun{F::Staff2, 95, 1, 0},
    BaseDatRun{F::Stores, 96, 43, 0},   BaseDatRun{F::Stores, 194, 13, 43},
    BaseDatRun{F::Stores, 226, 11, 56}, BaseDatRun{F::Stores, 256, 16, 67},
};

// TFTD keeps stores word w at byte 16 + 2w. The stores list puts each Gauss clip (words 62, 63,
// 64) right after its weapon, and the corpses (65..75) and the artefacts from word 80 on follow
// the alien weapons. Words 46..48, 76..79 and 98..100 are never touched.
constexpr std::array kTftdRuns{
    BaseDatRun{F::Stores, 16, 32, 0},   BaseDatRun{F::Stores, 80, 1, 33},
    BaseDatRun{F::Stores, 82, 1, 35},   BaseDatRun{F::Stores, 84, 12, 37},
    BaseDatRun{F::Stores, 114, 13, 49}, BaseDatRun{F::Stores, 140, 1, 32},
    BaseDatRun{F::Stores, 142, 1, 34},  BaseDatRun{F::Stores, 144, 1, 36},
    BaseDatRun{F::Stores, 146, 11, 62}, BaseDatRun{F::Stores, 176, 18, 73},
    BaseDatRun{F::Layout, 218, 36, 0},  BaseDatRun{F::BuildDays, 254, 36, 0},
    BaseDatRun{F::Staff1, 290, 1, 0},   BaseDatRun{F::Staff2, 291, 1, 0},
};

constexpr BaseDatLayout kUfoLayout{292, kUfoRuns};
constexpr BaseDatLayout kTftdLayout{296, kTftdRuns};

}  // namespace

const BaseDatLayout& BaseDatLayoutFor(int gameKind) {
    return gameKind == 0 ? kUfoLayout : kTftdLayout;
}

int BaseDatRunBytes(const BaseDatRun& run) {
    return run.field == F::Stores ? 2 * run.count : run.count;
}

void DecodeBaseRecord(std::span<const std::uint8_t> record, int gameKind, TBasisTeil& base) {
    for (const BaseDatRun& run : BaseDatLayoutFor(gameKind).runs) {
        const std::uint8_t* at = record.data() + run.offset;
        for (int i = 0; i < run.count; ++i) {
            switch (run.field) {
                case F::Layout:
                    base.layout[i] = static_cast<std::int8_t>(at[i]);
                    break;
                case F::BuildDays:
                    base.buildDays[i] = at[i];
                    break;
                case F::Staff1:
                    base.staff1 = at[0];
                    break;
                case F::Staff2:
                    base.staff2 = at[0];
                    break;
                case F::Stores:
                    base.stores[run.firstEntry + i] =
                        static_cast<std::int16_t>(at[2 * i] | (at[2 * i + 1] << 8));
                    break;
            }
        }
    }
}

int EncodeBaseRecord(const TBasisTeil& base, int gameKind, std::span<std::uint8_t> record) {
    const auto nameLength =
        static_cast<int>(std::min(base.name.size(), static_cast<std::size_t>(kBaseDatNameBytes)));
    std::copy_n(base.name.begin(), nameLength, record.begin());
    record[nameLength] = 0;
    for (const BaseDatRun& run : BaseDatLayoutFor(gameKind).runs) {
        std::uint8_t* at = record.data() + run.offset;
        for (int i = 0; i < run.count; ++i) {
            switch (run.field) {
                case F::Layout:
                    at[i] = static_cast<std::uint8_t>(base.layout[i]);
                    break;
                case F::BuildDays:
                    at[i] = base.buildDays[i];
                    break;
                case F::Staff1:
                    at[0] = base.staff1;
                    break;
                case F::Staff2:
                    at[0] = base.staff2;
                    break;
                case F::Stores: {
                    const auto value = static_cast<std::uint16_t>(base.stores[run.firstEntry + i]);
                    at[2 * i] = static_cast<std::uint8_t>(value & 0xFF);
                    at[2 * i + 1] = static_cast<std::uint8_t>(value >> 8);
                    break;
                }
            }
        }
    }
    return nameLength + 1;
}

std::string DecodeBaseName(std::span<const std::uint8_t> record) {
    const auto field = record.first(std::min<std::size_t>(record.size(), kBaseDatNameBytes));
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    return std::string(field.begin(), end);
}

}  // namespace vorlan
