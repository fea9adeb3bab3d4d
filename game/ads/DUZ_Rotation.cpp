// The slot rotation of the cross-promotion manager: which advert each (file, slot, offset) shows, the
// advance on every refresh, and the queries the slot views make.
#include "engine/core/Log.h"
#include "game/ads/DUZ_Manager.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace game {

// Working out the letter does not move the rotation: repeated calls agree until IncSlotChar
// changes lastSlotId or the adverts themselves change. PeekSlotChar runs the same selection but
// writes no log line and takes no custom data.
char16_t DUZ_Manager::GetSlotChar(int jsonFileId, int wantedSlotInt, int offset, AdRecords* customData) {
    return SelectSlotChar(jsonFileId, wantedSlotInt, offset, customData, true);
}

char16_t DUZ_Manager::PeekSlotChar(int jsonFileId, int wantedSlotInt, int offset) {
    return SelectSlotChar(jsonFileId, wantedSlotInt, offset, nullptr, false);
}

// Walks forward from lastSlotId to the (offset + 1)th advert worth showing and returns its letter,
// or 0 when the slot is unknown or has no adverts. With n = 3, lastSlotId 0, offset 0 and isSelf
// set on index 1: index 1 is rejected (k = 1), index 2 is accepted, and r = (0 + 1 + 0 + 1) % 3 =
// 2.
char16_t DUZ_Manager::SelectSlotChar(int jsonFileId, int wantedSlotInt, int offset, AdRecords* customData,
                                     bool log) {
    const AdSlotData* slot = GetAdSlotData(jsonFileId, wantedSlotInt, customData);
    if (!slot || slot->advert.empty()) return 0;
    const int n = static_cast<int>(slot->advert.size());
    const int p = slot->lastSlotId;
    int k = 0;  // candidates rejected so far
    // Custom data and negative offsets skip the search: k stays 0 and the position follows from
    // offset and lastSlotId alone, whatever the advert's flags say.
    if (!customData && offset >= 0) {
        std::vector<std::string_view> chosen;
        // Either i or k grows on each pass, so i + k steps through the adverts one by one. The
        // limit of 2 * n leaves room for a later lap that admits installed games, and ends the
        // loop when too few adverts qualify; k is then 2 * n and drops out of r.
        for (int i = 1; k < 2 * n;) {
            const int index = std::abs(i + k + p) % n;
            const AdData* candidate =
                GetAdDataByChar(jsonFileId, wantedSlotInt, static_cast<char16_t>(index + slotIdDecimalOffset));
            // A letter no advert carries (a feed with gaps) is passed over like an unusable advert.
            const bool rejected =
                !candidate || candidate->isSelf || !candidate->isActive ||
                std::find(chosen.begin(), chosen.end(), candidate->packageName) != chosen.end() ||
                (k <= n && candidate->isInstalled);  // installed games only once nothing else is left
            if (rejected) {
                ++k;
                continue;
            }
            // Keeps two offsets from showing the same game when the feed lists one package under
            // several letters.
            chosen.push_back(candidate->packageName);
            if (i > offset) break;
            ++i;
        }
    }
    // After a successful search i equals offset + 1, so this is the index just accepted.
    const int r = (offset + k + p + 1) % n;
    if (log && advancedLogging) engine::Log::Info("WantedSlotCharId: {}", r);
    if (GetUniqueUsableAdCount(jsonFileId, wantedSlotInt) >= offset || r - offset + 1 >= 0) {
        return static_cast<char16_t>(r + slotIdDecimalOffset);
    }
    return 0;
}

AdData* DUZ_Manager::GetAdData(int jsonFileId, int wantedSlotInt, int offset, AdRecords* customData) {
    return GetAdDataByChar(jsonFileId, wantedSlotInt, GetSlotChar(jsonFileId, wantedSlotInt, offset, customData),
                           customData);
}

// Counts package names, not adverts: a game listed twice counts once. Installed games count too,
// as SelectSlotChar falls back to them.
int DUZ_Manager::GetUniqueUsableAdCount(int jsonFileId, int wantedSlotInt) {
    // By position, as the image routine addresses slots: a feed introduces its slots 1, 2, 3, ...
    if (!DoesSlotFileIdExist(jsonFileId) || wantedSlotInt < 1) return 0;
    const std::vector<AdSlotData>& slots = advertData[static_cast<std::size_t>(jsonFileId)].slotInts;
    if (static_cast<std::size_t>(wantedSlotInt) > slots.size()) return 0;
    std::vector<std::string_view> packages;
    // The views in packages point into the stored adverts, so the loop has to take each advert by
    // reference; views into a copy would dangle after the pass.
    for (const AdData& advert : slots[static_cast<std::size_t>(wantedSlotInt - 1)].advert) {
        if (!advert.isActive || advert.isSelf) continue;
        if (std::find(packages.begin(), packages.end(), advert.packageName) == packages.end()) {
            packages.push_back(advert.packageName);
        }
    }
    return static_cast<int>(packages.size());
}

