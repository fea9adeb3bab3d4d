// The cross-promotion cache as it comes back from the preferences: Base64 text of a binary record.
// Damage is a report, never a crash; records that decode encode again and decode to the same records.
#include "engine/io/Base64.h"
#include "fuzz/ForgetLog.h"
#include "fuzz/FuzzCheck.h"
#include "game/ads/DUZ_Cache.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

namespace {

// The header of our cache, taken from the encoding of no records (its last four bytes, the payload
// length, are replaced by the fuzzed payload's).
const std::string& CacheHeader() {
    static const std::string header = [] {
        game::CacheCodecError error;
        return engine::Base64Decode(*game::EncodeDUZData({}, error)).substr(0, 9);
    }();
    return header;
}

std::string WithHeader(const std::string& payload) {
    std::string bytes = CacheHeader();
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((payload.size() >> (8 * i)) & 0xff);
    return bytes + payload;
}

}  // namespace

// The first byte says what the rest is: the stored text, or a payload that gets our header and the
// Base64 here (so the fuzzer spends its time on the records).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::ForgetLog forget;
    FuzzedDataProvider input(data, size);
    const bool payload = input.ConsumeBool();
    std::string text = input.ConsumeRemainingBytesAsString();
    if (payload) text = engine::Base64Encode(WithHeader(text));
    game::CacheCodecError error;
    const auto records = game::DecodeDUZData(text, error);
    CD_FUZZ_CHECK(records.has_value() == error.report.empty());
    if (!records) return 0;
    const auto encoded = game::EncodeDUZData(*records, error);
    if (!encoded) return 0;  // text that is not UTF-8 cannot be written as the records' URLs need
    const auto again = game::DecodeDUZData(*encoded, error);
    CD_FUZZ_CHECK(again.has_value());
    CD_FUZZ_CHECK(game::EncodeDUZData(*again, error) == encoded);
    return 0;
}
