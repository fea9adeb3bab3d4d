// The slot rotation: which advert each offset shows (this game, inactive, installed and repeated
// games passed over), the advance on every refresh and its wrap, the blacklist, the forced
// re-selection of the views and what the views ask.
#include "DuzRotationFixture.h"

#include "game/ads/DUZ_Cache.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using testing::AdSpec;
using testing::MakeSlot;
using testing::RotationScene;
using testing::Shown;
using testing::ThreeGames;

// The walk begins one past lastSlotId and wraps at the end. With three usable adverts and position
// 0, offset 0 shows index 1 (b), offset 1 shows c and offset 2 comes back to a.
TEST(DuzRotation, SelectionWalksOnFromThePositionPassingOverUnusableAdverts) {
    struct Case {
        const char* what;
        std::vector<AdSpec> adverts;
        // Index of the advert the walk starts after, not of the one shown at offset 0.
        int lastSlotId;
        std::vector<std::string> shownByOffset;  // offsets 0, 1, ...
    };
    // The flags after a package are active, self and installed, in that order. An installed game
    // is passed over only while another usable one exists: with a and c inactive, the installed b
    // is shown after all. A second advert for a package already shown is skipped, so with b and c
    // promoting one game offset 1 goes on to a.
    const Case cases[] = {
        {"all usable", ThreeGames(), 0, {"b", "c", "a"}},
        {"after one advance", ThreeGames(), 1, {"c", "a", "b"}},
        {"b is this game", {{"com.zandel.a"}, {"com.zandel.b", true, true}, {"com.zandel.c"}}, 0, {"c", "a"}},
        {"b is inactive", {{"com.zandel.a"}, {"com.zandel.b", false}, {"com.zandel.c"}}, 0, {"c", "a"}},
        {"b is installed", {{"com.zandel.a"}, {"com.zandel.b", true, false, true}, {"com.zandel.c"}}, 0,
         {"c", "a"}},
        {"the only usable game is installed",
         {{"com.zandel.a", false}, {"com.zandel.b", true, false, true}, {"com.zandel.c", false}}, 0, {"b"}},
        {"b and c promote one game", {{"com.zandel.a"}, {"com.zandel.b"}, {"com.zandel.b"}}, 0, {"b", "a"}},
        // Deeper than the distinct usable games: shown only while r - offset + 1 >= 0.
        {"two games, offset 3", {{"com.zandel.a"}, {"com.zandel.b"}}, 0, {"b", "a", "b", ""}},
        {"two usable of three", {{"com.zandel.a"}, {"com.zandel.b"}, {"com.zandel.c", false}}, 0,
         {"b", "a", "a", ""}},
        {"one advert", {{"com.zandel.a"}}, 0, {"a"}},
    };
    for (const Case& c : cases) {
        RotationScene s({MakeSlot(1, c.adverts, c.lastSlotId)});
        for (std::size_t offset = 0; offset < c.shownByOffset.size(); ++offset) {
            // A letter of 0 means no advert and is compared as an empty string.
            EXPECT_EQ(Shown(s.manager->GetSlotChar(0, 1, static_cast<int>(offset))), c.shownByOffset[offset])
                << c.what << ", offset " << offset;
        }
    }
}

// Three ways to find nothing: a slot with an empty advert list, a slot number the file lacks and a
// file index past the end. Each gives letter 0, and the missing slot gives a null advert, so
// callers must check before they dereference.
TEST(DuzRotation, NoSlotOrNoAdvertsSelectsNothing) {
    RotationScene s({MakeSlot(1, {}), MakeSlot(2, ThreeGames())});
    EXPECT_EQ(s.manager->GetSlotChar(0, 1, 0), 0);
    EXPECT_EQ(s.manager->GetSlotChar(0, 3, 0), 0);
    EXPECT_EQ(s.manager->GetSlotChar(1, 2, 0), 0);
    EXPECT_EQ(s.manager->GetAdData(0, 3, 0), nullptr);
}

