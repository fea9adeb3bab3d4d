/*
 * Keeps the drawn adverts equal to the ad network's own account of the screen. Each late update
 * takes one snapshot and hands it to three mirror steps, for banners, the full-screen advert and
 * the test suite. Each step compares the snapshot with what it built earlier, then drops, builds
 * or updates objects to match. The items held between frames are only a record of what was drawn;
 * the network decides what is shown.
 */
#include "game/ads/AdNetworkView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UiKit.h"
#include "sdk/ads/AdNetwork.h"

#include <algorithm>

namespace game {
namespace {

// Works on a handle whose object is already gone: nothing is destroyed and the handle is just
// cleared.
void Drop(engine::Weak<engine::GameObject>& object) {
    if (engine::GameObject* o = object.Get()) o->scene().Destroy(*o);
    object.Reset();
}

// The network's pixel rectangle (top-left origin, y down) as the bottom-left corner and size of a
// rectangle in canvas units (bottom-left origin, y up).
std::pair<glm::vec2, glm::vec2> CanvasRectOf(const sdk::ads::PixelRect& rect, const engine::Canvas& canvas) {
    const float scale = canvas.scaleFactor();
    // With y pointing down, the bottom edge is y plus height. At scale 2, a banner of 640 by 100
    // pixels becomes 320 by 50 canvas units.
    const glm::vec2 bottomLeft = canvas.ScreenToCanvas({rect.x, rect.y + rect.height});
    return {bottomLeft, glm::vec2(rect.width, rect.height) / scale};
}

}  // namespace

void AdNetworkView::Awake() {
    uikit::Fill(gameObject());
    for (auto [layer, name] :
         {std::pair{&_bannerLayer, "Banners"}, std::pair{&_fullScreenLayer, "Full Screen"},
          std::pair{&_testSuiteLayer, "Test Suite"}}) {
        *layer = &uikit::AddChild(gameObject(), name);
        uikit::Fill(**layer);
    }
}

// Without a network or a canvas nothing is touched, so what was drawn last stays up.
void AdNetworkView::LateUpdate() {
    auto* network = scene().services().Get<sdk::ads::AdNetwork>();
    const auto* rect = gameObject().GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!network || !canvas) return;
    const sdk::ads::ScreenState screen = network->OnScreen();
    MirrorBanners(screen, *canvas);
    MirrorFullScreen(screen, *network);
    MirrorTestSuite(screen, *network);
}

void AdNetworkView::MirrorBanners(const sdk::ads::ScreenState& screen, const engine::Canvas& canvas) {
    // Banners gone from the screen (or whose object went) go.
    std::erase_if(_banners, [&](BannerItem& item) {
        const bool shown = std::any_of(screen.banners.begin(), screen.banners.end(),
                                       [&](const auto& b) { return b.advertId == item.advertId; });
        // A banner still on screen whose object was destroyed elsewhere is forgotten here, and the
        // loop below builds it again in the same call.
        if (shown && item.object) return false;
        Drop(item.object);
        return true;
    });
    for (const sdk::ads::BannerOnScreen& banner : screen.banners) {
        auto it = std::find_if(_banners.begin(), _banners.end(),
                               [&](const BannerItem& item) { return item.advertId == banner.advertId; });
        const auto [corner, size] = CanvasRectOf(banner.rect, canvas);
        // A new size is a new layout; a move only moves it.
        if (it != _banners.end() &&
            (it->rect.width != banner.rect.width || it->rect.height != banner.rect.height)) {
            Drop(it->object);
            _banners.erase(it);
            // The erase invalidated the iterator; setting it to the end sends the banner into the
            // build branch below. Going from 320 by 50 to 320 by 100 rebuilds it, while a change
            // of y alone does not.
            it = _banners.end();
        }
        if (it == _banners.end()) {
            _banners.push_back(BannerItem{banner.advertId, &BuildBanner(banner, size), banner.rect});
            it = std::prev(_banners.end());
        }
        it->rect = banner.rect;
        // Runs every frame even for an unmoved banner, so a change in the canvas scale reaches it
        // although its pixel rectangle is the same.
        uikit::Place(*it->object.Get(), {0.0f, 0.0f}, {0.0f, 0.0f}, corner, size);
    }
}

void AdNetworkView::MirrorFullScreen(const sdk::ads::ScreenState& screen, sdk::ads::AdNetwork& network) {
    // The old card goes when no advert is up, when its object is gone, or when another advert has
    // taken its place. Clearing the whole item makes the build test below true for the newcomer.
    if (!screen.fullScreen || !_fullScreen.object || _fullScreen.advertId != screen.fullScreen->advertId) {
        Drop(_fullScreen.object);
        _fullScreen = {};
    }
    if (!screen.fullScreen) return;
    if (!_fullScreen.object) _fullScreen = BuildFullScreen(*screen.fullScreen, network);
    UpdateFullScreen(_fullScreen, *screen.fullScreen);
}

void AdNetworkView::MirrorTestSuite(const sdk::ads::ScreenState& screen, sdk::ads::AdNetwork& network) {
    if (!screen.testSuiteOpen) {
        Drop(_testSuite.object);
        _testSuite = {};
        return;
    }
    if (!_testSuite.object) _testSuite = BuildTestSuite(network);
    for (sdk::ads::AdapterId id : sdk::ads::kAdapterIds) {
        engine::Text* state = _testSuite.states[static_cast<std::size_t>(id)].Get();
        if (!state) continue;
        // Read again each frame, so an adapter that becomes ready while the suite is open changes
        // its row. Any state but Ready counts as not ready.
        const bool ready = network.adapter(id).state() == sdk::ads::AdapterState::Ready;
        state->SetText(ready ? "\u2713 Ready" : "Not ready");
        state->SetColor(ready ? uikit::kSuccess : uikit::kDanger);
    }
}

CD_REGISTER_COMPONENT(AdNetworkView);

}  // namespace game
