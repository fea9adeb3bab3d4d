#pragma once
// Declares the ad module's component classes to scene data: AdMob_Manager with its fields, state and
// operations, the ad layer's canvas, the interstitial wait screen and the view of what the network shows.

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterAdsTypes(engine::TypeRegistry& types);

}  // namespace game
