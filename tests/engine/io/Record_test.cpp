/*
 * Checks the conversion between record structs and JSON text in both directions with ToJson and
 * FromJson. Records are written and compared byte for byte, read back and compared as values, then
 * read from partial, mistyped and malformed text. Failures arrive as RecordError, whose message
 * starts with the record name and the path to the value, such as Everything.grid[1][1]. A reader
 * may pass a base record to fill absent fields and a fieldErrors list, which turns a bad field
 * from a failure of the record into an entry in that list.
 */
#include "engine/io/Record.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/io/ErrorOf.h"
#include "tests/engine/io/TestRecords.h"

namespace engine {
namespace {

using testing::ErrorOf;
using testing::Everything;
using ::testing::HasSubstr;
using testing::ProgressData;
using testing::SettingsData;

// The adjacent raw strings join into one line without spaces, and the test compares it exactly, so
// renaming, reordering or adding a field of ProgressData changes this text.
constexpr const char* kDefaultProgress =
    R"({"totalLevels":20,"totalCash":0,"unlockedCars":[true,false,false,false,false,false,false,false,false,)"
    R"(false,false,false,false,false,false,false],"levelsStars":[]})";

// Checks writing, reading, and both in a row. The played record then changes the fields away from
// their defaults, because a reader that ignored the text would still pass with default values.
TEST(RecordJsonTest, DefaultProgressRoundTripsByteExactly) {
    EXPECT_EQ(ToJson(ProgressData{}), kDefaultProgress);
    EXPECT_EQ(FromJson<ProgressData>(kDefaultProgress), ProgressData{});
    EXPECT_EQ(ToJson(FromJson<ProgressData>(kDefaultProgress)), kDefaultProgress);

    ProgressData played;
    played.totalCash = 1234567;
    played.levelsStars = {3, 0, 2};
    played.unlockedCars[5] = true;
    EXPECT_EQ(FromJson<ProgressData>(ToJson(played)), played);
}

// Tilt and Large are both stored as 2, so changing the numeric value of an enumerator changes what
// existing files mean.
TEST(RecordJsonTest, EnumsAreWrittenAsTheirValues) {
    SettingsData settings;
    settings.inputMethod = SettingsData::InputMethod::Tilt;
    settings.inputsSize = SettingsData::InputSize::Large;
    settings.firstRatingPrompt = true;
    const std::string json = ToJson(settings);
    EXPECT_EQ(json, R"({"inputMethod":2,"inputsSize":2,"isInputHandRight":true,"firstRatingPrompt":true,)"
                    R"("firstRatingPromptAnswer":false,"secondRatingPrompt":false})");
    EXPECT_EQ(FromJson<SettingsData>(json), settings);
}

// The keys are out of field order and mixed with two unknown ones, one of them a nested object
// that has to be skipped whole.
TEST(RecordJsonTest, ReadsByNameKeepingDefaultsAndIgnoringUnknownKeys) {
    const SettingsData settings = FromJson<SettingsData>(
        R"({"secondRatingPrompt":true,"future":{"nested":[1,2]},"inputMethod":1,"removedField":"x"})");
    EXPECT_EQ(settings.inputMethod, SettingsData::InputMethod::Arrows);
    EXPECT_TRUE(settings.secondRatingPrompt);
    EXPECT_EQ(settings.inputsSize, SettingsData::InputSize::Medium);
    EXPECT_TRUE(settings.isInputHandRight);

    EXPECT_EQ(FromJson<ProgressData>("{}"), ProgressData{});
    // A stored totalLevels from another build is kept, and a given base fills the rest.
    ProgressData base;
    // 50 differs from the default of 0, so the check below tells a value kept from the base from
    // one reset to the default.
    base.totalCash = 50;
    const ProgressData loaded = FromJson<ProgressData>(R"({"totalLevels":25})", base);
    EXPECT_EQ(loaded.totalLevels, 25);
    EXPECT_EQ(loaded.totalCash, 50);

    // A nested record read from a partial object keeps the defaults of its absent fields.
    const Everything partial = FromJson<Everything>(R"({"slot":{"active":false}})");
    EXPECT_EQ(partial.slot.slotid, "slot-1");
    EXPECT_FALSE(partial.slot.active);
}

// The defaults of Everything are picked to strain the number handling: big does not fit 32 bits,
// and huge is above the signed 64-bit maximum of about 9.22e18, so it must stay unsigned all the
// way. ratio is a float and must print as 0.1, not as its widened double 0.10000000149011612.
TEST(RecordJsonTest, EveryFieldTypeRoundTrips) {
    const Everything defaults;
    EXPECT_EQ(ToJson(defaults),
              R"({"small":1,"tiny":-5,"port":8080,"big":-9000000000,"huge":18000000000000000000,"ratio":0.1,)"
              R"("precise":0.3333333333333333,"name":"car \"one\"\n","tags":["a","","ü"],)"
              R"("slot":{"slotid":"slot-1","updatetime":1700000000,"active":true},)"
              R"("slots":[{"slotid":"x","updatetime":1,"active":false},)"
              R"({"slotid":"y","updatetime":2,"active":true}],)"
              R"("grid":[[1,2],[],[3]]})");
    EXPECT_EQ(FromJson<Everything>(ToJson(defaults)), defaults);

