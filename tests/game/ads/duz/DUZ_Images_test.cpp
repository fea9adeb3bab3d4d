// The advert images: downloaded once and kept on disk, read from disk on the next start, replaced when
// the feed has a newer one; an unsafe file name keeps the picture in memory only; what is no picture,
// or a cached file that is damaged or gone, is reported and not kept; overlapping refreshes ask once.
#include "DuzImageFixture.h"

#include "game/ads/DUZ_Cache.h"

#include <gtest/gtest.h>

#include <set>

namespace game {
namespace {

using testing::Body;
using testing::ImageScene;
using testing::kThreePictures;
using testing::PictureEntry;

// The file image of a first run on dir, with its cache, for a second one to start from.
std::string FirstRun(const std::filesystem::path& dir) {
    ImageScene first(dir, {.responses = testing::FeedWithPictures(kThreePictures)});
    first.Settle();
    first.duz.manager->SaveDUZData(true);
    return first.Cache();
}

// The cache with slot 1's rotation at lastSlotId: the first run drew it at random, and which advert a
// routine meets first decides what an early failure leaves unvisited.
std::function<void(engine::Preferences&)> Seed(const std::string& cache, int lastSlotId) {
    CacheCodecError error;
    AdRecords records = *DecodeDUZData(cache, error);
    records[0].slotInts[0].lastSlotId = lastSlotId;
    const std::string text = *EncodeDUZData(records, error);
    return [text](engine::Preferences& prefs) { prefs.SetString(DUZ_Manager::kCacheKey, text); };
}

// Every rotation position a restart of three adverts may start from.
const int kPositions[] = {0, 1, 2};

TEST(DuzImages, AFirstRunDownloadsEachShownAdvertOnceAndKeepsItOnDisk) {
    engine::testing::TempDir dir;
    ImageScene s(dir.Path(), {.responses = testing::FeedWithPictures(kThreePictures)});
    s.Settle();

    // Slot 1 loads offsets 0 to 3 ahead: all three adverts, whatever the first rotation position.
    EXPECT_EQ(s.ImageRequests().size(), 3u);
    for (const std::size_t cap : s.duz.web->maxBytes) {
        EXPECT_TRUE(cap == DUZ_Manager::kImageMaxBytes || cap == DUZ_Manager::kFeedMaxBytes);
    }
    EXPECT_EQ(s.Files(), (std::vector<std::string>{"DUZ_1a.png", "DUZ_1b.png", "DUZ_1c.png"}));
    std::set<int> textures;
    for (const char16_t letter : {u'a', u'b', u'c'}) {
        const AdData& advert = s.Advert(letter);
        const std::string name = std::string("1") + static_cast<char>(letter);
        EXPECT_TRUE(advert.isTextureReady) << name;
        EXPECT_TRUE(advert.isTextureFileCached) << name;
        EXPECT_FALSE(advert.isDownloading) << name;
        EXPECT_EQ(advert.lastUpdated, 100) << name;
        EXPECT_EQ(s.File("DUZ_" + name + ".png"), s.duz.web->responses[PictureEntry{name}.ImageUrl()].body);
        textures.insert(advert.adTextureId);
    }
    EXPECT_EQ(textures, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(s.duz.manager->advertTextures.size(), 3u);
    EXPECT_EQ(s.imagesAnnounced, 3);
    EXPECT_EQ(s.duz.CrashLog(), std::vector<std::string>{});

    // The image state reached the cache with the deferred save: on disk yes, loaded no.
    s.duz.Frames(DUZ_Manager::kSaveDelayFrames);
    CacheCodecError error;
    const std::optional<AdRecords> saved = DecodeDUZData(s.Cache(), error);
    ASSERT_TRUE(saved);
    for (const AdData& advert : (*saved)[0].slotInts[0].advert) {
        EXPECT_TRUE(advert.isTextureFileCached);
        EXPECT_FALSE(advert.isTextureReady);
    }
}

TEST(DuzImages, ARestartReadsTheImagesFromDiskWithoutARequest) {
    engine::testing::TempDir dir;
    const std::string cache = FirstRun(dir.Path());
    for (const int position : kPositions) {
        SCOPED_TRACE(position);
        ImageScene s(dir.Path(),
                     {.seed = Seed(cache, position), .responses = testing::FeedWithPictures(kThreePictures)});
        s.Settle();

        EXPECT_EQ(s.ImageRequests(), std::vector<std::string>{});
        EXPECT_EQ(s.duz.manager->ImagesFromDisk(), 3);
        for (const char16_t letter : {u'a', u'b', u'c'}) EXPECT_TRUE(s.Advert(letter).isTextureReady);
        EXPECT_EQ(s.duz.CrashLog(), std::vector<std::string>{});
    }
}

TEST(DuzImages, ANewerAdvertIsDownloadedAgainAndReplacesItsFile) {
    engine::testing::TempDir dir;
    const std::string cache = FirstRun(dir.Path());
    const std::vector<PictureEntry> touched = {{"1a"}, {"1b", 200}, {"1c"}};
    const std::string newer = testing::PngBytes(32, 32);
    for (const int position : kPositions) {
        SCOPED_TRACE(position);
        ImageScene s(dir.Path(), {.seed = Seed(cache, position),
                                  .responses = testing::FeedWithPictures(touched, {{"1b.png", Body(newer)}})});
        s.Settle();

        EXPECT_EQ(s.ImageRequests(), std::vector<std::string>{touched[1].ImageUrl()});
        EXPECT_EQ(s.File("DUZ_1b.png"), newer);
        EXPECT_EQ(s.Advert(u'b').lastUpdated, 200);
        for (const char16_t letter : {u'a', u'b', u'c'}) EXPECT_TRUE(s.Advert(letter).isTextureReady);
    }
}

TEST(DuzImages, AnUnsafeFileNameKeepsTheImageInMemoryOnly) {
    engine::testing::TempDir dir;
    // "../1a" still reads as slot 1, advert a; its file would land beside the image folder.
    ImageScene s(dir.Path(), {.responses = testing::FeedWithPictures({{"../1a", 100, "1a.png"}})});
    testing::PlatformScene::TakeLog();
    s.Settle();

    const AdData& advert = s.Advert(u'a');
    EXPECT_EQ(advert.fileName, "../1a.png");
    EXPECT_TRUE(advert.isTextureReady);
    EXPECT_FALSE(advert.isTextureFileCached);
    EXPECT_EQ(s.Files(), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data" / "DUZ_..") ||
                 std::filesystem::exists(dir.Path() / "data" / "1a.png"));
    EXPECT_TRUE(testing::HasLine(testing::PlatformScene::TakeLog(),
                                 "[warning] DUZ: the image of 1a is kept in memory only: its file name "
                                 "\"../1a.png\" is refused (the name contains \"..\")"));
}

TEST(DuzImages, WhatIsNoPictureIsReportedAndNotKept) {
    struct Case {
        const char* name;
        engine::net::WebResponse answer;
        std::string report;
    };
    const engine::test::Bytes bomb = engine::test::PngHeaderOnly(100000, 100000);
    const std::vector<Case> cases = {
        {"text", Body("<html>moved</html>"), "DUZ image download error - unknown image format: 18 bytes that are neither PNG nor JPEG"},
        {"bomb", Body(std::string(bomb.begin(), bomb.end())),
         "DUZ image download error - image too large: 100000x100000 (limit 4096 px a side)"},
        {"404", {engine::net::WebError::HttpStatus, 404, "not found", "", ""}, "DUZ image download error - not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::TempDir dir;
        ImageScene s(dir.Path(), {.responses = testing::FeedWithPictures({{"1a"}}, {{"1a.png", c.answer}})});
        s.Settle();
        EXPECT_EQ(s.duz.CrashLog(), std::vector<std::string>{c.report});
        const AdData& advert = s.Advert(u'a');
        EXPECT_FALSE(advert.isTextureReady);
        EXPECT_FALSE(advert.isTextureFileCached);
        EXPECT_TRUE(advert.isDownloading);  // the next refresh asks again
        EXPECT_EQ(s.Files(), std::vector<std::string>{});
        EXPECT_EQ(s.duz.manager->advertTextures.size(), 0u);
    }
}

// Refreshes of a slot may overlap (the start-up one and the feed's): the picture one routine is loading
// is asked for once, and a picture that cannot be had is reported once a run, though later refreshes
// still ask for it.
TEST(DuzImages, APictureIsAskedForOnceAtATimeAndItsFailureReportedOnceARun) {
    engine::testing::TempDir dir;
    const engine::net::WebResponse missing{engine::net::WebError::HttpStatus, 404, "not found", "", ""};
    ImageScene s(dir.Path(), {.responses = testing::FeedWithPictures({{"1a"}}, {{"1a.png", missing}})});
    s.duz.RunFeed();
    s.duz.manager->RefreshActiveAdSlots();
    s.duz.manager->RefreshActiveAdSlots();
    s.duz.Frames(120);
    EXPECT_EQ(s.ImageRequests().size(), 1u);
    EXPECT_EQ(s.duz.CrashLog(), std::vector<std::string>{"DUZ image download error - not found"});

    s.duz.manager->RefreshActiveAdSlots();
    s.duz.Frames(120);
    EXPECT_EQ(s.ImageRequests().size(), 2u);
    EXPECT_EQ(s.duz.CrashLog().size(), 1u);
}

TEST(DuzImages, ADamagedCachedFileIsDroppedAndAMissingOneDownloadedAgain) {
    engine::testing::TempDir dir;
    const std::string cache = FirstRun(dir.Path());
    const std::filesystem::path folder = dir.Path() / "data" / DUZ_Manager::kImageFolder;
    std::ofstream(folder / "DUZ_1a.png", std::ios::binary | std::ios::trunc) << "damaged";
    std::filesystem::remove(folder / "DUZ_1b.png");
    // Offline: only the start-up refresh from the cache runs; pictures still download. From position 2 the
    // refresh's advance puts the rotation at a, so its routine meets b (missing: reported, a new routine
    // downloads it), then c, then a (damaged: reported, and that routine ends).
    ImageScene s(dir.Path(), {.seed = Seed(cache, 2), .responses = testing::FeedWithPictures(kThreePictures),
                              .online = false});
    s.Settle();

    const std::vector<std::string> crashes = s.duz.CrashLog();
    ASSERT_EQ(crashes.size(), 2u);
    EXPECT_TRUE(testing::HasLine(crashes, "DUZ saved cached image missing!"));
    EXPECT_TRUE(testing::HasLine(crashes, "DUZ failed to load cached file - unknown image format: 7 bytes that are neither PNG nor JPEG"));
    EXPECT_FALSE(s.Advert(u'a').isTextureReady);
    EXPECT_FALSE(s.Advert(u'a').isTextureFileCached);
    EXPECT_TRUE(s.Advert(u'b').isTextureReady);
    EXPECT_TRUE(s.Advert(u'b').isTextureFileCached);
    EXPECT_TRUE(s.Advert(u'c').isTextureReady);
    EXPECT_EQ(s.ImageRequests(), std::vector<std::string>{PictureEntry{"1b"}.ImageUrl()});
    EXPECT_EQ(s.Files(), (std::vector<std::string>{"DUZ_1b.png", "DUZ_1c.png"}));
}

}  // namespace
}  // namespace game