// A refresh stores the index of the next usable advert. When b is this game, position 0 goes
// straight to 2, then wraps to 0, so index 1 is never stored.
TEST(DuzRotation, EachRefreshMovesOnByOneUsableAdvertAndWraps) {
    struct Case {
        const char* what;
        std::vector<AdSpec> adverts;
        std::vector<int> positions;  // lastSlotId after each refresh
    };
    const Case cases[] = {
        {"all usable", ThreeGames(), {1, 2, 0, 1}},
        {"b is this game", {{"com.zandel.a"}, {"com.zandel.b", true, true}, {"com.zandel.c"}}, {2, 0, 2}},
    };
    for (const Case& c : cases) {
        RotationScene s({MakeSlot(1, c.adverts)});
        std::vector<int> positions;
        for (std::size_t i = 0; i < c.positions.size(); ++i) {
            DUZ_Manager::RefreshBanners(0, 1, false);
            positions.push_back(s.Slot(1).lastSlotId);
        }
        EXPECT_EQ(positions, c.positions) << c.what;
    }
}

TEST(DuzRotation, RefreshBannersAdvancesAsksForImagesAndForcesTheViewsOnlyWhenAsked) {
    RotationScene s({MakeSlot(1, ThreeGames()), MakeSlot(2, ThreeGames())});
    int forced = 0;
    // The returned subscription has to be kept, as the handler is detached when it is destroyed.
    // It is declared after the counter it captures, so it goes first.
    const auto subscription = DUZ_Manager::OnForceChangeWanted.SubscribeScoped([&] { ++forced; });
    using Request = DUZ_Manager::ImageRequest;

    DUZ_Manager::RefreshBanners(0, 2, false);
    EXPECT_EQ(forced, 0);
    DUZ_Manager::RefreshBanners(0, 1, true);
    EXPECT_EQ(forced, 1);
    EXPECT_EQ(s.Slot(1).lastSlotId, 1);
    EXPECT_EQ(s.Slot(2).lastSlotId, 1);
    // Requests are kept in call order, and the force flag makes no difference to them.
    EXPECT_EQ(s.manager->ImageRequests(), (std::vector<Request>{{0, 2}, {0, 1}}));

    // A slot the records lack: nothing advances, nothing is forced.
    testing::PlatformScene::TakeLog();
    DUZ_Manager::RefreshBanners(0, 3, true);
    DUZ_Manager::RefreshBanners(1, 1, true);
    EXPECT_EQ(forced, 1);
    EXPECT_EQ(s.manager->ImageRequests().size(), 2u);
    // The same message covers a slot that is merely absent: slot 3 is not on the blacklist here.
    EXPECT_TRUE(testing::HasLine(testing::PlatformScene::TakeLog(), "[info] Refresh failed, blacklisted? Slot 3"));

    // Other records: their position stays, the live one too, but the slot's images are still wanted.
    AdRecords custom{AdJsonFileData{{MakeSlot(1, ThreeGames()), MakeSlot(2, ThreeGames()),
                                     MakeSlot(3, ThreeGames())}}};
    s.manager->RefreshActiveAdSlots(0, &custom);
    EXPECT_EQ(custom[0].slotInts[2].lastSlotId, 0);
    EXPECT_EQ(s.Slot(1).lastSlotId, 1);
    // The slot numbers come from the records passed in, so slot 3 is requested although the live
    // records have only 1 and 2.
    EXPECT_EQ(s.manager->ImageRequests(), (std::vector<Request>{{0, 2}, {0, 1}, {0, 1}, {0, 2}, {0, 3}}));
    EXPECT_EQ(forced, 1) << "refreshing a whole file forces nothing";
}

