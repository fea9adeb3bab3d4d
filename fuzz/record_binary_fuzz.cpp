// Records read from the compact binary form (the cross-promotion cache): a wrong header, a length
// that does not fit or a damaged value is a RecordError. A record that reads encodes to bytes that
// read back to the same record.
#include "engine/io/BinaryRecord.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzRecord.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

namespace {

// Our header for payload, so the fuzzer spends its time on the fields rather than the hash.
std::string WithHeader(const std::string& payload) {
    std::string bytes(engine::kBinaryRecordMagic);
    bytes += static_cast<char>(engine::kBinaryRecordVersion);
    const auto put = [&bytes](std::uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
    };
    put(engine::detail::SchemaHash<fuzz::Common>());
    put(static_cast<std::uint32_t>(payload.size()));
    return bytes + payload;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const bool headed = input.ConsumeBool();
    std::string bytes = input.ConsumeRemainingBytesAsString();
    if (headed) bytes = WithHeader(bytes);
    fuzz::Common record;
    try {
        record = engine::FromBinary<fuzz::Common>(bytes);
    } catch (const engine::RecordError&) {
        return 0;
    }
    const std::string encoded = engine::ToBinary(record);
    CD_FUZZ_CHECK(engine::ToBinary(engine::FromBinary<fuzz::Common>(encoded)) == encoded);
    return 0;
}
