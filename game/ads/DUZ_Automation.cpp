#include "game/ads/DUZ_Automation.h"

#include "engine/automation/AutomationRegistry.h"
#include "game/ads/DUZ_Manager.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

using nlohmann::json;

// An advert letter as text, "" for none.
std::string Letter(char16_t letter) {
    return letter ? std::string(1, static_cast<char>(letter)) : std::string();
}

json AdvertState(const AdData& advert) {
    return {{"slotChar", Letter(advert.slotChar)},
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

// Per slot of every file: its position and what each offset up to its preload depth shows now.
json RotationState(DUZ_Manager& manager) {
    json slots = json::array();
    for (std::size_t file = 0; file < manager.advertData.size(); ++file) {
        for (const AdSlotData& slot : manager.advertData[file].slotInts) {
            const int fileId = static_cast<int>(file);
            json shown = json::array();
            for (int offset = 0; offset <= manager.GetMaxAdOffset(slot.slotInt); ++offset) {
                const char16_t letter = manager.PeekSlotChar(fileId, slot.slotInt, offset);
                const AdData* advert = manager.GetAdDataByChar(fileId, slot.slotInt, letter);
                shown.push_back({{"offset", offset},
                                 {"slotChar", Letter(letter)},
                                 {"packageName", advert ? advert->packageName : std::string()}});
            }
            slots.push_back({{"file", fileId},
                             {"slotInt", slot.slotInt},
                             {"lastSlotId", slot.lastSlotId},
                             {"shown", shown}});
        }
    }
    return slots;
}

json ImageRequests(const DUZ_Manager& manager) {
    json requests = json::array();
    for (const DUZ_Manager::ImageRequest& r : manager.ImageRequests()) {
        requests.push_back({{"file", r.jsonFileId}, {"slotInt", r.wantedSlotInt}});
    }
    return requests;
}

json PromoState() {
    DUZ_Manager* manager = DUZ_Manager::Instance.Get();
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
            {"refreshedFiles", manager->RefreshedFiles()},
            {"rotation", RotationState(*manager)},
            {"imageRequests", ImageRequests(*manager)},
            {"forcedChanges", manager->ForcedChanges()},
            {"blacklistedSlots", manager->blacklistedSlots}};
}

}  // namespace

void RegisterPromoAutomation(engine::AutomationRegistry& registry) {
    registry.AddSection("promo", [] { return PromoState(); });
}

}  // namespace game
