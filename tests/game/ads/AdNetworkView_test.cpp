// What the network shows, drawn: a banner where the network places it, converted from dp by the screen
// density; an interstitial's close button that comes after 2 s and closes it; a rewarded advert's
// countdown; the test suite's adapters.
#include "AdsFixture.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace game {
namespace {

using sdk::ads::AdFormat;
using testing::AdsScene;

// The object at this path exists only while a full-screen advert is drawn, so a null lookup is how
// the tests below tell that the view has taken the advert down.
constexpr const char* kCard = "AdManager/Network View/Full Screen/Advert/Card";

// A path under the card, built in place: g++ 12 at -O2 reports a false -Warray-bounds on
// std::string(kCard) + "/...".
std::string InCard(std::string_view child) {
    std::string path = kCard;
    path += '/';
    path += child;
    return path;
}

// Null when nothing is at the path. Inactive objects are found too, which lets the tests look up a
// button or label before it is shown.
engine::GameObject* Find(AdsScene& s, const std::string& path) {
    return s.scene.FindByPath(path);
}

TEST(AdNetworkView, ABannerIsDrawnWhereTheNetworkPutsItAtTheScreensDensity) {
    AdsScene s({.view = true});
    ASSERT_TRUE(s.StartInitialised());
    // The scripted load waits for an outcome, so it can be asked for before the fill is queued.
    s.manager->LoadBannerAd(sdk::ads::AdSize::Banner(), sdk::ads::BannerAnchor::Bottom, true, 0);
    s.Outcomes(AdFormat::Banner, {"fill"});
    s.Frames(5);
    const auto screen = s.network->OnScreen();
    ASSERT_EQ(screen.banners.size(), 1u);
    const sdk::ads::PixelRect& expected = screen.banners[0].rect;
    // The fixture configures the network with 480 dpi, at which 320 dp would be 960 pixels; 320
    // shows that the 160 dpi screen set for the view is the one in use.
    EXPECT_EQ(expected.width, 320.0f);  // 320 dp at 160 dpi
    const engine::GameObject* layer = Find(s, "AdManager/Network View/Banners");
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->transform().childCount(), 1u);
    const engine::Rect drawn =
        layer->transform().children()[0]->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_NEAR(drawn.x, expected.x, 0.5f);
    EXPECT_NEAR(drawn.y, expected.y, 0.5f);
    EXPECT_NEAR(drawn.width, expected.width, 0.5f);
    EXPECT_NEAR(drawn.height, expected.height, 0.5f);
    // Only the banner's child object goes; the layer stays, so its pointer is still good for the
    // count below.
    s.manager->HideBannerAd(false);
    s.Frames(3);
    EXPECT_EQ(layer->transform().childCount(), 0u);
}

TEST(AdNetworkView, TheInterstitialsCloseButtonComesAfterTwoSecondsAndClosesIt) {
    // With the wait screen off, the advert is up within the three frames run after the show call.
    AdsScene s({.configure = [](testing::M& m) { m.useInterstitialWaitScreen = false; }, .view = true});
    ASSERT_TRUE(s.StartInitialised());
    // Both interstitial slots have a load waiting since start-up; the single fill goes to slot 0,
    // the one shown below.
    s.Outcomes(AdFormat::Interstitial, {"fill"});
    s.Frames(2);
    s.manager->ShowInterstitialAd(false, 0);
    s.Frames(3);
    engine::GameObject* close = Find(s, InCard("Close"));
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->activeSelf());
    // Three frames are about 0.05 s, so some 1.95 s remain and the hint rounds up to 2.
    EXPECT_EQ(Find(s, InCard("Close Hint"))->GetComponent<engine::Text>()->text(),
              "Close in 2");
    // 120 frames on top of the three already run, which puts the advert just past the 2 s mark.
    s.Seconds(2.0);
    EXPECT_TRUE(close->activeSelf());
    close->GetComponent<engine::Button>()->onClick.Raise();
    s.Frames(3);
    // The close has to reach all three: the network's state, the drawn card and the manager's
    // flag. The card is gone by now, so the close pointer must not be used again.
    EXPECT_FALSE(s.network->OnScreen().fullScreen);
    EXPECT_EQ(Find(s, kCard), nullptr);
    EXPECT_FALSE(s.manager->intIsVisible[0]);
}

TEST(AdNetworkView, ARewardedAdvertCountsDownToItsRewardAndTheTestSuiteListsTheAdapters) {
    AdsScene s({.network = [](sdk::ads::AdNetworkConfig& c) { c.defaultBehaviour.durationSeconds = 5.0; },
                .view = true});
    ASSERT_TRUE(s.StartInitialised());
    s.Outcomes(AdFormat::Rewarded, {"fill"});
    s.Frames(2);
    s.manager->ShowRewardAd(0);
    s.Frames(3);
    // The advert promises no particular reward: what it buys is the game's to say.
    const engine::GameObject* label = Find(s, InCard("Reward/Label"));
    const engine::GameObject* earned = Find(s, InCard("Reward/Earned"));
    EXPECT_EQ(label->GetComponent<engine::Text>()->text(), "Watch 5 s more for your reward");
    EXPECT_FALSE(earned->activeSelf());
    // 330 frames after the first three give about 5.55 s, past the 5 s duration set above.
    s.Seconds(5.5);
    EXPECT_FALSE(label->activeSelf());
    EXPECT_TRUE(earned->activeSelf());
    EXPECT_EQ(earned->GetComponent<engine::Text>()->PlainText(), "\u2605 Reward earned");
    EXPECT_EQ(Find(s, InCard("Rewarded Caption"))->GetComponent<engine::Text>()->text(),
              "Rewarded advert \u2022 rew-0");
    // Closed through the network instead of the button, so the view has to notice the change by
    // itself.
    ASSERT_TRUE(s.network->CloseFullScreen());
    s.Frames(3);
    EXPECT_EQ(Find(s, kCard), nullptr);

    s.manager->ShowMediationTestSuite();
    s.Frames(2);
    const std::string card = "AdManager/Network View/Test Suite/Panel/Card/";
    const auto screenRect = [&](const std::string& path) {
        return Find(s, path)->GetComponent<engine::RectTransform>()->ScreenRect();
    };
    // The rows stack down the card in the network's order, clear of each other, the subtitle and Close.
    float above = screenRect(card + "Subtitle").yMax();
    for (const char* adapter : {"Lumora", "Parrowind", "Quillfeed", "Tessmark"}) {
        const std::string row = card + "Adapters/" + adapter;
        const engine::GameObject* ready = Find(s, row + "/Ready");
        ASSERT_NE(ready, nullptr) << adapter;
        // The fixture sets every adapter's ready delay to 0, so no row may still show Not Ready.
        EXPECT_TRUE(ready->activeSelf()) << adapter;
        EXPECT_FALSE(Find(s, row + "/Not Ready")->activeSelf()) << adapter;
        const engine::Rect rect = screenRect(row);
        EXPECT_GT(rect.height, 0.0f) << adapter;
        // Screen y grows downwards here: each row must start at or below the previous one's lower
        // edge, and touching edges pass.
        EXPECT_GE(rect.yMin(), above) << adapter;
        above = rect.yMax();
    }
    EXPECT_LE(above, screenRect(card + "Close").yMin());
    Find(s, card + "Close")->GetComponent<engine::Button>()->onClick.Raise();
    s.Frames(3);
    EXPECT_FALSE(s.network->OnScreen().testSuiteOpen);
    EXPECT_EQ(Find(s, "AdManager/Network View/Test Suite/Panel"), nullptr);
}

}  // namespace
}  // namespace game
