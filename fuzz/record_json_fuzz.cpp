// Records read from JSON in each mode: lenient (saves), lenient with field errors collected (saves
// that are partly damaged), strict (scene data). A record that reads writes out as JSON that reads
// back to the same text.
#include "engine/io/Record.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzRecord.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::uint8_t mode = input.ConsumeIntegral<std::uint8_t>() % 3;
    const std::string json = input.ConsumeRemainingBytesAsString();
    std::vector<engine::RecordError> fieldErrors;
    engine::ReadOptions options;
    options.strict = mode == 2;
    if (mode == 1) options.fieldErrors = &fieldErrors;
    fuzz::JsonOnly record;
    try {
        record = engine::FromJson<fuzz::JsonOnly>(json, {}, options);
    } catch (const engine::RecordError&) {
        CD_FUZZ_CHECK(fieldErrors.empty());  // with field errors collected only a non-object throws
        return 0;
    }
    const std::string written = engine::ToJson(record);
    const fuzz::JsonOnly again = engine::FromJson<fuzz::JsonOnly>(written);
    CD_FUZZ_CHECK(engine::ToJson(again) == written);
    return 0;
}
