#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "format/game_file.h"
#include "format/little_endian.h"

namespace vorlan {

// How one value of a record is stored in a game file.
enum class Width : std::uint8_t { U8, I8, U16, I16 };

constexpr int WidthBytes(Width width) {
    return width == Width::U8 || width == Width::I8 ? 1 : 2;
}

// `count` values of `width` from `offset` of the record on, kept in the record kind's member for
// `field` from index `first` on. A record layout is a table of these per record kind and game:
// the decoder and the encoder both walk it, and the bytes a writer owns are exactly its runs.
template <class Field>
struct FieldRun {
    Field field;
    int offset;
    Width width;
    int count = 1;
    int first = 0;
};

template <class Field>
constexpr int RunBytes(const FieldRun<Field>& run) {
    return run.count * WidthBytes(run.width);
}

namespace detail {

inline std::int32_t ReadValue(std::span<const std::uint8_t> record, int offset, Width width) {
    switch (width) {
        case Width::U8:
            return ReadLittle<std::uint8_t>(record, offset).value_or(0);
        case Width::I8:
            return ReadLittle<std::int8_t>(record, offset).value_or(0);
        case Width::U16:
            return ReadLittle<std::uint16_t>(record, offset).value_or(0);
        case Width::I16:
            return ReadLittle<std::int16_t>(record, offset).value_or(0);
    }
    return 0;
}

inline void WriteValue(std::span<std::uint8_t> record, int offset, Width width,
                       std::int32_t value) {
    if (WidthBytes(width) == 1) {
        WriteLittle(record, offset, static_cast<std::uint8_t>(value));
    } else {
        WriteLittle(record, offset, static_cast<std::uint16_t>(value));
    }
}

}  // namespace detail

// A record kind hands the codec its members through one function template, used by both
// directions:
//     template <class R, class Visit> void XMember(R& record, XField field, int index, Visit visit)
// calls visit(record.member) with the member that holds value `index` of `field`. The codec is
// given it wrapped as member(field, index, visit).

// Fills the members the runs name from a record image. Values the image does not reach read as 0.
template <class Runs, class Member>
void DecodeRuns(std::span<const std::uint8_t> record, const Runs& runs, Member member) {
    for (const auto& run : runs) {
        for (int i = 0; i < run.count; ++i) {
            const int offset = run.offset + i * WidthBytes(run.width);
            const std::int32_t value = detail::ReadValue(record, offset, run.width);
            member(run.field, run.first + i, [value](auto& target) {
                target = static_cast<std::remove_reference_t<decltype(target)>>(value);
            });
        }
    }
}

// Writes the members the runs name into a record image; every byte no run covers keeps its value.
template <class Runs, class Member>
void EncodeRuns(std::span<std::uint8_t> record, const Runs& runs, Member member) {
    for (const auto& run : runs) {
        for (int i = 0; i < run.count; ++i) {
            const int offset = run.offset + i * WidthBytes(run.width);
            std::int32_t value = 0;
            member(run.field, run.first + i,
                   [&value](const auto& source) { value = static_cast<std::int32_t>(source); });
            detail::WriteValue(record, offset, run.width, value);
        }
    }
}

// The byte ranges of a record that the runs cover, relative to the record's start.
template <class Runs>
std::vector<ByteRange> RunRanges(const Runs& runs) {
    std::vector<ByteRange> ranges;
    for (const auto& run : runs) ranges.push_back({run.offset, run.offset + RunBytes(run)});
    return ranges;
}

// The extent of every value the runs name, relative to the record's start: a run of several
// values is as many fields.
template <class Runs>
std::vector<ByteRange> FieldRanges(const Runs& runs) {
    std::vector<ByteRange> fields;
    for (const auto& run : runs) {
        const int bytes = WidthBytes(run.width);
        for (int i = 0; i < run.count; ++i) {
            fields.push_back({run.offset + i * bytes, run.offset + (i + 1) * bytes});
        }
    }
    return fields;
}

// A name kept as its characters up to the first zero byte of its field.
std::string DecodeName(std::span<const std::uint8_t> field);
// Writes at most `maxCharacters` of the name into the field, then one zero byte where the field
// has room for it; the bytes after that keep their values.
void EncodeName(std::string_view name, std::span<std::uint8_t> field, std::size_t maxCharacters);

}  // namespace vorlan
