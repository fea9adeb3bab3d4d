#pragma once
// The banner calls the ad manager was asked for since the last look, in order, as its debug lines name
// them ("HideBannerAd(False)", "LoadBannerAd(SMART_BANNER, top, True, 0)"); the scene's debug lines must
// be on (GameSceneOptions{.ads = true}).

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace game::testing {

inline std::vector<std::string> TakeBannerCalls() {
    const std::string prefix = "AdMob Debug - ";
    std::vector<std::string> out;
    for (const auto& line : engine::Log::Memory().Take()) {
        if (line.text.rfind(prefix, 0) != 0) continue;
        const std::string call = line.text.substr(prefix.size());
        if (call.rfind("HideBannerAd(", 0) == 0 || call.rfind("LoadBannerAd(", 0) == 0) out.push_back(call);
    }
    return out;
}

}  // namespace game::testing
