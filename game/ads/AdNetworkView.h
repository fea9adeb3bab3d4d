#pragma once
// Draws what the ad network says is on screen (sdk::ads::AdNetwork::OnScreen), every frame, from the
// templates Ads/AdBanner (each banner at its place and size, the network's pixels turned into canvas
// units), Ads/AdCard (the full-screen advert with its close button, an interstitial's after 2 s, and a
// rewarded advert's countdown) and Ads/AdTestSuite with an Ads/AdapterRow per adapter. The code fills in
// texts and placements only. The close buttons act for the player through the network. Goes on a child
// of the ad layer's canvas.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/scenedata/ComponentTypeFwd.h"
#include "sdk/ads/HostView.h"

#include <array>
#include <cstdint>
#include <string>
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

    // The adverts' buttons (bound in the templates).
    void CloseFullScreen();
    void CloseTestSuite();
    void TapAdvert();

    // The buttons of the drawn adverts call these by name (in the .cpp).
    static void Describe(engine::ComponentType<AdNetworkView>& type);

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
        std::string closeHintText;  // the template's, with "{seconds}"
        engine::Weak<engine::Text> rewardLabel;
        std::string rewardLabelText;  // the template's, with "{seconds}"
        engine::Weak<engine::GameObject> rewardEarned;
        engine::Weak<engine::Image> rewardBar;
    };
    struct AdapterItem {
        engine::Weak<engine::GameObject> ready;
        engine::Weak<engine::GameObject> notReady;
    };
    struct TestSuiteItem {
        engine::Weak<engine::GameObject> object;
        std::array<AdapterItem, 4> adapters;
    };

    void MirrorBanners(const sdk::ads::ScreenState& screen, const engine::Canvas& canvas);
    void MirrorFullScreen(const sdk::ads::ScreenState& screen);
    void MirrorTestSuite(const sdk::ads::ScreenState& screen, sdk::ads::AdNetwork& network);

    // Builders (AdNetworkViewParts.cpp).
    // Null (and the loader's errors in the log) when a template cannot be built.
    engine::GameObject* BuildBanner(const sdk::ads::BannerOnScreen& banner, glm::vec2 size);
    FullScreenItem BuildFullScreen(const sdk::ads::FullScreenOnScreen& advert);
    TestSuiteItem BuildTestSuite();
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
