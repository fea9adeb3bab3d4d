#pragma once
// The cross-promotion manager: its configuration, the start-up (installed games, the cache, the feed
// download), the merge of a fresh feed into the records of the last run, the record lookups, the cache
// store with its 200-frame debounce (DUZ_Manager.cpp); the slot rotation and what the slot views ask
// of it (DUZ_Rotation.cpp); the advert images with their file cache (DUZ_Images.cpp); impression and
// click events (DUZ_Logging.cpp).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SingletonSlot.h"
#include "engine/graphics/TextureStore.h"
#include "engine/io/RecordFields.h"
#include "game/ads/DUZ_Records.h"

#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <string_view>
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
    static constexpr std::size_t kImageMaxBytes = 4u << 20;
    // The folder under the game's data directory that holds the advert images, "DUZ_" + fileName each.
    static constexpr const char* kImageFolder = "promo";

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
    // Images loaded since the app started; adTextureId indexes it. Only grows.
    std::vector<engine::RuntimeSprite> advertTextures;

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

    // The rotation. A slot's adverts are walked in letter order starting after its lastSlotId; offset 0
    // is the main advert, 1, 2, ... the ones after it (back screen). The letter to show, 0 for none.
    char16_t GetSlotChar(int jsonFileId, int wantedSlotInt, int offset, AdRecords* customData = nullptr);
    AdData* GetAdData(int jsonFileId, int wantedSlotInt, int offset, AdRecords* customData = nullptr);
    // Distinct packages among the active adverts that are not this game, of the slot at position N - 1.
    int GetUniqueUsableAdCount(int jsonFileId, int wantedSlotInt);
    // How deep the slot's images are loaded ahead; 0 for a slot not listed.
    int GetMaxAdOffset(int wantedSlotId) const;
    // Moves the rotation on by one usable advert (live records only, never a blacklisted slot) and
    // asks for the slot's images.
    void IncSlotChar(int jsonFileId, int wantedSlotInt, AdRecords* customData = nullptr);
    // Advances the slot and, when forced, makes every slot view re-select. Nothing without a manager.
    static void RefreshBanners(int jsonFileId, int wantedSlotInt, bool forceChangeActive,
                               AdRecords* customData = nullptr);
    // Every slot of every file, or every slot of one file, numbered 1, 2, ... while they exist.
    void RefreshActiveAdSlots();
    void RefreshActiveAdSlots(int jsonFileId, AdRecords* customData);

    // What a slot view asks: the advert selected for (file, slot, offset) now, afresh on each call;
    // null, false or "" without a manager or an advert.
    static const AdData* GetShownAd(int jsonFileId, int wantedSlotInt, int offset);
    static bool IsAdReady(int jsonFileId, int wantedSlotInt, int offset);
    static std::string GetAdURL(int jsonFileId, int wantedSlotInt, int offset);
    static std::string GetAdPackageName(int jsonFileId, int wantedSlotInt, int offset);
    // The loaded image of that advert; an empty handle when it has none.
    static engine::RuntimeSprite GetAdTexture(int jsonFileId, int wantedSlotInt, int offset);

    // Loads the images of the adverts shown at offsets 0 to the slot's preload depth: from the file
    // cache when the advert's file is there, else downloaded (and then kept on disk). One frame between
    // steps; the live records are looked up afresh after every wait, since the feed may replace them.
    engine::Routine DownloadAdTexture(int jsonFileId, int wantedSlotInt);
    // Where the advert's image file goes; empty (and the reason in problem) when its name is unsafe.
    std::filesystem::path ImageCachePath(const AdData& advert, std::string& problem) const;

    // A view showed (or was tapped on) an advert; isBackscreen for a non-zero offset. Analytics events
    // "duz_impression" and "duz_click", each behind its switch; nothing without a manager.
    static void OnImpression(std::string_view packageName, bool isBackscreen);
    static void OnClick(std::string_view packageName, bool isBackscreen);

    // A slot whose images are wanted, in the order asked.
    struct ImageRequest {
        int jsonFileId = 0;
        int wantedSlotInt = 0;
        bool operator==(const ImageRequest&) const = default;
    };

    // What the run did, for state().promo and tests.
    const std::vector<std::string>& RequestedUrls() const { return _requestedUrls; }
    const std::vector<int>& RefreshedFiles() const { return _refreshedFiles; }
    const std::vector<ImageRequest>& ImageRequests() const { return _imageRequests; }
    int ForcedChanges() const { return _forcedChanges; }
    // GetSlotChar without its debug line, for reports.
    char16_t PeekSlotChar(int jsonFileId, int wantedSlotInt, int offset);
    bool CacheCorrupt() const { return _cacheCorrupt; }
    const std::string& FeedState() const { return _feedState; }
    // Images loaded from the network and from the file cache so far.
    int ImagesDownloaded() const { return _imagesDownloaded; }
    int ImagesFromDisk() const { return _imagesFromDisk; }

  private:
    engine::Routine DownloadDUZData(bool cachedDataLoaded);
    void DebugLog(std::string_view text) const;
    void FeedFailed(const std::string& report, const std::string& debug);
    void ForceSaveOnce();
    AdRecords& Records(AdRecords* customData) { return customData ? *customData : advertData; }
    char16_t SelectSlotChar(int jsonFileId, int wantedSlotInt, int offset, AdRecords* customData, bool log);
    // Records the request and starts the slot's image routine.
    void LoadSlotImages(int jsonFileId, int wantedSlotInt);
    // Decodes image bytes into a new entry of advertTextures; the decoder's message when they are no image.
    std::string AddTexture(const std::string& bytes, const std::string& label);
    // A picture that cannot be had is reported once a run, however many refreshes ask for it again.
    void ReportImageFailure(const std::string& picture, const std::string& report);

    std::mt19937 _random{std::random_device{}()};
    bool _cacheCorrupt = false;
    std::string _feedState = "idle";
    std::vector<std::string> _requestedUrls;
    std::vector<int> _refreshedFiles;  // -1: every file at once
    std::vector<ImageRequest> _imageRequests;
    int _forcedChanges = 0;
    int _imagesDownloaded = 0;
    int _imagesFromDisk = 0;
    // By picture (its file name): the ones an image routine is loading now, which another routine leaves
    // to it, and the ones whose failure was reported.
    std::set<std::string> _picturesLoading;
    std::set<std::string> _pictureFailuresReported;

  public:
    CD_FIELDS(DUZ_Manager, internalScriptVersion, platform, jsonUrls_android, jsonUrls_ios,
              slotIdDecimalOffset, advancedLogging, maxOffsetAds, logAdImpressions, logAdClicks,
              blacklistedSlots)
};
CD_ENUM(DUZ_Manager::Platform, Standard, TV)

}  // namespace game
