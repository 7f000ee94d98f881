#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "format/record_codec.h"

namespace vorlan {
namespace {

// A record kind of every width the games use, to run the codec without any game's table.
enum class Field { Signed8, Unsigned8, Words, SignedWords, Wide };
struct Sample {
    std::int8_t signed8 = 0;
    std::uint8_t unsigned8 = 0;
    std::array<std::uint16_t, 3> words{};
    std::array<std::int16_t, 2> signedWords{};
    std::int32_t wide = 0;
};

template <class S, class Visit>
void SampleMember(S& sample, Field field, int index, Visit visit) {
    const auto at = static_cast<std::size_t>(index);
    switch (field) {
        case Field::Signed8:
            return visit(sample.signed8);
        case Field::Unsigned8:
            return visit(sample.unsigned8);
        case Field::Words:
            return visit(sample.words[at]);
        case Field::SignedWords:
            return visit(sample.signedWords[at]);
        case Field::Wide:
            return visit(sample.wide);
    }
}

template <class S>
auto Members(S& sample) {
    return [&sample](Field field, int index, auto visit) {
        SampleMember(sample, field, index, visit);
    };
}

using Run = FieldRun<Field>;
constexpr std::array kRuns{
    Run{Field::Signed8, 1, Width::I8},      Run{Field::Unsigned8, 2, Width::U8},
    Run{Field::Words, 4, Width::U16, 2, 1}, Run{Field::SignedWords, 9, Width::I16, 2},
    Run{Field::Wide, 13, Width::I16},
};

TEST(RecordCodec, DecodesAndEncodesEveryWidthAtItsOffset) {
    const std::vector<std::uint8_t> bytes = {0xAA, 0xFE, 0xFE, 0xAA, 0x34, 0x12, 0xFF, 0xFF,
                                             0xAA, 0x00, 0x80, 0xFF, 0x7F, 0x9C, 0xFF, 0xAA};
    Sample sample;
    DecodeRuns(bytes, kRuns, Members(sample));
    EXPECT_EQ(sample.signed8, -2);
    EXPECT_EQ(sample.unsigned8, 254);
    EXPECT_EQ(sample.words, (std::array<std::uint16_t, 3>{0, 0x1234, 0xFFFF}));
    EXPECT_EQ(sample.signedWords, (std::array<std::int16_t, 2>{-32768, 32767}));
    EXPECT_EQ(sample.wide, -100);

    // Encoding what was decoded gives the same bytes; bytes no run covers keep their value.
    std::vector<std::uint8_t> encoded(bytes.size(), 0xAA);
    const Sample& constant = sample;
    EncodeRuns(std::span(encoded), kRuns, Members(constant));
    EXPECT_EQ(encoded, bytes);
    EXPECT_EQ(RunRanges(kRuns),
              (std::vector<ByteRange>{{1, 2}, {2, 3}, {4, 8}, {9, 13}, {13, 15}}));
}

// A changed run widens to every whole value it touches, in whichever record of a file, and never
// past the file's end; bytes no field names stay as they are.
TEST(RecordCodec, ChangedBytesWidenToTheWholeValuesTheyTouch) {
    // Records of 16 bytes with the sample's fields; a file of three records, the last cut short.
    const FileFields layout{16, FieldRanges(kRuns)};
    EXPECT_EQ(layout.fields, (std::vector<ByteRange>{
                                 {1, 2}, {2, 3}, {4, 6}, {6, 8}, {9, 11}, {11, 13}, {13, 15}}));
    struct Case {
        ByteRange changed;
        ByteRange widened;
    };
    const Case cases[] = {
        {{1, 2}, {1, 2}},                            // a byte field stays a byte
        {{5, 6}, {4, 6}},                            // the high byte of a word
        {{7, 10}, {6, 11}},                          // parts of two words
        {{3, 4}, {3, 4}},                            // a byte no field names
        {{37, 38}, {36, 38}}, {{15, 21}, {15, 22}},  // later records
        {{43, 44}, {43, 44}},                        // the word at 43 would end past the file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.changed.begin);
        EXPECT_EQ(WidenToFields(std::vector{c.changed}, layout, 44),
                  std::vector<ByteRange>{c.widened});
    }
    const FileFields whole{0, {{0, 4}, {22, 24}}};
    EXPECT_EQ(WidenToFields(std::vector<ByteRange>{{1, 2}, {23, 24}}, whole, 24),
              (std::vector<ByteRange>{{0, 4}, {22, 24}}));
}

TEST(RecordCodec, ARecordCutShortDecodesZeroAndEncodesNothingPastItsEnd) {
    std::vector<std::uint8_t> bytes = {0x00, 0x05, 0x06, 0x00, 0x01};
    Sample sample;
    sample.words = {7, 7, 7};
    DecodeRuns(bytes, kRuns, Members(sample));
    EXPECT_EQ(sample.unsigned8, 6);
    EXPECT_EQ(sample.words, (std::array<std::uint16_t, 3>{7, 0, 0}));
    sample.words = {9, 9, 9};
    EncodeRuns(std::span(bytes), kRuns, Members(sample));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x00, 0x05, 0x06, 0x00, 0x01}));
}

TEST(RecordCodec, NamesEndAtTheirZeroAndWriteOneWhereTheFieldHasRoom) {
    struct Case {
        std::string name;
        std::size_t field, most;
        std::string bytes;  // the field after encoding over "xxxxxxxx"
    };
    const std::vector<Case> cases = {
        {"Abc", 8, 7, std::string("Abc\0xxxx", 8)},
        {"Abcdefg", 8, 7, std::string("Abcdefg\0", 8)},
        {"Abcdefghij", 8, 7, std::string("Abcdefg\0", 8)},
        {"Abcdefgh", 8, 8, "Abcdefgh"},
        {"", 8, 7, std::string("\0xxxxxxx", 8)},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> field(c.field, 'x');
        EncodeName(c.name, field, c.most);
        EXPECT_EQ(std::string(field.begin(), field.end()), c.bytes) << c.name;
        EXPECT_EQ(DecodeName(field), c.name.substr(0, c.most)) << c.name;
    }
}

}  // namespace
}  // namespace vorlan
