// The feed routine and the cache store seen from the manager: a first start, a restart on an unchanged
// or newer feed, a corrupt cache, and every way a feed can fail leaving the live records and the cache
// as they were.
#include "DuzFixture.h"

#include "game/ads/DUZ_Cache.h"

#include <gtest/gtest.h>

#include <set>

namespace game {
namespace {

using testing::Body;
using testing::DuzScene;
using testing::kFeed0;
using testing::kFeed1;

// The JSON is pasted together without escaping, so the arguments must not contain quotes or
// backslashes. The store address is plain http and the picture address ends in a query, because
// the tests expect https and a bare file name: "1b" gives package com.zandel.game1b and file
// 1b.png.
std::string Entry(const std::string& slotId, long long updateTime, const std::string& package = "") {
    const std::string name = package.empty() ? "com.zandel.game" + slotId : package;
    return R"({"slotid":")" + slotId + R"(","updatetime":)" + std::to_string(updateTime) +
           R"(,"active":true,"adurl":"http://play.example/details?id=)" + name +
           R"(&hl=en","imgurl":"https://cdn.example/uploads/adverts/)" + slotId + R"(.png?v=2"})";
}

// The comma goes before each entry but the first, so an empty list still gives valid JSON with an
// empty slots array.
std::string Feed(const std::vector<std::string>& entries) {
    std::string out = R"({"slots":[)";
    for (std::size_t i = 0; i < entries.size(); ++i) out += (i ? "," : "") + entries[i];
    return out + "]}";
}

// Slot 1 with five adverts, slot 2 with two.
std::string StandardFeed(long long updateTime = 100) {
    return Feed({Entry("1a", updateTime), Entry("1b", updateTime), Entry("1c", updateTime),
                 Entry("1d", updateTime), Entry("1e", updateTime), Entry("2a", updateTime),
                 Entry("2b", updateTime)});
}

// The slots of StandardFeed, held still so the merge's positions can be read after the refreshes.
const std::vector<int> kFrozen = {1, 2};

// The records are captured by value because the returned function runs later, while the scene is
// being set up, when the caller's copy may have changed or gone.
std::function<void(engine::Preferences&)> SeedCache(const AdRecords& records) {
    return [records](engine::Preferences& prefs) {
        CacheCodecError error;
        prefs.SetString(DUZ_Manager::kCacheKey, *EncodeDUZData(records, error));
    };
}

TEST(DuzFeed, FirstStartMergesRandomisesAndSavesAfter200QuietFrames) {
    DuzScene s({.responses = {{kFeed0, Body(StandardFeed())}}, .blacklistedSlots = kFrozen});
    s.RunFeed();
    ASSERT_EQ(s.manager->FeedState(), "done");
    EXPECT_EQ(s.web->requests, std::vector<std::string>{kFeed0});
    // The size limit is handed over with the request, so the recorded list has one limit for one
    // request.
    EXPECT_EQ(s.web->maxBytes, std::vector<std::size_t>{DUZ_Manager::kFeedMaxBytes});
    const AdRecords& live = s.manager->advertData;
    ASSERT_EQ(live.size(), 1u);
    ASSERT_EQ(live[0].slotInts.size(), 2u);
    const AdSlotData& slot1 = live[0].slotInts[0];
    EXPECT_EQ(slot1.slotInt, 1);
    EXPECT_GE(slot1.lastSlotId, 0);
    EXPECT_LT(slot1.lastSlotId, 4);  // [0, count - 1)
    // Slot 2 has two adverts, so the range is [0, 1) and 0 is the one possible draw, whereas slot
    // 1 with five can draw 0 to 3.
    EXPECT_EQ(live[0].slotInts[1].lastSlotId, 0);
    const AdData& advert = slot1.advert[1];
    EXPECT_EQ(advert.slotChar, u'b');
    EXPECT_EQ(advert.fileName, "1b.png");
    EXPECT_EQ(advert.packageName, "com.zandel.game1b");
    // The scheme is raised to https and the rest of the address, its query included, stays as the
    // feed gave it.
    EXPECT_EQ(advert.adUrl, "https://play.example/details?id=com.zandel.game1b&hl=en");
    EXPECT_EQ(advert.newUpdateTime, 100);
    EXPECT_TRUE(advert.isActive);
    // With no cache to show at start there is no -1 entry, just the refresh of file 0 after the
    // merge.
    EXPECT_EQ(s.manager->RefreshedFiles(), std::vector<int>{0});

    // The save waits for 200 frames after the last request.
    EXPECT_FALSE(s.prefs().HasKey(DUZ_Manager::kCacheKey));
    // A second request after 150 frames has to restart the count. Had the first count gone on, the
    // save would fall 50 frames into the next 199 and the key would already exist at the check
    // after them.
    s.Frames(150);
    s.manager->SaveDUZData(false);
    s.Frames(199);
    EXPECT_FALSE(s.prefs().HasKey(DUZ_Manager::kCacheKey));
    s.Frames(1);
    CacheCodecError error;
    EXPECT_EQ(DecodeDUZData(s.prefs().GetString(DUZ_Manager::kCacheKey), error), live);
    // -1 means that no save is pending, so the count doesn't run on after the write.
    EXPECT_EQ(s.manager->framesUntilDUZSave, -1);
}

