// The player's saved records as the save store reads them: Base64 text holding a JSON record, each field
// that does not read taking its default, then brought into range. Whatever the text, the record read
// must save and read back unchanged, so the next start does not lose it.
#include "engine/io/Base64.h"
#include "engine/io/Record.h"
#include "fuzz/ForgetLog.h"
#include "fuzz/FuzzCheck.h"
#include "game/core/ProgressData.h"
#include "game/core/SettingsData.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <exception>
#include <string>
#include <vector>

namespace {

void Use(game::ProgressData& progress) {
    progress.ClampLoaded();
    CD_FUZZ_CHECK(progress.TotalStars() >= 0 && progress.totalCash >= 0 && progress.totalLevels >= 1);
    CD_FUZZ_CHECK(progress.LevelsCompleted() <= progress.LevelsOpened());
    (void)progress.GetLevelStars(progress.LevelsOpened());
}
void Use(game::SettingsData& settings) {
    const float factor = settings.SizeFactor();
    CD_FUZZ_CHECK(factor >= 0.8f && factor <= 1.2f);
}

template <class T>
void Read(const std::string& stored) {
    std::vector<engine::RecordError> badFields;
    T record;
    try {
        record = engine::FromJson<T>(engine::Base64Decode(stored), T{}, {.fieldErrors = &badFields});
    } catch (const std::exception&) {
        record = T{};  // the store's own handling: the defaults, the text kept aside
    }
    Use(record);
    const std::string saved = engine::ToJson(record);
    const T again = engine::FromJson<T>(saved);
    CD_FUZZ_CHECK(engine::ToJson(again) == saved);
}

}  // namespace

// The first byte picks the record and whether the rest is the stored text itself or the JSON inside it
// (encoded here, so the fuzzer reaches the JSON reader without having to learn Base64).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::ForgetLog forget;
    FuzzedDataProvider input(data, size);
    const std::uint8_t mode = input.ConsumeIntegral<std::uint8_t>();
    std::string text = input.ConsumeRemainingBytesAsString();
    if ((mode & 2) == 0) text = engine::Base64Encode(text);
    if (mode & 1) {
        Read<game::ProgressData>(text);
    } else {
        Read<game::SettingsData>(text);
    }
    return 0;
}
