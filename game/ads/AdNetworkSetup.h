#pragma once
// Joins the ad network stand-in to a scene: the network made from the settings "ads.*" (fill, errors,
// latency, seed, how long full-screen adverts run, initialisation, adapters) and "platform.os", and
// the system that keeps its screen equal to the game's, moves its clock with the frames and reports a
// full-screen advert over the game.

#include "engine/core/SceneSystem.h"
#include "game/ads/AdMobTypes.h"
#include "sdk/ads/AdNetworkConfig.h"

namespace engine {
class Scene;
class Settings;
}  // namespace engine

namespace game {

// "platform.os": android (the default, also for the desktop hosts), ios or other. Throws
// engine::SettingsError naming the key for another value.
RuntimePlatform RuntimePlatformFromSettings(const engine::Settings& settings);

// The network as the settings describe it: seeded random loads on a clock driven by the frames. Throws
// engine::SettingsError naming the key for a bad value.
sdk::ads::AdNetworkConfig AdNetworkConfigFromSettings(const engine::Settings& settings);

// What every ad unit does unless automation changed it (ads_outcome): kept beside the network.
struct AdNetworkDefaults {
    sdk::ads::AdUnitBehaviour behaviour;
};

// Puts sdk::ads::AdNetwork and AdNetworkDefaults in the scene's services and adds AdNetworkSystem. Throws
// engine::SettingsError for bad settings, before anything is added.
void RegisterAdSdk(engine::Scene& scene, const engine::Settings& settings);

class AdNetworkSystem final : public engine::SceneSystem {
  public:
    // The game's screen (engine::Input) as the network lays banners out on it.
    void OnFrameStart(engine::Scene& scene) override;
    // The network's notifications due by the frame's real time, delivered after Update.
    void OnAfterUpdate(engine::Scene& scene) override;
    // A full-screen advert, or the interstitial wait screen before it, is over the game: on the phone the
    // advert is an activity over the game's, whose loop stands still until it closes.
    bool CoversForeground(engine::Scene& scene) override;
};

}  // namespace game