TEST(DuzRotation, RefreshingEverySlotWalksEveryFileInOrder) {
    RotationScene s({MakeSlot(1, ThreeGames()), MakeSlot(2, ThreeGames()), MakeSlot(4, ThreeGames())});
    // A second feed file, which gets file index 1; its slot numbers start again at 1.
    s.manager->advertData.push_back(AdJsonFileData{{MakeSlot(1, ThreeGames())}});
    s.manager->RefreshActiveAdSlots();
    // Slot 4 is not reached: numbering stops at the first gap.
    EXPECT_EQ(s.manager->ImageRequests(), (std::vector<DUZ_Manager::ImageRequest>{{0, 1}, {0, 2}, {1, 1}}));
    EXPECT_EQ(s.Slot(4).lastSlotId, 0);
    // Position in slotInts is zero-based while slot numbers start at 1, so this is slot 1 of the
    // second file.
    EXPECT_EQ(s.manager->advertData[1].slotInts[0].lastSlotId, 1);
}

// Unlike a missing slot, a blacklisted one still raises the force event when asked. It does not
// end the walk over the file either: slot 2 after it advances and asks for its images.
TEST(DuzRotation, ABlacklistedSlotNeverAdvancesNorLoadsButItsViewsStillReselect) {
    RotationScene s({MakeSlot(1, ThreeGames()), MakeSlot(2, ThreeGames())});
    s.manager->blacklistedSlots = {1};
    int forced = 0;
    const auto subscription = DUZ_Manager::OnForceChangeWanted.SubscribeScoped([&] { ++forced; });
    DUZ_Manager::RefreshBanners(0, 1, true);
    s.manager->RefreshActiveAdSlots();
    EXPECT_EQ(s.Slot(1).lastSlotId, 0);
    EXPECT_EQ(s.Slot(2).lastSlotId, 1);
    EXPECT_EQ(s.manager->ImageRequests(), (std::vector<DUZ_Manager::ImageRequest>{{0, 2}}));
    EXPECT_EQ(forced, 1);
}

TEST(DuzRotation, TheViewsQueriesFollowTheCurrentSelection) {
    RotationScene s({MakeSlot(1, ThreeGames())});
    EXPECT_EQ(DUZ_Manager::GetAdPackageName(0, 1, 0), "com.zandel.b");
    // Position 0 puts b at offset 0, so offset 1 is c.
    EXPECT_EQ(DUZ_Manager::GetAdURL(0, 1, 1), "https://store.example/details?id=com.zandel.c");
    EXPECT_FALSE(DUZ_Manager::IsAdReady(0, 1, 0)) << "no image yet";
    // Index 1 is b, the advert offset 0 selects at this point. Readiness belongs to the advert and
    // not to the slot, so the refresh below makes the answer false again.
    s.Slot(1).advert[1].isTextureReady = true;
    EXPECT_TRUE(DUZ_Manager::IsAdReady(0, 1, 0));
    DUZ_Manager::RefreshBanners(0, 1, true);
    EXPECT_FALSE(DUZ_Manager::IsAdReady(0, 1, 0)) << "c is shown now";
    EXPECT_EQ(DUZ_Manager::GetAdPackageName(0, 1, 0), "com.zandel.c");
    EXPECT_EQ(DUZ_Manager::GetAdPackageName(0, 9, 0), "");
    EXPECT_EQ(DUZ_Manager::GetShownAd(0, 9, 0), nullptr);
}

TEST(DuzRotation, WithoutAManagerTheStaticCallsDoNothing) {
    { RotationScene s({MakeSlot(1, ThreeGames())}); }
    // The scene above has been destroyed together with its manager. Everything below relies on the
    // instance being gone, hence the assert.
    ASSERT_EQ(DUZ_Manager::Instance.Get(), nullptr);
    int forced = 0;
    // The event is static, so it can be subscribed to without a manager; the refresh must still
    // not raise it.
    const auto subscription = DUZ_Manager::OnForceChangeWanted.SubscribeScoped([&] { ++forced; });
    DUZ_Manager::RefreshBanners(0, 1, true);
    EXPECT_EQ(forced, 0);
    EXPECT_FALSE(DUZ_Manager::IsAdReady(0, 1, 0));
    EXPECT_EQ(DUZ_Manager::GetAdURL(0, 1, 0), "");
    EXPECT_EQ(DUZ_Manager::GetAdPackageName(0, 1, 0), "");
}

