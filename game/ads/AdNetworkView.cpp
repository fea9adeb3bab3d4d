#include "game/ads/AdNetworkView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdNetwork.h"

#include <algorithm>

namespace game {
namespace {

void Drop(engine::Weak<engine::GameObject>& object) {
    if (engine::GameObject* o = object.Get()) o->scene().Destroy(*o);
    object.Reset();
}

// The network's pixel rectangle (top-left origin, y down) as the bottom-left corner and size of a
// rectangle in canvas units (bottom-left origin, y up).
std::pair<glm::vec2, glm::vec2> CanvasRectOf(const sdk::ads::PixelRect& rect, const engine::Canvas& canvas) {
    const float scale = canvas.scaleFactor();
    const glm::vec2 bottomLeft = canvas.ScreenToCanvas({rect.x, rect.y + rect.height});
    return {bottomLeft, glm::vec2(rect.width, rect.height) / scale};
}

void FillParent(engine::GameObject& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    (rect ? *rect : object.AddComponent<engine::RectTransform>()).FillParent();
}

}  // namespace

void AdNetworkView::Awake() {
    FillParent(gameObject());
    for (auto [layer, name] :
         {std::pair{&_bannerLayer, "Banners"}, std::pair{&_fullScreenLayer, "Full Screen"},
          std::pair{&_testSuiteLayer, "Test Suite"}}) {
        *layer = &scene().CreateObject(name, &gameObject());
        FillParent(**layer);
    }
}

void AdNetworkView::CloseFullScreen() {
    if (auto* network = scene().services().Get<sdk::ads::AdNetwork>()) network->CloseFullScreen();
}

void AdNetworkView::CloseTestSuite() {
    if (auto* network = scene().services().Get<sdk::ads::AdNetwork>()) network->CloseTestSuite();
}

void AdNetworkView::TapAdvert() {
    engine::Log::Info("advert tapped");
}

void AdNetworkView::LateUpdate() {
    auto* network = scene().services().Get<sdk::ads::AdNetwork>();
    const auto* rect = gameObject().GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = rect ? rect->canvas() : nullptr;
    if (!network || !canvas) return;
    const sdk::ads::ScreenState screen = network->OnScreen();
    MirrorBanners(screen, *canvas);
    MirrorFullScreen(screen);
    MirrorTestSuite(screen, *network);
}

void AdNetworkView::MirrorBanners(const sdk::ads::ScreenState& screen, const engine::Canvas& canvas) {
    // Banners gone from the screen (or whose object went) go.
    std::erase_if(_banners, [&](BannerItem& item) {
        const bool shown = std::any_of(screen.banners.begin(), screen.banners.end(),
                                       [&](const auto& b) { return b.advertId == item.advertId; });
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
            it = _banners.end();
        }
        if (it == _banners.end()) {
            engine::GameObject* built = BuildBanner(banner, size);
            if (!built) continue;
            _banners.push_back(BannerItem{banner.advertId, built, banner.rect});
            it = std::prev(_banners.end());
        }
        it->rect = banner.rect;
        if (auto* placed = it->object->GetComponent<engine::RectTransform>())
            placed->Place({0.0f, 0.0f}, {0.0f, 0.0f}, corner, size);
    }
}

void AdNetworkView::MirrorFullScreen(const sdk::ads::ScreenState& screen) {
    if (!screen.fullScreen || !_fullScreen.object || _fullScreen.advertId != screen.fullScreen->advertId) {
        Drop(_fullScreen.object);
        _fullScreen = {};
    }
    if (!screen.fullScreen) return;
    if (!_fullScreen.object) _fullScreen = BuildFullScreen(*screen.fullScreen);
    UpdateFullScreen(_fullScreen, *screen.fullScreen);
}

void AdNetworkView::MirrorTestSuite(const sdk::ads::ScreenState& screen, sdk::ads::AdNetwork& network) {
    if (!screen.testSuiteOpen) {
        Drop(_testSuite.object);
        _testSuite = {};
        return;
    }
    if (!_testSuite.object) _testSuite = BuildTestSuite();
    for (sdk::ads::AdapterId id : sdk::ads::kAdapterIds) {
        const AdapterItem& row = _testSuite.adapters[static_cast<std::size_t>(id)];
        const bool ready = network.adapter(id).state() == sdk::ads::AdapterState::Ready;
        if (engine::GameObject* shown = row.ready.Get(); shown && shown->activeSelf() != ready)
            shown->SetActive(ready);
        if (engine::GameObject* shown = row.notReady.Get(); shown && shown->activeSelf() == ready)
            shown->SetActive(!ready);
    }
}

CD_REGISTER_COMPONENT(AdNetworkView);

void AdNetworkView::Describe(engine::ComponentType<AdNetworkView>& type) {
    type.Operation("CloseFullScreen", &AdNetworkView::CloseFullScreen)
        .Operation("CloseTestSuite", &AdNetworkView::CloseTestSuite)
        .Operation("TapAdvert", &AdNetworkView::TapAdvert);
}

}  // namespace game
