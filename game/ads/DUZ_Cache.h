#pragma once
// The cross-promotion cache codec: the records as a versioned binary record (engine/io/BinaryRecord.h)
// inside standard Base64, the text kept under "DUZAdvertData". The loaded-image state is cleared on the
// way in, since no image is in memory at the next start; every other field round-trips.

#include "game/ads/DUZ_Records.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

// What failed, as the error report names it ("DUZ data corrupt - ...").
struct CacheCodecError {
    std::string report;
};

// The cache text of records, or nullopt with the report in error.
std::optional<std::string> EncodeDUZData(const AdRecords& records, CacheCodecError& error);
// The records in text, or nullopt with the report in error (not Base64, or not our records).
std::optional<AdRecords> DecodeDUZData(std::string_view rawBase64Data, CacheCodecError& error);

}  // namespace game