int DUZ_Manager::GetMaxAdOffset(int wantedSlotId) const {
    const auto found = std::find_if(maxOffsetAds.begin(), maxOffsetAds.end(),
                                    [&](const AdOffsets& o) { return o.slotid == wantedSlotId; });
    return found == maxOffsetAds.end() ? 0 : found->maxPreloadedAdOffset;
}

// Moves the slot on by one advert, then loads its images. With four usable adverts of different,
// uninstalled games and lastSlotId 1, offset 0 showed index 2; once lastSlotId is 2, offset 0
// shows index 3 and offset 1 wraps to index 0. With custom data the position stays and just the
// images are loaded; a blacklisted slot gets neither.
void DUZ_Manager::IncSlotChar(int jsonFileId, int wantedSlotInt, AdRecords* customData) {
    if (std::find(blacklistedSlots.begin(), blacklistedSlots.end(), wantedSlotInt) != blacklistedSlots.end()) {
        return;
    }
    if (!customData) {
        // The advert offset 0 showed becomes the position, so offset 0 now shows the next usable one.
        const char16_t shown = GetSlotChar(jsonFileId, wantedSlotInt, 0, nullptr);
        AdSlotData* slot = GetAdSlotData(jsonFileId, wantedSlotInt);
        if (slot && shown != 0) {
            slot->lastSlotId = shown - slotIdDecimalOffset;
            if (advancedLogging) engine::Log::Info("Last char was {}", static_cast<char>(shown));
        }
    }
    LoadSlotImages(jsonFileId, wantedSlotInt);
}

void DUZ_Manager::RefreshBanners(int jsonFileId, int wantedSlotInt, bool forceChangeActive,
                                 AdRecords* customData) {
    DUZ_Manager* manager = Instance.Get();
    if (!manager) return;
    if (!manager->DoesSlotIntExist(jsonFileId, wantedSlotInt, customData)) {
        manager->DebugLog("Refresh failed, blacklisted? Slot " + std::to_string(wantedSlotInt));
        return;
    }
    manager->DebugLog("Refreshing banners for jsonFileId:" + std::to_string(jsonFileId) +
                      ", wantedSlotInt: " + std::to_string(wantedSlotInt) +
                      " has custom data? " + (customData ? "YES" : "NO"));
    manager->IncSlotChar(jsonFileId, wantedSlotInt, customData);
    // Comes after the slot has advanced and the counter has gone up, so a listener that asks for
    // the shown advert gets the new one.
    if (forceChangeActive) {
        ++manager->_forcedChanges;
        OnForceChangeWanted.Raise();
    }
}

// Files count from 0 and slots from 1, and each loop stops at the first id that does not exist.
// The -1 records a refresh that named no file.
void DUZ_Manager::RefreshActiveAdSlots() {
    _refreshedFiles.push_back(-1);
    for (int file = 0; DoesSlotFileIdExist(file); ++file) {
        for (int slot = 1; DoesSlotIntExist(file, slot); ++slot) RefreshBanners(file, slot, false, nullptr);
    }
}

void DUZ_Manager::RefreshActiveAdSlots(int jsonFileId, AdRecords* customData) {
    _refreshedFiles.push_back(jsonFileId);
    for (int slot = 1; DoesSlotIntExist(jsonFileId, slot, customData); ++slot) {
        RefreshBanners(jsonFileId, slot, false, customData);
    }
}

// Runs the selection anew on each call, so a URL and a package name read on either side of a
// refresh can belong to different adverts. Null without a manager.
const AdData* DUZ_Manager::GetShownAd(int jsonFileId, int wantedSlotInt, int offset) {
    DUZ_Manager* manager = Instance.Get();
    return manager ? manager->GetAdData(jsonFileId, wantedSlotInt, offset, nullptr) : nullptr;
}

bool DUZ_Manager::IsAdReady(int jsonFileId, int wantedSlotInt, int offset) {
    const AdData* advert = GetShownAd(jsonFileId, wantedSlotInt, offset);
    return advert && advert->isTextureReady;
}

std::string DUZ_Manager::GetAdURL(int jsonFileId, int wantedSlotInt, int offset) {
    const AdData* advert = GetShownAd(jsonFileId, wantedSlotInt, offset);
    return advert ? advert->adUrl : std::string();
}

std::string DUZ_Manager::GetAdPackageName(int jsonFileId, int wantedSlotInt, int offset) {
    const AdData* advert = GetShownAd(jsonFileId, wantedSlotInt, offset);
    return advert ? advert->packageName : std::string();
}

}  // namespace game
