#pragma once
// Draws what the ad network says is on screen (sdk::ads::AdNetwork::OnScreen), as UI objects under its
// own object, every frame: each banner at its place and size (the network's pixels turned into canvas
// units), the full-screen advert as a card with its close button (an interstitial's after 2 s) and a
// rewarded advert's countdown, and the mediation test suite as a panel listing the adapters. The close
// buttons act for the player through the network. Goes on a child of the ad layer's canvas.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "sdk/ads/HostView.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class Canvas;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace sdk::ads {
class AdNetwork;
}

namespace game {

class AdNetworkView : public engine::Component {
  public:
    void Awake() override;
    // After the network's notifications of the frame were delivered (they come after Update).
    void LateUpdate() override;

  private:
    struct BannerItem {
        std::uint64_t advertId = 0;
        engine::Weak<engine::GameObject> object;
        sdk::ads::PixelRect rect;
    };
    // The parts of the full-screen card that change while it is up.
    struct FullScreenItem {
        std::uint64_t advertId = 0;
        engine::Weak<engine::GameObject> object;
        engine::Weak<engine::GameObject> closeButton;
        engine::Weak<engine::Text> closeHint;
        engine::Weak<engine::Text> rewardLabel;
        engine::Weak<engine::Image> rewardBar;
    };
    struct TestSuiteItem {
        engine::Weak<engine::GameObject> object;
        std::array<engine::Weak<engine::Text>, 4> states;
    };

    void MirrorBanners(const sdk::ads::ScreenState& screen, const engine::Canvas& canvas);
    void MirrorFullScreen(const sdk::ads::ScreenState& screen, sdk::ads::AdNetwork& network);
    void MirrorTestSuite(const sdk::ads::ScreenState& screen, sdk::ads::AdNetwork& network);

    // Builders (AdNetworkViewParts.cpp).
    engine::GameObject& BuildBanner(const sdk::ads::BannerOnScreen& banner, glm::vec2 size);
    FullScreenItem BuildFullScreen(const sdk::ads::FullScreenOnScreen& advert, sdk::ads::AdNetwork& network);
    TestSuiteItem BuildTestSuite(sdk::ads::AdNetwork& network);
    static void UpdateFullScreen(const FullScreenItem& item, const sdk::ads::FullScreenOnScreen& advert);

    // Drawn in this order, so a full-screen advert covers the banners whatever was built first.
    engine::GameObject* _bannerLayer = nullptr;
    engine::GameObject* _fullScreenLayer = nullptr;
    engine::GameObject* _testSuiteLayer = nullptr;
    std::vector<BannerItem> _banners;
    FullScreenItem _fullScreen;
    TestSuiteItem _testSuite;
};

}  // namespace game
