/*
 * Builds the JSON snapshot that the "promo" section of the automation state returns. The
 * registered callback runs PromoState, which reads the live DUZ_Manager, walks its files, slots
 * and adverts, and adds the rotation, the image requests and the scene's slot views from the
 * helpers above it. The file holds no state of its own: a snapshot is assembled from the manager
 * and the scene each time the callback runs.
 */
#include "game/ads/DUZ_Automation.h"

#include "engine/automation/AutomationRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/ads/DUZ_HandlerCanvas.h"
#include "game/ads/DUZ_Manager.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

using nlohmann::json;

// An advert letter as text, "" for none.
std::string Letter(char16_t letter) {
    // Zero means "no advert" and gives "", while u'b' gives "b". The cast keeps a single byte, so
    // this relies on slot letters being ASCII.
    return letter ? std::string(1, static_cast<char>(letter)) : std::string();
}

// Where the advert's picture is: none, downloading, memory (loaded, not on disk) or disk (loaded and
// kept in the file cache).
std::string ImageState(const AdData& advert) {
    // The order decides the answer: the download flag wins even over a ready texture. An advert
    // with isTextureFileCached set but no texture loaded yet is "none", since a file on disk alone
    // shows nothing.
    if (advert.isDownloading) return "downloading";
    if (!advert.isTextureReady) return "none";
    return advert.isTextureFileCached ? "disk" : "memory";
}

json AdvertState(const AdData& advert) {
    // nlohmann::json turns a braced list into an object only while each element is a pair that
    // starts with a string. One entry of another shape would make the whole result an array.
    return {{"slotChar", Letter(advert.slotChar)},
            {"image", ImageState(advert)},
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
    // The result is one flat list, so each entry carries its own file index and slot number.
    json slots = json::array();
    for (std::size_t file = 0; file < manager.advertData.size(); ++file) {
        for (const AdSlotData& slot : manager.advertData[file].slotInts) {
            const int fileId = static_cast<int>(file);
            json shown = json::array();
            // The bound is inclusive: a preload depth of 2 gives three entries, for offsets 0, 1
            // and 2.
            for (int offset = 0; offset <= manager.GetMaxAdOffset(slot.slotInt); ++offset) {
                const char16_t letter = manager.PeekSlotChar(fileId, slot.slotInt, offset);
                // The lookup may find no advert for the letter; the entry is still written, with
                // an empty packageName, so the offsets stay complete.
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
        // LoadSlotImages adds a pair at each call without looking for duplicates, so one file and
        // slot may be listed several times, for instance after a cached file was found missing.
        requests.push_back({{"file", r.jsonFileId}, {"slotInt", r.wantedSlotInt}});
    }
    return requests;
}

// Every slot view of the scene, active or not, with what it shows.
json ViewsState(const engine::Scene& scene) {
    json views = json::array();
    for (const engine::GameObject* root : scene.Roots()) {
        for (const DUZ_HandlerCanvas* view : root->GetComponentsInChildren<DUZ_HandlerCanvas>(true)) {
            // After a view's OnDisable, assigned is false while packageName, url and sprite keep
            // their last values until the view is hidden or assigned again. Read them together
            // with active.
            views.push_back({{"path", view->gameObject().path()},
                             {"active", view->gameObject().activeInHierarchy()},
                             {"file", view->jsonFileId},
                             {"slotInt", view->adTypeId},
                             {"offset", view->adOffset},
                             {"assigned", view->isTextureAssigned},
                             {"packageName", view->activePackageName},
                             {"url", view->activeUrl},
                             {"sprite", view->shownSprite()}});
        }
    }
    return views;
}

json PromoState() {
    DUZ_Manager* manager = DUZ_Manager::Instance.Get();
    // Without a manager the section is JSON null, which a reader can tell from a manager that has
    // no records (an empty advertData array).
    if (!manager) return json();
    json files = json::array();
    for (const AdJsonFileData& file : manager->advertData) {
        json slots = json::array();
        for (const AdSlotData& slot : file.slotInts) {
            json adverts = json::array();
            for (const AdData& advert : slot.advert) adverts.push_back(AdvertState(advert));
            slots.push_back({{"slotInt", slot.slotInt}, {"lastSlotId", slot.lastSlotId}, {"advert", adverts}});
        }
        // An entry's position in this array is the file id that rotation, imageRequests and views
        // give as "file".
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
            {"imagesDownloaded", manager->ImagesDownloaded()},
            {"imagesFromDisk", manager->ImagesFromDisk()},
            {"textures", manager->advertTextures.size()},
            {"views", ViewsState(manager->scene())},
            {"forcedChanges", manager->ForcedChanges()},
            {"blacklistedSlots", manager->blacklistedSlots}};
}

}  // namespace

void RegisterPromoAutomation(engine::AutomationRegistry& registry) {
    // The callback captures no manager; PromoState looks it up at each call, so registering does
    // not depend on a manager existing yet.
    registry.AddSection("promo", [] { return PromoState(); });
}

}  // namespace game