// Twelve slots of five adverts draw from 0 to 3 each. With even, independent draws, all twelve
// agree about once in four million runs (4 to the power of 11), so the test may rely on seeing
// more than one position.
TEST(DuzFeed, FirstStartsDrawDifferentPositions) {
    std::vector<std::string> entries;
    for (int slot = 1; slot <= 12; ++slot) {
        for (const char letter : std::string("abcde")) entries.push_back(Entry(std::to_string(slot) + letter, 1));
    }
    std::vector<int> frozen;
    for (int slot = 1; slot <= 12; ++slot) frozen.push_back(slot);
    DuzScene s({.responses = {{kFeed0, Body(Feed(entries))}}, .blacklistedSlots = frozen});
    s.RunFeed();
    std::set<int> positions;
    for (const AdSlotData& slot : s.manager->advertData.at(0).slotInts) positions.insert(slot.lastSlotId);
    EXPECT_GT(positions.size(), 1u);
    // The set is sorted, so its last element is the largest draw. It may be 3 but not 4, because
    // the range stops short of the last advert.
    EXPECT_LE(*positions.rbegin(), 3);
}

TEST(DuzFeed, RestartCarriesImageStateWhenUnchangedAndReloadsWhenNewer) {
    AdRecords cached;
    {
        // The inner block ends the first scene before the next one starts, and the records are
        // copied out because they go with its manager.
        DuzScene first({.responses = {{kFeed0, Body(StandardFeed(100))}}});
        first.RunFeed();
        cached = first.manager->advertData;
    }
    // The first run drew its position at random, so a known one is set here. Advert a is marked as
    // on disk to give the merge some image state to keep or drop.
    cached[0].slotInts[0].lastSlotId = 2;
    cached[0].slotInts[0].advert[0].isTextureFileCached = true;
    // The cache was made from a feed with time 100, so 100 counts as unchanged and 101 as newer.
    for (const long long updateTime : {100LL, 101LL}) {
        DuzScene s({.seed = SeedCache(cached),
                    .responses = {{kFeed0, Body(StandardFeed(updateTime))}},
                    .blacklistedSlots = kFrozen});
        // One frame is enough for the cache to go live but not for the feed to be merged, so this
        // is where the two stages can be told apart.
        s.Frames(1);
        EXPECT_EQ(s.manager->advertData, cached) << "the cache is live before the feed arrives";
        s.RunFeed();
        const AdSlotData& slot = s.manager->advertData.at(0).slotInts.at(0);
        EXPECT_EQ(slot.lastSlotId, 2) << "the rotation continues";
        const bool unchanged = updateTime == 100;
        // The same time keeps the file on disk in use. A newer one clears the mark, which makes
        // the picture load again, while the rotation position is kept in both cases.
        EXPECT_EQ(slot.advert[0].isTextureFileCached, unchanged) << updateTime;
        EXPECT_EQ(slot.advert[0].newUpdateTime, updateTime);
        // -1: every slot refreshed from the cache at start; 0: the file's images to load again.
        const std::vector<int> refreshed = unchanged ? std::vector<int>{-1} : std::vector<int>{-1, 0};
        EXPECT_EQ(s.manager->RefreshedFiles(), refreshed);
    }
}

TEST(DuzFeed, CorruptCacheStopsTheRunAndIsReplacedAtTheNextTripToTheBackground) {
    DuzScene s({.seed = [](engine::Preferences& p) { p.SetString(DUZ_Manager::kCacheKey, "%%not base64%%"); },
                .responses = {{kFeed0, Body(StandardFeed())}}});
    // A good feed is on offer and five frames pass, so the empty request list shows that the
    // corrupt cache held the run back.
    s.Frames(5);
    EXPECT_TRUE(s.manager->CacheCorrupt());
    EXPECT_TRUE(s.web->requests.empty());
    const std::vector<std::string> reports = s.CrashLog();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].rfind("DUZ data corrupt - ", 0), 0u) << reports[0];

    // Going to the background writes an encoded empty list over the unreadable text, so the next
    // start finds a cache it can decode.
    s.scene().SetApplicationPaused(true);
    CacheCodecError error;
    EXPECT_EQ(DecodeDUZData(s.prefs().GetString(DUZ_Manager::kCacheKey), error), AdRecords{});
    // Once per trip: a second pause does not write again, coming back re-arms it.
    s.prefs().SetString(DUZ_Manager::kCacheKey, "marker");
    s.scene().SetApplicationPaused(true);
    EXPECT_EQ(s.prefs().GetString(DUZ_Manager::kCacheKey), "marker");
    s.scene().SetApplicationPaused(false);
    s.scene().SetApplicationPaused(true);
    // The marker stands in for the stored value: it survives a repeated pause and is overwritten
    // after a resume and another pause.
    EXPECT_NE(s.prefs().GetString(DUZ_Manager::kCacheKey), "marker");
}

