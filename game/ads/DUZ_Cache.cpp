/*
 * Turns the advert records into cache text and back. Encoding clears the run-only fields on a
 * copy, writes it as a binary record and wraps that in Base64; decoding undoes the two steps in
 * reverse order. A failure caught at either step gives nullopt and a report whose prefix tells
 * which step failed.
 */
#include "game/ads/DUZ_Cache.h"

#include "engine/io/Base64.h"
#include "engine/io/BinaryRecord.h"

namespace game {
namespace {

// The stored object: one record so the header's schema hash covers every nested field.
struct DUZCacheData {
    AdRecords files;
};
CD_RECORD(DUZCacheData, files)

}  // namespace

std::optional<std::string> EncodeDUZData(const AdRecords& records, CacheCodecError& error) {
    DUZCacheData data{DeepCopyAsJsonFileData(records)};
    for (AdJsonFileData& file : data.files) {
        for (AdSlotData& slot : file.slotInts) {
            for (AdData& advert : slot.advert) {
                // A texture index is valid for this run only, so it goes back to -1, which
                // GetAdTexture treats as no picture. isTextureFileCached is kept, because it sends
                // the next start's load to the disk file.
                advert.isTextureReady = false;
                advert.adTextureId = -1;
                advert.isDownloading = false;
                advert.lastUpdated = 0;
            }
        }
    }
    std::string bytes;
    try {
        bytes = engine::ToBinary(data);
    } catch (const engine::RecordError& e) {
        error.report = std::string("DUZ encode fail - ") + e.what();
        return std::nullopt;
    }
    try {
        return engine::Base64Encode(bytes);
    } catch (const std::exception& e) {
        error.report = std::string("DUZ mStream corrupt - ") + e.what();
        return std::nullopt;
    }
}

std::optional<AdRecords> DecodeDUZData(std::string_view rawBase64Data, CacheCodecError& error) {
    std::string bytes;
    try {
        bytes = engine::Base64Decode(rawBase64Data);
    } catch (const engine::Base64Error& e) {
        error.report = std::string("DUZ data corrupt - ") + e.what();
        return std::nullopt;
    }
    try {
        return engine::FromBinary<DUZCacheData>(bytes).files;
    } catch (const engine::RecordError& e) {
        error.report = std::string("DUZ decode fail - ") + e.what();
        return std::nullopt;
    }
}

}  // namespace game
