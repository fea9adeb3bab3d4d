// Banner sizes in dp and pixels at a density, the network's size comparison, and where each anchor puts
// a banner on the screen.
#include "sdk/ads/AdSize.h"

#include "AdTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace sdk::ads {
namespace {

const ScreenMetrics kPortrait{1080, 1920, 480.0f};  // 360 x 640 dp, 3 px per dp
// The same screen turned on its side, 640 x 360 dp, so the height-dependent sizes come out
// differently.
const ScreenMetrics kLandscape{1920, 1080, 480.0f};

TEST(AdSize, PixelSizesFollowTheScreenDensity) {
    struct Case {
        const char* name;
        AdSize size;
        ScreenMetrics screen;
        PixelSize pixels;
    };
    // Pixels are dp times dpi / 160, so 480 dpi gives 3 and a 320 x 50 banner becomes 960 x 150.
    // The leaderboard is wider than the screen and is not cut down. Smart banners take their
    // height from the screen's: 32 dp at 360, 50 dp at 640 and 90 dp at 960.
    const Case cases[] = {
        {"standard", AdSize::Banner(), kPortrait, {960, 150}},
        {"standard at 160 dpi", AdSize::Banner(), ScreenMetrics{720, 1280, 160.0f}, {320, 50}},
        {"medium rectangle", AdSize::MediumRectangle(), kPortrait, {900, 750}},
        {"leaderboard", AdSize::Leaderboard(), kPortrait, {2184, 270}},
        {"any size", AdSize(100, 40), kPortrait, {300, 120}},
        {"full width", AdSize(AdSize::kFullWidth, 60), kPortrait, {1080, 180}},
        {"smart, 640 dp tall", AdSize::SmartBanner(), kPortrait, {1080, 150}},
        {"smart, 360 dp tall", AdSize::SmartBanner(), kLandscape, {1920, 96}},
        {"smart, 960 dp tall", AdSize::SmartBanner(), ScreenMetrics{1200, 1920, 320.0f}, {1200, 180}},
        {"adaptive portrait, full width",
         AdSize::AnchoredAdaptive(Orientation::Portrait, AdSize::kFullWidth, kPortrait),
         kPortrait,
         {1080, 162}},
        {"adaptive portrait, narrow: at least 50 dp",
         AdSize::AnchoredAdaptive(Orientation::Portrait, 200, kPortrait),
         kPortrait,
         {600, 150}},
        {"adaptive landscape: 15 % of the screen height",
         AdSize::AnchoredAdaptive(Orientation::Landscape, 640, kLandscape),
         kLandscape,
         {1920, 162}},
    };
    // The case's name is added to the failure text, because the sizes alone do not tell which row
    // failed.
    for (const Case& c : cases) {
        EXPECT_EQ(ToPixels(c.size, c.screen), c.pixels) << c.name;
    }
}

TEST(AdSize, EqualityIsTheNetworksSizeComparison) {
    EXPECT_EQ(AdSize::Banner(), AdSize(320, 50));
    EXPECT_EQ(AdSize::SmartBanner(), AdSize::SmartBanner());
    // The kind of size counts as well as the numbers: a smart banner differs from a full-width one
    // of 50 dp.
    EXPECT_NE(AdSize::SmartBanner(), AdSize(AdSize::kFullWidth, 50));
    EXPECT_NE(AdSize::Banner(), AdSize::Leaderboard());
    // This adaptive size also comes to 360 x 54 dp, yet it is not equal to the plain size with
    // those numbers. The orientation counts too, even for the same width and screen.
    EXPECT_NE(AdSize::AnchoredAdaptive(Orientation::Portrait, 360, kPortrait), AdSize(360, 54));
    EXPECT_NE(AdSize::AnchoredAdaptive(Orientation::Portrait, 360, kLandscape),
              AdSize::AnchoredAdaptive(Orientation::Landscape, 360, kLandscape));
    EXPECT_EQ(AdSize::SmartBanner().ToString(), "SMART_BANNER");
    EXPECT_EQ(AdSize(AdSize::kFullWidth, 50).ToString(), "FULL_WIDTHx50");
}

TEST(AdSize, BadSizesAndScreensAreRefused) {
    EXPECT_THROW(AdSize(0, 50), std::invalid_argument);
    // A negative width is refused although kFullWidth is accepted, so that constant is the way to
    // ask for the whole width.
    EXPECT_THROW(AdSize(-5, 50), std::invalid_argument);
    EXPECT_THROW(AdSize(320, 0), std::invalid_argument);
    EXPECT_THROW(AdSize::AnchoredAdaptive(Orientation::Portrait, 0, kPortrait), std::invalid_argument);
    // Screen metrics are a plain structure that can hold bad values, so the check is a separate
    // call. A density or a width of zero is refused.
    EXPECT_THROW(CheckScreen(ScreenMetrics{1080, 1920, 0.0f}), std::invalid_argument);
    EXPECT_THROW(CheckScreen(ScreenMetrics{0, 1920, 480.0f}), std::invalid_argument);
}

TEST(PlaceBanner, EachAnchorAndACustomOffset) {
    // On a screen of 1080 x 1920 this leaves 1080 - 960 = 120 px across and 1920 - 150 = 1770 px
    // down. Centring uses half of each, 60 and 885. The custom offset is in dp, so 10, 20 becomes
    // 30, 60.
    const PixelSize banner{960, 150};
    struct Case {
        BannerPlacement placement;
        PixelRect rect;
    };
    const Case cases[] = {
        {BannerAnchor::Top, {60, 0, 960, 150}},          {BannerAnchor::Bottom, {60, 1770, 960, 150}},
        {BannerAnchor::TopLeft, {0, 0, 960, 150}},       {BannerAnchor::TopRight, {120, 0, 960, 150}},
        {BannerAnchor::BottomLeft, {0, 1770, 960, 150}}, {BannerAnchor::BottomRight, {120, 1770, 960, 150}},
        {BannerAnchor::Center, {60, 885, 960, 150}},     {BannerOffset{10, 20}, {30, 60, 960, 150}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaceBanner(banner, c.placement, kPortrait), c.rect) << ToString(c.placement);
    }
    // Turning an anchor into text and back must give the same anchor, so the two tables of names
    // have to agree.
    for (BannerAnchor anchor : {BannerAnchor::Top, BannerAnchor::BottomRight, BannerAnchor::Center}) {
        EXPECT_EQ(ParseBannerAnchor(ToString(anchor)), anchor);
    }
    // An unknown name gives an empty result, not an exception, so callers must test it before use.
    EXPECT_FALSE(ParseBannerAnchor("middle").has_value());
}

TEST(BannerView, PixelSizeFollowsTheDensityTheHostSets) {
    AdNetwork network(test::Scripted());
    BannerView view(network, "banner-1", AdSize::Banner(), BannerAnchor::TopLeft);
    EXPECT_FLOAT_EQ(view.GetWidthInPixels(), 960.0f);
    EXPECT_FLOAT_EQ(view.GetHeightInPixels(), 150.0f);
    // The view exists already and must follow the new density when asked: 240 / 160 = 1.5, so 320
    // dp is now 480 px.
    network.SetScreen(ScreenMetrics{1080, 1920, 240.0f});
    EXPECT_FLOAT_EQ(view.GetWidthInPixels(), 480.0f);
    EXPECT_THROW(network.SetScreen(ScreenMetrics{1080, 1920, -1.0f}), std::invalid_argument);
    EXPECT_FLOAT_EQ(view.GetWidthInPixels(), 480.0f);  // the bad screen changed nothing
    // Full width is turned into dp on the current screen, 1080 / 1.5 = 720, and portrait follows
    // from the height being larger than the width.
    EXPECT_EQ(network.CurrentOrientationAnchoredAdaptiveBannerSize(AdSize::kFullWidth),
              AdSize::AnchoredAdaptive(Orientation::Portrait, 720, network.screen()));
}

}  // namespace
}  // namespace sdk::ads