// The first feed file is good and the second fails, so the test also shows that the merge is all
// or nothing: slot 1 from the good file must not appear in the live records.
TEST(DuzFeed, EveryFailureLeavesTheLiveRecordsAndTheCacheUntouched) {
    using engine::net::WebError;
    using engine::net::WebResponse;
    struct Case {
        WebResponse second;  // the second feed file's answer; the first one is good
        std::string report;
    };
    const std::string good = Feed({Entry("1a", 5)});
    // The cases follow the stages in turn: the transfer, the body as text, its JSON, the slot list
    // and then the slot ids. Where a report ends in a dash, the detail after it is left unchecked.
    // In the last case a valid 12b comes before the bad entry and still doesn't save the file.
    const Case cases[] = {
        {WebResponse{WebError::Timeout, 0, "timed out after 30 s", "", ""}, "DUZ JSON download error - timed out after 30 s"},
        {Body("<html>There was an error</html>"), "DUZ JSON download error! Serverside system error!"},
        {Body(""), "DUZ JSON download error! Empty JSON!"},
        {Body("{\"slots\": [ {\"slotid\": 7} ]}"), "DUZ JSON data invalid - "},
        {Body("{\"slots\": "), "DUZ JSON data invalid - "},
        {Body("null"), "DUZ temp advert data null!"},
        {Body("{\"slots\": []}"), "DUZ temp advert data no slots!"},
        {Body("{}"), "DUZ temp advert data no slots!"},
        {Body(Feed({Entry("1", 5)})), "DUZ failed to parse slot char from '1'"},
        {Body(Feed({Entry("1ab", 5)})), "DUZ failed to parse slot char from '1ab'"},
        {Body(Feed({Entry("a", 5)})), "DUZ failed to parse slot int from 'a'"},
        {Body(Feed({Entry("12b", 5), Entry("b", 5)})), "DUZ failed to parse slot int from 'b'"},
    };
    // Slot 9 occurs in neither feed, so anything merged by mistake shows against it.
    AdRecords cached{AdJsonFileData{{AdSlotData(9)}}};
    CacheCodecError error;
    const std::string cacheText = *EncodeDUZData(cached, error);
    for (const Case& c : cases) {
        DuzScene s({.seed = SeedCache(cached),
                    .responses = {{kFeed0, Body(good)}, {kFeed1, c.second}},
                    .urls = {kFeed0, kFeed1}});
        s.RunFeed();
        // 250 frames outlast the 200-frame save delay, so a save queued in error would have
        // reached the preferences by now.
        s.Frames(250);
        EXPECT_EQ(s.manager->FeedState(), "failed") << c.report;
        // Both files were asked for, so the failure came after the good answer and not instead of
        // it.
        EXPECT_EQ(s.web->requests.size(), 2u);
        EXPECT_EQ(s.manager->advertData, cached) << c.report;
        EXPECT_EQ(s.prefs().GetString(DUZ_Manager::kCacheKey), cacheText) << c.report;
        const std::vector<std::string> reports = s.CrashLog();
        ASSERT_EQ(reports.size(), 1u) << c.report;
        EXPECT_EQ(reports[0].rfind(c.report, 0), 0u) << reports[0];
        EXPECT_EQ(s.manager->RefreshedFiles(), std::vector<int>{-1}) << "only the start-up refresh";
    }
}

TEST(DuzFeed, EntriesMissingAFieldAreSkippedAndTheRestMerges) {
    // The first entry has no slot id and leaves nothing behind. The second has an id but no
    // addresses, so its advert exists but stays inactive. The third is complete, which gives two
    // adverts with 1b at index 1.
    const std::string feed = Feed({R"({"updatetime":1,"active":true,"adurl":"x","imgurl":"y"})",
                                   R"({"slotid":"1a","updatetime":1,"active":true})", Entry("1b", 1)});
    DuzScene s({.responses = {{kFeed0, Body(feed)}}});
    s.RunFeed();
    ASSERT_EQ(s.manager->FeedState(), "done");
    const AdSlotData& slot = s.manager->advertData.at(0).slotInts.at(0);
    ASSERT_EQ(slot.advert.size(), 2u);
    EXPECT_FALSE(slot.advert[0].isActive) << "left half-filled, so never shown";
    EXPECT_EQ(slot.advert[1].packageName, "com.zandel.game1b");
}

TEST(DuzFeed, OfflineNothingIsRequested) {
    // The feed would answer if asked and no cache is seeded, so both lists stay empty only because
    // the scene is offline.
    DuzScene s({.responses = {{kFeed0, Body(StandardFeed())}}, .online = false});
    s.Frames(5);
    EXPECT_TRUE(s.web->requests.empty());
    EXPECT_TRUE(s.manager->advertData.empty());
}

}  // namespace
}  // namespace game
