/*
 * Runs the repair screen: opening pauses the game, loads the square banner on Android and plays
 * the breakdown sound, while closing removes the banner and stops the sound. The view is held in
 * _bannerView, which LoadOwnBanner fills and DestroyOwnBanner empties; closing and destruction
 * both go through the latter. A message box hides the banner and its close brings it back. The
 * three buttons share one lock through Click.
 */
#include "game/ui/RestoreScreenHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Settings.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Text.h"
#include "game/ads/AdMob_Manager.h"
#include "game/ads/AdNetworkSetup.h"
#include "game/gameplay/HPManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/ui/ScreenCalls.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/AdRequest.h"
#include "sdk/ads/BannerView.h"

#include <cmath>
#include <stdexcept>

namespace game {

// A dp is 1/160 inch, so 540 pixels at 320 dpi become 270 dp. A density of zero or less is
// replaced by the fallback, which also keeps the division defined.
int RestoreScreenHandler::PxToDp(double pixels, float dpi) {
    const double density = dpi > 0.0f ? dpi : kFallbackDpi;
    // nearbyint under the default rounding mode: a value exactly halfway goes to the even integer.
    return static_cast<int>(std::nearbyint(pixels * 160.0 / density));
}

// Worked out in pixels and converted last. For 1920 x 1080 at 320 dpi the side is 540 px (270 dp),
// the left edge 1440 - 270 = 1170 px (585 dp), and the top 100 + (864 - 100 - 540) / 2 = 212 px
// (106 dp).
RepairBannerLayout RestoreScreenHandler::BannerLayout(int widthPx, int heightPx, float dpi) {
    const int side = heightPx / 2;
    const double w = widthPx;
    const double h = heightPx;
    return {PxToDp(side, dpi), PxToDp(0.75 * w - 0.5 * side, dpi),
            PxToDp(100.0 + (0.8 * h - 100.0 - side) * 0.5, dpi)};
}

// With no settings service the platform counts as Android.
bool RestoreScreenHandler::OnAndroid(engine::Scene& scene) {
    const engine::Settings* settings = scene.services().Get<engine::Settings>();
    return !settings || RuntimePlatformFromSettings(*settings) == RuntimePlatform::Android;
}

void RestoreScreenHandler::OpenSetup() {
    ui::SetPause(true);
    // The ui:: prefix matters: inside this class a plain HideBanner is the member that acts on
    // _bannerView.
    ui::HideBanner();
    if (OnAndroid(scene())) LoadOwnBanner();
    ui::PlayAlone(SoundManager::Sound::CarBroken, 0.75f, false);
    _canClickButtons = true;
}

void RestoreScreenHandler::CloseSetup() {
    _canClickButtons = false;
    DestroyOwnBanner();
    ui::StopSound();
    ui::HideBanner();
}

// Covers a screen destroyed while still open; after CloseSetup the view is already gone and this
// does nothing.
void RestoreScreenHandler::OnDestroy() {
    DestroyOwnBanner();
}

// The unit is the Android record's first banner id whatever the platform: the square exists only there.
void RestoreScreenHandler::LoadOwnBanner() {
    sdk::ads::AdNetwork* network = scene().services().Get<sdk::ads::AdNetwork>();
    const AdMob_Manager* ads = AdMob_Manager::instance.Get();
    if (!network || !ads) return;
    const auto& units = ads->platformAdData.AndroidAdData.bannerId;
    if (units.empty()) {
        engine::Log::Error("RestoreScreenHandler: platformAdData.AndroidAdData.bannerId is empty; the repair "
                           "screen shows no banner");
        return;
    }
    // The screen the network lays banners out on, so the dp here are the ones it places by.
    const sdk::ads::ScreenMetrics screen = network->screen();
    const RepairBannerLayout layout = BannerLayout(screen.widthPx, screen.heightPx, screen.dpi);
    // If the screen is opened again without a close, the earlier view gets its Destroy call before
    // the pointer is overwritten.
    DestroyOwnBanner();
    try {
        _bannerView = std::make_shared<sdk::ads::BannerView>(
            *network, units.front(), sdk::ads::AdSize(layout.sizeDp, layout.sizeDp), layout.leftDp, layout.topDp);
        _bannerView->Load(sdk::ads::AdRequest::Builder().Build());
    } catch (const std::exception& e) {
        // A failure in making or loading the view is only logged, and the half-made view is
        // dropped, so the screen still opens, without a banner.
        engine::Log::Error("RestoreScreenHandler: the banner could not be made: {}", e.what());
        _bannerView.reset();
    }
}

// Emptying the pointer makes a second call do nothing and turns ShowBanner and HideBanner into
// no-ops.
void RestoreScreenHandler::DestroyOwnBanner() {
    if (!_bannerView) return;
    _bannerView->Destroy();
    _bannerView.reset();
}

void RestoreScreenHandler::ShowBanner() {
    if (_bannerView) _bannerView->Show();
}

void RestoreScreenHandler::HideBanner() {
    if (_bannerView) _bannerView->Hide();
}

void RestoreScreenHandler::OnPopupMessageShow() {
    if (OnAndroid(scene())) HideBanner();
}

void RestoreScreenHandler::OnPopupMessageClose() {
    if (OnAndroid(scene())) ShowBanner();
}

// The body is in this source file, so Click can be used only by the methods here.
template <class F>
void RestoreScreenHandler::Click(F&& call) {
    // A click that arrives while another button's call is still running is dropped, not queued.
    if (!_canClickButtons) return;
    _canClickButtons = false;
    call();
    _canClickButtons = true;
}

void RestoreScreenHandler::QuickRepair() {
    Click([] {
        if (HPManager* hp = HPManager::Instance.Get()) hp->QuickRepair();
    });
}

void RestoreScreenHandler::Retry() {
    Click([] {
        if (LevelManager* levels = LevelManager::Instance.Get()) levels->RestartLevel(true);
    });
}

void RestoreScreenHandler::SkipLevel() {
    Click([] {
        if (LevelManager* levels = LevelManager::Instance.Get()) levels->SkipLevel();
    });
}

CD_REGISTER_COMPONENT(RestoreScreenHandler, UIScreenHandler);

void RestoreScreenHandler::Describe(engine::ComponentType<RestoreScreenHandler>& type) {
    // Tells whether a view exists, not whether it is visible: it stays true after HideBanner.
    type.ReadOnly("bannerView", [](const RestoreScreenHandler& s) { return s._bannerView != nullptr; })
        .Operation("QuickRepair", &RestoreScreenHandler::QuickRepair)
        .Operation("Retry", &RestoreScreenHandler::Retry)
        .Operation("SkipLevel", &RestoreScreenHandler::SkipLevel)
        .Operation("ShowBanner", &RestoreScreenHandler::ShowBanner)
        .Operation("HideBanner", &RestoreScreenHandler::HideBanner);
}

}  // namespace game
