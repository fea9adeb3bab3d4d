#include "game/ads/DUZ_Automation.h"

#include "engine/automation/AutomationRegistry.h"
#include "game/ads/DUZ_Manager.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

using nlohmann::json;

json AdvertState(const AdData& advert) {
    return {{"slotChar", std::string(1, static_cast<char>(advert.slotChar))},
            {"fileName", advert.fileName},
            {"isTextureFileCached", advert.isTextureFileCached},
            {"isTextureReady", advert.isTextureReady},
            {"isInstalled", advert.isInstalled},
            {"isSelf", advert.isSelf},
            {"isActive", advert.isActive},
            {"isDownloading", advert.isDownloading},
            {"lastUpdated", advert.lastUpdated},
            {"newUpdateTime", advert.newUpdateTime},
            {"imgUrl", advert.imgUrl},
            {"adUrl", advert.adUrl},
            {"packageName", advert.packageName},
            {"adTextureId", advert.adTextureId}};
}

json PromoState() {
    const DUZ_Manager* manager = DUZ_Manager::Instance.Get();
    if (!manager) return json();
    json files = json::array();
    for (const AdJsonFileData& file : manager->advertData) {
        json slots = json::array();
        for (const AdSlotData& slot : file.slotInts) {
            json adverts = json::array();
            for (const AdData& advert : slot.advert) adverts.push_back(AdvertState(advert));
            slots.push_back({{"slotInt", slot.slotInt}, {"lastSlotId", slot.lastSlotId}, {"advert", adverts}});
        }
        files.push_back({{"slotInts", slots}});
    }
    return {{"bundleId", manager->bundleId},
            {"appVersion", manager->appVersion},
            {"jsonUrls", manager->jsonUrls},
            {"installedApps", manager->installedApps},
            {"advertData", files},
            {"framesUntilDUZSave", manager->framesUntilDUZSave},
            {"hasQuitForceSaveBeenCalled", manager->hasQuitForceSaveBeenCalled},
            {"cacheCorrupt", manager->CacheCorrupt()},
            {"feed", manager->FeedState()},
            {"requests", manager->RequestedUrls()},
            {"refreshedFiles", manager->RefreshedFiles()}};
}

}  // namespace

void RegisterPromoAutomation(engine::AutomationRegistry& registry) {
    registry.AddSection("promo", [] { return PromoState(); });
}

}  // namespace game