// A feed whose entries promote com.zandel.<slot id>, all at updatetime.
std::string FeedOf(const std::vector<std::string>& slotIds, int updatetime) {
    std::string feed = R"({"slots":[)";
    for (const std::string& id : slotIds) {
        // The comma depends on the last character: "[" only before the first entry, "}" after it.
        // Each id ends up in the advert URL, so "1a" promotes com.zandel.1a and no two different
        // ids count as duplicates of one game.
        feed += (feed.back() == '[' ? "" : ",") + (R"({"slotid":")" + id + R"(","updatetime":)") +
                std::to_string(updatetime) + R"(,"active":true,"adurl":"https://s.example/d?id=com.zandel.)" + id +
                R"(","imgurl":"https://c.example/uploads/adverts/)" + id + R"(.png"})";
    }
    return feed + "]}";
}

TEST(DuzRotation, TheFeedRefreshesEveryMergedSlot) {
    testing::DuzScene s({.responses = {{testing::kFeed0, testing::Body(FeedOf({"1a", "1b", "2a"}, 1))}}});
    s.RunFeed();
    ASSERT_EQ(s.manager->FeedState(), "done");
    EXPECT_EQ(s.manager->ImageRequests(), (std::vector<DUZ_Manager::ImageRequest>{{0, 1}, {0, 2}}));
    // Two adverts start at 0 and one refresh moves slot 1 to b; slot 2 has only a.
    EXPECT_EQ(s.manager->GetAdSlotData(0, 1)->lastSlotId, 1);
    // The position is now b, the last of two adverts, so the walk wraps and offset 0 shows a.
    EXPECT_EQ(Shown(s.manager->GetSlotChar(0, 1, 0)), "a");
    EXPECT_EQ(Shown(s.manager->GetSlotChar(0, 2, 0)), "a");
}

TEST(DuzRotation, TheRotationContinuesAcrossARestart) {
    // The cache's slot 1 stood at c; the start-up refresh moves it to d, an unchanged feed keeps d and
    // a newer one refreshes the file again.
    AdSlotData cachedSlot = MakeSlot(1, ThreeGames(), 2);
    // Only the slot number and position 2 are kept from the helper. The adverts are rebuilt so
    // that their packages match those the feed will name.
    cachedSlot.advert.clear();
    for (const char* id : {"1a", "1b", "1c", "1d", "1e"}) {
        AdData advert(static_cast<char16_t>(id[1]));
        advert.packageName = std::string("com.zandel.") + id;
        advert.isActive = true;
        // Matches the feed's updatetime in the first pass, which makes that feed unchanged; the
        // second pass sends 2 and counts as newer.
        advert.newUpdateTime = 1;
        cachedSlot.advert.push_back(advert);
    }
    CacheCodecError error;
    const std::string cacheText = *EncodeDUZData(AdRecords{AdJsonFileData{{cachedSlot}}}, error);
    // From position 2 the start-up refresh gives 3, and only the newer feed adds another step to
    // 4. Five adverts leave room for both steps without a wrap.
    for (const auto& [updatetime, position] : {std::pair{1, 3}, std::pair{2, 4}}) {
        // Both passes start a new scene from the same cache text, so the second does not inherit
        // the position the first one reached.
        testing::DuzScene s(
            {.seed = [&](engine::Preferences& p) { p.SetString(DUZ_Manager::kCacheKey, cacheText); },
             .responses = {{testing::kFeed0, testing::Body(FeedOf({"1a", "1b", "1c", "1d", "1e"}, updatetime))}}});
        // The position has to be read before the feed is run to its end, because a newer feed
        // moves it on again.
        s.Frames(1);
        ASSERT_NE(s.manager->GetAdSlotData(0, 1), nullptr);
        EXPECT_EQ(s.manager->GetAdSlotData(0, 1)->lastSlotId, 3) << "refreshed from the cache at start";
        s.RunFeed();
        ASSERT_EQ(s.manager->FeedState(), "done");
        EXPECT_EQ(s.manager->GetAdSlotData(0, 1)->lastSlotId, position) << "updatetime " << updatetime;
    }
}

}  // namespace
}  // namespace game
