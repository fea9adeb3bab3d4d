// The cache codec: every stored field survives the trip, the loaded-image state does not, and text
// that is not a cache is refused with the report that names why.
#include "engine/io/Base64.h"
#include "game/ads/DUZ_Cache.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The values differ from one another and from what the tests expect after clearing, so a dropped
// or swapped field shows up in the comparison. The first file holds slots 12 and 2, and the second
// holds no slots, so an empty file has to survive the trip as well.
AdRecords SampleRecords() {
    AdData advert(u'b');
    advert.fileName = "1b.png";
    advert.isTextureFileCached = true;
    advert.isTextureReady = true;
    advert.isInstalled = true;
    advert.isSelf = true;
    advert.isActive = true;
    advert.isDownloading = true;
    advert.lastUpdated = 1700000000123;
    // A negative time shows that the sign is kept, since the round trip expects -5 back.
    advert.newUpdateTime = -5;
    advert.imgUrl = "http://cdn.example/uploads/adverts/1b.png";
    advert.adUrl = "https://play.example/details?id=com.zandel.other";
    advert.packageName = "com.zandel.other";
    advert.adTextureId = 4;
    AdSlotData slot(12);
    slot.lastSlotId = 3;
    slot.advert = {AdData(u'a'), advert};
    return {AdJsonFileData{{slot, AdSlotData(2)}}, AdJsonFileData{}};
}

TEST(DuzCache, RoundTripKeepsEveryStoredFieldAndClearsTheLoadedImage) {
    CacheCodecError error;
    const std::optional<std::string> text = EncodeDUZData(SampleRecords(), error);
    ASSERT_TRUE(text) << error.report;
    const std::optional<AdRecords> decoded = DecodeDUZData(*text, error);
    ASSERT_TRUE(decoded) << error.report;

    // What comes back is the sample with these exceptions: the image address has moved from http
    // to https, and the state tied to a running session is reset, with -1 meaning no texture.
    AdRecords expected = SampleRecords();
    AdData& advert = expected[0].slotInts[0].advert[1];
    advert.imgUrl = "https://cdn.example/uploads/adverts/1b.png";
    advert.isTextureReady = false;
    advert.isDownloading = false;
    advert.lastUpdated = 0;
    advert.adTextureId = -1;
    EXPECT_EQ(*decoded, expected);
    // An empty list is a cache too: the one a corrupt value is replaced with.
    const std::optional<std::string> empty = EncodeDUZData({}, error);
    ASSERT_TRUE(empty);
    // Comparing the optional with a value also fails when decoding was refused, so an empty list
    // and a refusal can't be confused here.
    EXPECT_EQ(DecodeDUZData(*empty, error), AdRecords{});
}

TEST(DuzCache, TextThatIsNotACacheIsRefusedWithItsReport) {
    CacheCodecError error;
    // The damage is done to the raw bytes and encoded again afterwards, so those cases are valid
    // Base64 and have to be refused by the step behind it.
    std::string bytes = engine::Base64Decode(*EncodeDUZData(SampleRecords(), error));
    std::string truncated = bytes.substr(0, bytes.size() - 3);
    std::string otherVersion = bytes;
    otherVersion[4] = 9;
    // The two prefixes tell the stages apart: the first two texts fail as Base64 (the second is
    // five characters long, not a multiple of four), while the other three decode to bytes that
    // are no cache.
    const std::pair<std::string, std::string> cases[] = {
        {"not base64!", "DUZ data corrupt - "},
        {"QUJD=", "DUZ data corrupt - "},
        {engine::Base64Encode("plain text"), "DUZ decode fail - "},
        {engine::Base64Encode(truncated), "DUZ decode fail - "},
        {engine::Base64Encode(otherVersion), "DUZ decode fail - "},
    };
    for (const auto& [text, prefix] : cases) {
        // Cleared each time so that a report left by the case before can't satisfy the checks
        // below.
        error.report.clear();
        EXPECT_FALSE(DecodeDUZData(text, error)) << text;
        EXPECT_EQ(error.report.rfind(prefix, 0), 0u) << error.report;
        EXPECT_GT(error.report.size(), prefix.size()) << "the report says why";
    }
}

}  // namespace
}  // namespace game
