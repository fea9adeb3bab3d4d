#pragma once
// The cross-promotion manager's data side: its configuration, the start-up (installed games, the cache,
// the feed download), the merge of a fresh feed into the records of the last run, the record lookups
// and the cache store with its 200-frame debounce and its save on going to the background.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SingletonSlot.h"
#include "engine/io/RecordFields.h"
#include "game/ads/DUZ_Records.h"

#include <random>
#include <string>
#include <vector>

namespace game {

class DUZ_Manager : public engine::Component {
  public:
    enum class Platform : int { Standard = 0, TV = 1 };

    static inline engine::SingletonSlot<DUZ_Manager> Instance;
    static inline engine::Event<> OnDUZImageDownloaded;
    static inline engine::Event<> OnForceChangeWanted;

    static constexpr const char* kCacheKey = "DUZAdvertData";
    static constexpr const char* kGamesLoggedKey = "DUZTotalGamesLogged";
    static constexpr int kSaveDelayFrames = 200;
    static constexpr std::size_t kFeedMaxBytes = 1u << 20;

    // Read from the application when the component is created.
    std::string bundleId;
    std::string appVersion;

    // Scene values.
    int internalScriptVersion = 27;
    Platform platform = Platform::Standard;
    std::vector<std::string> jsonUrls_android{"https://promo.zandel.com/ad/1.json"};
    std::vector<std::string> jsonUrls_ios{"https://promo2.zandel.com/ad/9.json"};
    int slotIdDecimalOffset = 97;
    bool advancedLogging = false;
    std::vector<AdOffsets> maxOffsetAds{{1, 3}, {2, 0}};
    bool logAdImpressions = true;
    bool logAdClicks = true;
    std::vector<int> blacklistedSlots;

    // The run's state.
    std::vector<std::string> jsonUrls;
    std::vector<std::string> installedApps;
    int framesUntilDUZSave = -1;
    bool hasQuitForceSaveBeenCalled = false;
    AdRecords advertData;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Lookups; customData null means the live records.
    bool DoesSlotFileIdExist(int jsonFileId, AdRecords* customData = nullptr);
    AdSlotData* GetAdSlotData(int jsonFileId, int wantedSlotInt, AdRecords* customData = nullptr);
    bool DoesSlotIntExist(int jsonFileId, int wantedSlotInt, AdRecords* customData = nullptr);
    int GetSlotIndex(int jsonFileId, int wantedSlotInt, AdRecords* customData = nullptr);
    AdData* GetAdDataByChar(int jsonFileId, int wantedSlotInt, char16_t wantedSlotChar,
                            AdRecords* customData = nullptr);
    bool DoesSlotCharExist(int jsonFileId, int wantedSlotInt, char16_t wantedSlotChar,
                           AdRecords* customData = nullptr);
    int GetAdIndex(int jsonFileId, int wantedSlotInt, char16_t wantedSlotChar, AdRecords* customData = nullptr);

    // Every slot numbered 1, 2, ... of the file gets a rotation position in [0, adverts - 1).
    void RandomizeAdSlots(int jsonFileId, AdRecords* customData = nullptr);

    // The cache text of the live records, empty (reported) when it cannot be made.
    std::string EncodeDUZData();
    // The forced save writes now; otherwise the save waits for 200 frames without a new request.
    void SaveDUZData(bool forceSave);
    // Whether a cache replaced the live records; a corrupt one also stops this run's download.
    bool LoadDUZData();

    void UpdateInstalledPackages();
    bool IsPackageInstalled(std::string_view packageName) const;

    // The rotation's refreshes; the slot rotation builds on these records.
    void RefreshActiveAdSlots();
    void RefreshActiveAdSlots(int jsonFileId, AdRecords* customData);

    // What the run did, for state().promo and tests.
    const std::vector<std::string>& RequestedUrls() const { return _requestedUrls; }
    const std::vector<int>& RefreshedFiles() const { return _refreshedFiles; }
    bool CacheCorrupt() const { return _cacheCorrupt; }
    const std::string& FeedState() const { return _feedState; }

  private:
    engine::Routine DownloadDUZData(bool cachedDataLoaded);
    void DebugLog(std::string_view text) const;
    void FeedFailed(const std::string& report, const std::string& debug);
    void ForceSaveOnce();
    AdRecords& Records(AdRecords* customData) { return customData ? *customData : advertData; }

    std::mt19937 _random{std::random_device{}()};
    bool _cacheCorrupt = false;
    std::string _feedState = "idle";
    std::vector<std::string> _requestedUrls;
    std::vector<int> _refreshedFiles;  // -1: every file at once

  public:
    CD_FIELDS(DUZ_Manager, internalScriptVersion, platform, jsonUrls_android, jsonUrls_ios,
              slotIdDecimalOffset, advancedLogging, maxOffsetAds, logAdImpressions, logAdClicks,
              blacklistedSlots)
};
CD_ENUM(DUZ_Manager::Platform, Standard, TV)

}  // namespace game
