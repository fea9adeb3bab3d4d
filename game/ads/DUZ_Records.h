#pragma once
// The cross-promotion records: the feed documents as they arrive, and the manager's own records of
// files, slots and adverts (the live state, which the cache keeps between runs), with the lookups that
// address them by feed file id, slot number and advert letter.

#include "engine/io/RecordFields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

// One advert of a feed document. Missing strings stay unset, so the merge can tell "absent" from "".
struct JsonSlotData {
    std::optional<std::string> slotid;
    std::int64_t updatetime = 0;
    bool active = false;
    std::optional<std::string> adurl;
    std::optional<std::string> imgurl;
};
CD_RECORD(JsonSlotData, slotid, updatetime, active, adurl, imgurl)

// One feed document.
struct JsonFileData {
    std::vector<JsonSlotData> slots;
};
CD_RECORD(JsonFileData, slots)

struct AdData {
    AdData() = default;
    explicit AdData(char16_t letter) : slotChar(letter) {}

    char16_t slotChar = 0;
    std::string fileName;
    bool isTextureFileCached = false;
    bool isTextureReady = false;
    bool isInstalled = false;
    bool isSelf = false;
    bool isActive = false;
    bool isDownloading = false;
    std::int64_t lastUpdated = 0;
    std::int64_t newUpdateTime = 0;
    std::string imgUrl;
    std::string adUrl;
    std::string packageName;
    int adTextureId = -1;

    bool operator==(const AdData&) const = default;
};
CD_RECORD(AdData, slotChar, fileName, isTextureFileCached, isTextureReady, isInstalled, isSelf, isActive,
          isDownloading, lastUpdated, newUpdateTime, imgUrl, adUrl, packageName, adTextureId)

struct AdSlotData {
    AdSlotData() = default;
    explicit AdSlotData(int number) : slotInt(number) {}

    int slotInt = 0;
    std::vector<AdData> advert;
    int lastSlotId = 0;

    bool operator==(const AdSlotData&) const = default;
};
CD_RECORD(AdSlotData, slotInt, advert, lastSlotId)

struct AdJsonFileData {
    std::vector<AdSlotData> slotInts;

    bool operator==(const AdJsonFileData&) const = default;
};
CD_RECORD(AdJsonFileData, slotInts)

// How deep the images of one slot are loaded ahead.
struct AdOffsets {
    int slotid = 0;
    int maxPreloadedAdOffset = 0;
};
CD_RECORD(AdOffsets, slotid, maxPreloadedAdOffset)

using AdRecords = std::vector<AdJsonFileData>;

// Lookups by address; each finds the first match in list order, null or -1 when absent.
bool DoesSlotFileIdExist(const AdRecords& records, int jsonFileId);
AdSlotData* GetAdSlotData(AdRecords& records, int jsonFileId, int wantedSlotInt);
int GetSlotIndex(const AdRecords& records, int jsonFileId, int wantedSlotInt);
AdData* GetAdDataByChar(AdRecords& records, int jsonFileId, int wantedSlotInt, char16_t wantedSlotChar);
int GetAdIndex(const AdRecords& records, int jsonFileId, int wantedSlotInt, char16_t wantedSlotChar);

// A new list with every field copied, the URLs moved to https.
AdRecords DeepCopyAsJsonFileData(const AdRecords& input);

}  // namespace game
