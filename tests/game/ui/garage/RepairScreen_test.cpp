// The repair screen: its own square banner (the geometry from the screen's size and density, only on
// Android, gone with the screen and out of the message box's way), and its buttons, which act only while
// the screen is open.

#include "sdk/ads/BannerView.h"
#include "sdk/ads/HostView.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

sdk::ads::AdNetwork& Network(GameScene& game) {
    return *game.scene.services().Get<sdk::ads::AdNetwork>();
}

// A level is being played and the car has just been wrecked.
void Wreck(GameScene& game) {
    game.Play(1);
    game.ui->OpenScreenNamed("hpRestoreScreen");
}

RestoreScreenHandler& Repair(GameScene& game) {
    return *game.ui->hpRestoreScreen.Get();
}

// The network's record of the screen's banner view; null once the view is gone.
std::optional<sdk::ads::AdvertSummary> Summary(GameScene& game, std::uint64_t advertId) {
    for (const auto& advert : Network(game).Adverts()) {
        if (advert.advertId == advertId) return advert;
    }
    return std::nullopt;
}

struct LayoutCase {
    int width, height;
    float dpi;
    RepairBannerLayout expected;
};

TEST(RepairBannerTest, TheSquareIsHalfTheHeightAtThreeQuartersOfTheWidthInWholeDp) {
    const LayoutCase cases[] = {
        {1920, 1080, 420.0f, {206, 446, 81}},
        {2340, 1080, 400.0f, {216, 594, 85}},
        // 270.5 dp and 584.75 dp: a value exactly halfway goes to the even whole number.
        {1920, 1082, 320.0f, {270, 585, 106}},
        // No density reported: the baseline 160 dpi, a dp is a pixel.
        {1920, 1080, 0.0f, {540, 1170, 212}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.dpi));
        EXPECT_EQ(RestoreScreenHandler::BannerLayout(c.width, c.height, c.dpi), c.expected);
    }
}

// Through the scene: the view is made for the network's screen with the Android banner unit, and once
// it has a creative it stands where the layout says.
TEST(RepairBannerTest, OnAndroidTheScreenShowsItsOwnSquareWhereTheLayoutPutsIt) {
    const LayoutCase cases[] = {
        {1920, 1080, 420.0f, {206, 446, 81}},
        {2340, 1080, 400.0f, {216, 594, 85}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        GameScene game({.ads = true});
        game.ads->platformAdData.AndroidAdData.bannerId = {"square-0"};
        game.scene.GetSystem<engine::Input>()->SetScreen(c.width, c.height, c.dpi);
        game.Frames(1);
        game.Outcomes(sdk::ads::AdFormat::Banner, {"fill"});
        Wreck(game);
        const sdk::ads::BannerView* view = Repair(game).bannerView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->adUnitId(), "square-0");
        EXPECT_EQ(view->size(), sdk::ads::AdSize(c.expected.sizeDp, c.expected.sizeDp));
        game.Seconds(1.0);
        const sdk::ads::ScreenState screen = Network(game).OnScreen();
        ASSERT_EQ(screen.banners.size(), 1u);
        EXPECT_EQ(screen.banners[0].advertId, view->id());
        EXPECT_EQ(screen.banners[0].placement,
                  sdk::ads::BannerPlacement(sdk::ads::BannerOffset{c.expected.leftDp, c.expected.topDp}));
    }
}

TEST(RepairBannerTest, OnlyAndroidGetsTheSquareAndThePopupHooksMoveItOnlyThere) {
    const std::pair<const char*, bool> cases[] = {{"android", true}, {"ios", false}, {"other", false}};
    for (const auto& [os, hasBanner] : cases) {
        SCOPED_TRACE(os);
        GameScene game({.settings = {std::string("platform.os=") + os}});
        Wreck(game);
        const sdk::ads::BannerView* view = Repair(game).bannerView();
        ASSERT_EQ(view != nullptr, hasBanner);
        // Too little cash: the message box covers the screen, and the native banner must not cover it.
        game.Click("Repair/Card/Quick Repair");
        ASSERT_TRUE(game.box->gameObject().activeSelf());
        EXPECT_EQ(game.Current(), "hpRestoreScreen");
        if (view) {
            EXPECT_TRUE(Summary(game, view->id())->hidden);
        }
        game.box->ClosePopupMessage();
        if (view) {
            EXPECT_FALSE(Summary(game, view->id())->hidden);
        }
        EXPECT_EQ(Repair(game).bannerView(), view) << "the hooks hide and show the same view";
    }
}

TEST(RepairScreenTest, ASuccessfulQuickRepairDestroysTheBannerAndReturnsToTheRoad) {
    GameScene game;
    Wreck(game);
    ASSERT_TRUE(game.session->IsPaused);
    const sdk::ads::BannerView* view = Repair(game).bannerView();
    ASSERT_NE(view, nullptr);
    const std::uint64_t id = view->id();
    game.progress().totalCash = 800;

    game.Click("Repair/Card/Quick Repair");
    EXPECT_EQ(game.Current(), "inGameScreen");
    EXPECT_FALSE(game.session->IsPaused);
    EXPECT_EQ(game.progress().totalCash, 300);
    EXPECT_EQ(Repair(game).bannerView(), nullptr);
    EXPECT_FALSE(Summary(game, id).has_value()) << "the network no longer holds the view";
    EXPECT_TRUE(Repair(game).canClickButtons()) << "the button's call ends by unlocking the buttons";
}

// Closed by another way (the level restarted from elsewhere), the screen's buttons do nothing until it
// opens again; reopened, it starts with fresh buttons and a fresh banner.
TEST(RepairScreenTest, TheButtonsActOnlyWhileTheScreenIsOpen) {
    GameScene game;
    Wreck(game);
    EXPECT_TRUE(Repair(game).canClickButtons());
    game.ui->OpenScreenNamed("inGameScreen");
    EXPECT_FALSE(Repair(game).canClickButtons());
    EXPECT_EQ(Repair(game).bannerView(), nullptr);

    game.progress().totalCash = 800;
    Repair(game).QuickRepair();
    EXPECT_EQ(game.progress().totalCash, 800) << "a repair from a closed screen must not be paid";
    EXPECT_FALSE(game.box->gameObject().activeSelf());

    game.ui->OpenScreenNamed("hpRestoreScreen");
    EXPECT_TRUE(Repair(game).canClickButtons());
    EXPECT_NE(Repair(game).bannerView(), nullptr);
}

}  // namespace
}  // namespace game::testing