    Everything changed;
    changed.small = Everything::Small::B;
    constexpr char kAwkward[] = "tab\tnul\0bell\x07 é 𝄞 /";
    // The length is given because the text holds a NUL; built from the pointer alone, the string
    // would end after "nul". The -1 drops the literal's own terminator.
    changed.name = std::string(kAwkward, sizeof kAwkward - 1);
    // The default record has two slots, so an empty array in the text must replace them and not
    // leave them standing.
    changed.slots.clear();
    changed.grid = {{std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}};
    EXPECT_EQ(FromJson<Everything>(ToJson(changed)), changed);
}

TEST(RecordJsonTest, FloatsUseTheShortestTextThatReadsBack) {
    struct Case {
        float value;
        const char* text;
    };
    // The edges of float: negative zero, the smallest normal and subnormal values, and the largest
    // finite one. 16777217 needs 25 significant bits and a float has 24, so the literal is already
    // 16777216 before it is written.
    const Case cases[] = {
        {0.1f, "0.1"},
        {1.0f, "1.0"},
        {-0.0f, "-0.0"},
        {2.5f, "2.5"},
        {100.0f, "100.0"},
        {1e20f, "1e+20"},
        {1.17549435e-38f, "1.1754944e-38"},
        {3.4028235e38f, "3.4028235e+38"},
        {1e-45f, "1e-45"},
        {16777217.0f, "16777216.0"},
    };
    for (const Case& c : cases) {
        Everything record;
        record.ratio = c.value;
        const std::string json = ToJson(record);
        // The trailing comma is part of the match; without it "0.1" would also accept
        // 0.10000000149.
        EXPECT_THAT(json, HasSubstr(std::string("\"ratio\":") + c.text + ",")) << c.text;
        const float back = FromJson<Everything>(json).ratio;
        // -0.0 == 0.0 is true, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << c.text;
        EXPECT_EQ(back, c.value) << c.text;
    }
    // An integer in the text still reads into a float field.
    EXPECT_EQ(FromJson<Everything>(R"({"ratio":3})").ratio, 3.0f);
}

TEST(RecordJsonTest, WrongTypesAndMalformedJsonNameTheProblem) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Columns count from 1. The cut-off object is 17 characters long, so its error is at column
    // 18, just past the end. In " trailing" the letters t and r could still begin "true", so the
    // parser objects at the a, in column 22.
    const Case progress[] = {
        {R"({"totalLevels":"20"})", "ProgressData.totalLevels: expected an integer, found a string"},
        {R"({"totalCash":1.5})",
         "ProgressData.totalCash: expected an integer, found a floating-point number"},
        {R"({"totalCash":3000000000})", "ProgressData.totalCash: integer out of range for 32 bits"},
        {R"({"totalCash":null})", "ProgressData.totalCash: expected an integer, found null"},
        {R"({"unlockedCars":[true,1]})",
         "ProgressData.unlockedCars[1]: expected a boolean, found an integer"},
        {R"({"levelsStars":{}})", "ProgressData.levelsStars: expected an array, found an object"},
        {R"([1,2])", "ProgressData: expected an object, found an array"},
        {R"({"totalLevels":20)",
         "ProgressData: invalid JSON: parse error at line 1, column 18: syntax error"},
        {"", "ProgressData: invalid JSON: parse error at line 1, column 1"},
        {R"({"totalLevels":20} trailing)", "ProgressData: invalid JSON: parse error at line 1, column 22"},
        {"{\"totalLevels\":20,\n\"totalCash\":tru}", "invalid JSON: parse error at line 2, column 16"},
    };
    // ErrorOf gives an empty string when nothing is thrown, so a text that is wrongly accepted
    // fails the match too.
    for (const Case& c : progress) {
        EXPECT_THAT(ErrorOf<RecordError>([&] { FromJson<ProgressData>(c.json); }), HasSubstr(c.message))
            << c.json;
    }
    // 1e39 fits a double but not a float and so gets a range message of its own, while 1e999 fits
    // neither and is reported as invalid JSON with its position. The byte 0xff cannot occur in
    // UTF-8.
    const Case everything[] = {
        {R"({"slots":[{},{"active":"yes"}]})",
         "Everything.slots[1].active: expected a boolean, found a string"},
        {R"({"slot":[]})", "Everything.slot: expected an object, found an array"},
        {R"({"grid":[[1],[2,"x"]]})", "Everything.grid[1][1]: expected an integer, found a string"},
        {R"({"small":256})", "Everything.small: integer out of range for 8 bits"},
        {R"({"port":-1})", "Everything.port: integer out of range for 16 bits"},
        {R"({"ratio":1e39})", "Everything.ratio: number out of range for 32-bit floats"},
        {R"({"name":5})", "Everything.name: expected a string, found an integer"},
        {"{\"name\":\"\xff\"}", "Everything: invalid JSON"},
        {R"({"grid":[[1],[2,1e999]]})",
         "Everything.grid[1][1]: invalid JSON: number 1e999 is out of range (line 1, column 17)"},
    };
    for (const Case& c : everything) {
        EXPECT_THAT(ErrorOf<RecordError>([&] { FromJson<Everything>(c.json); }), HasSubstr(c.message))
            << c.json;
    }
    // The brackets are never closed, yet the depth limit is what gets reported, so reading stops
    // at the limit and does not go on to the end of the text.
    EXPECT_EQ(ErrorOf<RecordError>([&] { FromJson<Everything>(R"({"grid":)" + std::string(100000, '[')); }),
              "Everything: invalid JSON: nested deeper than 128 levels");
}

