/*
 * Checks the binary form of records by writing them with ToBinary and reading them back with
 * FromBinary. The first tests pin the round trip and the exact byte layout; the later ones damage
 * good bytes by hand and expect a RecordError whose text names the problem. Those patches use
 * fixed offsets, so a change to the header or to the field order of ProgressData breaks them.
 */
#include "engine/io/BinaryRecord.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "tests/engine/io/ErrorOf.h"
#include "tests/engine/io/TestRecords.h"

namespace engine {
namespace {

using testing::ErrorOf;
using testing::Everything;
using ::testing::HasSubstr;
using testing::ProgressData;

struct Counts {
    std::vector<std::int32_t> values;
};
CD_RECORD(Counts, values)

TEST(BinaryRecordTest, RoundTripsEveryFieldType) {
    Everything record;
    record.ratio = -0.0f;
    record.precise = std::numeric_limits<double>::quiet_NaN();
    const std::string bytes = ToBinary(record);
    Everything back = FromBinary<Everything>(bytes);
    EXPECT_TRUE(std::isnan(back.precise));
    // -0.0f equals 0.0f, so the sign bit needs a check of its own.
    EXPECT_TRUE(std::signbit(back.ratio));
    // NaN is not equal to itself, so both copies are set to 0.0 before the whole records are
    // compared.
    record.precise = back.precise = 0.0;
    EXPECT_EQ(back, record);

    ProgressData progress;
    progress.levelsStars = {3, 1};
    EXPECT_EQ(FromBinary<ProgressData>(ToBinary(progress)), progress);
    EXPECT_EQ(FromBinary<testing::Empty>(ToBinary(testing::Empty{})), testing::Empty{});
}

TEST(BinaryRecordTest, LayoutIsLittleEndianWithAHeader) {
    const std::string bytes = ToBinary(Counts{{1, -2}});
    ASSERT_EQ(bytes.size(), kBinaryRecordHeaderSize + 12);
    EXPECT_EQ(bytes.substr(0, 5), std::string("CDRB\x01", 5));
    // From offset 9: payload length 12, element count 2, then 1 and -2, four bytes each with the
    // low byte first. The explicit 16 keeps the zero bytes in the string.
    EXPECT_EQ(bytes.substr(9), std::string("\x0c\0\0\0\x02\0\0\0\x01\0\0\0\xfe\xff\xff\xff", 16));
}

TEST(BinaryRecordTest, RejectsInputTruncatedAtEveryOffset) {
    const std::string bytes = ToBinary(Everything{});
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_THAT(ErrorOf<RecordError>([&] { FromBinary<Everything>(bytes.substr(0, size)); }),
                    HasSubstr("truncated"))
            << size;
    }
    // Consistent headers around a short payload: the field that ran out is named.
    std::string shortened = ToBinary(ProgressData{});
    shortened.resize(shortened.size() - 1);
    // The default payload is 32 bytes and ends in the 4-byte count of levelsStars. With the stored
    // length lowered to 31 the header still matches, so the count is what runs short.
    shortened[9] = static_cast<char>(shortened[9] - 1);
    EXPECT_THAT(ErrorOf<RecordError>([&] { FromBinary<ProgressData>(shortened); }),
                HasSubstr("ProgressData.levelsStars: truncated input: 4 bytes needed"));
}

TEST(BinaryRecordTest, RejectsOversizedForeignAndCorruptInput) {
    const std::string good = ToBinary(ProgressData{});
    std::string patched;
    struct Case {
        std::string bytes;
        const char* message;
    };
    // Starts again from good on each call, so patches do not add up.
    auto with = [&](std::size_t offset, char value) {
        patched = good;
        patched[offset] = value;
        return patched;
    };
    // Offset 4 is the version; offsets 5 to 8 identify the fields. In the last case 8 skips two
    // integers and 4 the array count, landing on the first boolean.
    const Case cases[] = {
        {good + "x", "ProgressData: oversized input: payload of"},
        {with(0, 'X'), "ProgressData: not a binary record"},
        {with(4, 2), "binary format version 2 is not supported"},
        {with(5, static_cast<char>(good[5] ^ 1)), "written for other fields"},
        {ToBinary(Everything{}), "written for other fields"},
        {with(kBinaryRecordHeaderSize + 8 + 4, 2), "ProgressData.unlockedCars[0]: invalid boolean byte 2"},
    };
    for (const Case& c : cases)
        EXPECT_THAT(ErrorOf<RecordError>([&] { FromBinary<ProgressData>(c.bytes); }), HasSubstr(c.message));

    // A huge element count is refused before anything is allocated for it.
    std::string counts = ToBinary(Counts{});
    for (std::size_t i = 0; i < 4; ++i) counts[kBinaryRecordHeaderSize + i] = '\xff';
    EXPECT_THAT(ErrorOf<RecordError>([&] { FromBinary<Counts>(counts); }),
                HasSubstr("Counts.values: truncated input: 4294967295 items declared"));
}

}  // namespace
}  // namespace engine
