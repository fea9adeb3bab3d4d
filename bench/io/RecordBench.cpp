// Encoding and decoding records the way the save store keeps them: compact JSON, then Base64.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/Base64.h"
#include "engine/io/BinaryRecord.h"
#include "engine/io/Record.h"

namespace bench {

// Shaped like the game's settings record: two enums and four flags.
struct Settings {
    enum class Method : std::int32_t { Wheel = 0, Arrows = 1, Tilt = 2 };
    enum class Size : std::int32_t { Small = 0, Medium = 1, Large = 2 };
    Method inputMethod = Method::Tilt;
    Size inputsSize = Size::Medium;
    bool isInputHandRight = true;
    bool firstRatingPrompt = true;
    bool firstRatingPromptAnswer = false;
    bool secondRatingPrompt = false;
};
// The macro repeats the member names by hand, so a field added to the struct must be added here
// too if the benchmarks are to cover it.
CD_RECORD(Settings, inputMethod, inputsSize, isInputHandRight, firstRatingPrompt, firstRatingPromptAnswer,
          secondRatingPrompt)

// Shaped like the progress record after every level has been played.
struct Progress {
    std::int32_t totalLevels = 20;
    std::int32_t totalCash = 1234567;
    std::vector<bool> unlockedCars = std::vector<bool>(16, true);
    // Parentheses matter: they give twenty entries of 3, where braces would give two entries, 20
    // and 3.
    std::vector<std::int32_t> levelsStars = std::vector<std::int32_t>(20, 3);
};
CD_RECORD(Progress, totalLevels, totalCash, unlockedCars, levelsStars)

// Shaped like one cached cross-promotion slot.
struct Slot {
    std::string slotid = "drift-king";
    std::int64_t updatetime = 1700000000;
    bool active = true;
    std::string adurl = "https://store.example/details?id=com.example.driftking";
    std::string imgurl = "https://feed.example/img/drift-king.png";
};
CD_RECORD(Slot, slotid, updatetime, active, adurl, imgurl)

template <class Record>
void BM_EncodeJsonBase64(benchmark::State& state) {
    // Built once, outside the timing. A const object with no initialiser compiles only while plain
    // fields such as bool have default values.
    const Record record;
    for (auto _ : state) benchmark::DoNotOptimize(engine::Base64Encode(engine::ToJson(record)));
}
// An explicit name with a slash lets one filter on the part before it select both record shapes.
BENCHMARK(BM_EncodeJsonBase64<Settings>)->Name("BM_EncodeJsonBase64/Settings");
BENCHMARK(BM_EncodeJsonBase64<Progress>)->Name("BM_EncodeJsonBase64/Progress");

// The timed loop undoes the encoding in reverse order, Base64 first and then JSON, on text
// prepared beforehand.
template <class Record>
void BM_DecodeJsonBase64(benchmark::State& state) {
    const std::string stored = engine::Base64Encode(engine::ToJson(Record{}));
    for (auto _ : state) benchmark::DoNotOptimize(engine::FromJson<Record>(engine::Base64Decode(stored)));
}
BENCHMARK(BM_DecodeJsonBase64<Settings>)->Name("BM_DecodeJsonBase64/Settings");
BENCHMARK(BM_DecodeJsonBase64<Progress>)->Name("BM_DecodeJsonBase64/Progress");

// Slot goes straight to bytes with no Base64 step, so this differs from the JSON benchmarks in
// both record and format.
void BM_EncodeBinary(benchmark::State& state) {
    const Slot slot;
    for (auto _ : state) benchmark::DoNotOptimize(engine::ToBinary(slot));
}
BENCHMARK(BM_EncodeBinary);

void BM_DecodeBinary(benchmark::State& state) {
    // The input comes from the matching encoder, so only decoding of well-formed bytes is timed,
    // not rejection of damaged ones.
    const std::string bytes = engine::ToBinary(Slot{});
    for (auto _ : state) benchmark::DoNotOptimize(engine::FromBinary<Slot>(bytes));
}
BENCHMARK(BM_DecodeBinary);

}  // namespace bench