// With a fieldErrors list, one bad field costs that field alone. Each case puts the bad field
// between good ones, so both the fields before it and those after it must survive.
TEST(RecordJsonTest, CollectingFieldErrorsKeepsEveryFieldThatReads) {
    struct Case {
        const char* bad;  // one field of a record whose other fields are good
        const char* error;
    };
    // 2147483648 is one more than a 32-bit integer holds. In the last row the out-of-range number
    // inside the array is what gets reported, not that an array stands where an integer belongs.
    const Case cases[] = {
        {R"("totalCash":"lots")", "ProgressData.totalCash: expected an integer, found a string"},
        {R"("totalCash":10.5)", "ProgressData.totalCash: expected an integer, found a floating-point number"},
        {R"("totalCash":2147483648)", "ProgressData.totalCash: integer out of range for 32 bits"},
        {R"("totalCash":1e999)", "ProgressData.totalCash: invalid JSON: number 1e999 is out of range"},
        {R"("totalCash":[1,-1e999])", "ProgressData.totalCash[1]: invalid JSON: number -1e999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad);
        const std::string json =
            std::string(R"({"totalLevels":30,)") + c.bad + R"(,"unlockedCars":[true,true],"levelsStars":[3,1]})";
        std::vector<RecordError> errors;
        ProgressData base;
        // Set to something other than the default 0, so that keeping the base value can be told
        // from falling back to the default.
        base.totalCash = 5;
        const ProgressData read = FromJson<ProgressData>(json, base, {.fieldErrors = &errors});
        EXPECT_EQ(read.totalLevels, 30);
        EXPECT_EQ(read.totalCash, 5) << "the bad field keeps its base value";
        EXPECT_EQ(read.unlockedCars, (std::vector<bool>{true, true}));
        EXPECT_EQ(read.levelsStars, (std::vector<std::int32_t>{3, 1}));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0].what(), HasSubstr(c.error));
        EXPECT_THAT(ErrorOf<RecordError>([&] { FromJson<ProgressData>(json); }), HasSubstr(c.error))
            << "without collecting, the first bad field still fails the record";
    }

    // Several bad fields are each reported; a field that fails part-way keeps its base value whole.
    std::vector<RecordError> errors;
    // In levelsStars the 2 reads well before "x" fails, and must still be dropped: a field is
    // replaced whole or not at all.
    const ProgressData read = FromJson<ProgressData>(
        R"({"unlockedCars":[1,0],"levelsStars":[2,"x"],"unknown":1e999,"totalLevels":7})", ProgressData{},
        {.fieldErrors = &errors});
    EXPECT_EQ(read.totalLevels, 7);
    EXPECT_EQ(read.unlockedCars, ProgressData{}.unlockedCars);
    EXPECT_TRUE(read.levelsStars.empty());
    ASSERT_EQ(errors.size(), 2u) << "an unknown key is ignored, whatever it holds";
    EXPECT_STREQ(errors[0].what(), "ProgressData.unlockedCars[0]: expected a boolean, found an integer");
    EXPECT_STREQ(errors[1].what(), "ProgressData.levelsStars[1]: expected an integer, found a string");

    // Text that is no record at all still fails as a whole.
    EXPECT_THAT(ErrorOf<RecordError>([&] { FromJson<ProgressData>("[1]", {}, {.fieldErrors = &errors}); }),
                HasSubstr("ProgressData: expected an object"));
    // The list is passed here as well, but without a complete object there are no fields to keep,
    // so the call throws.
    EXPECT_THAT(ErrorOf<RecordError>([&] { FromJson<ProgressData>("{\"a\":", {}, {.fieldErrors = &errors}); }),
                HasSubstr("ProgressData: invalid JSON"));
}

// Writing can fail too, since JSON has no form for NaN or infinity and its text must be UTF-8. The
// error carries the same kind of path as a read error.
TEST(RecordJsonTest, UnwritableValuesNameTheField) {
    Everything nan;
    nan.ratio = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(ErrorOf<RecordError>([&] { ToJson(nan); }),
              "Everything.ratio: NaN or infinity cannot be written as JSON");

    Everything badText;
    // 0xc3 opens a two-byte sequence, but 0x28 is a plain "(" and no continuation byte, so the
    // fault lies at byte 0 of the second tag.
    badText.tags = {"ok", "\xc3\x28"};
    EXPECT_EQ(ErrorOf<RecordError>([&] { ToJson(badText); }),
              "Everything.tags[1]: invalid UTF-8 at byte 0 of a string");
}

}  // namespace
}  // namespace engine
