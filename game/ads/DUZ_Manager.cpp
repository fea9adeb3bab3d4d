/*
 * Brings the promoted-games records to life and keeps them stored. Awake claims the single
 * instance and picks the feed addresses; Start then lists installed games, loads the cached
 * records and starts the download. The download builds a separate set of records over many frames
 * and swaps it into advertData once every document has been read, so a failed feed leaves the
 * earlier records in use. Saves are either immediate or counted down in Update, while pause and
 * quit force one.
 */
#include "game/ads/DUZ_Manager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "engine/net/WebRequest.h"
#include "engine/scenedata/ComponentType.h"
#include "game/ads/DUZ_Cache.h"
#include "game/ads/DUZ_Feed.h"
#include "game/ads/DUZ_Text.h"
#include "game/core/SaveDataAside.h"
#include "game/platform/FirebaseAnalyticsManager.h"
#include "game/platform/JarLoader.h"
#include "sdk/android/AndroidHost.h"

#include <algorithm>

namespace game {
namespace {

constexpr std::string_view kTvFeedPath = "/ad/6.json";

// "https://host/ad/1.json" -> "https://host".
std::string SchemeAndHost(std::string_view url) {
    const std::size_t scheme = url.find("://");
    const std::size_t start = scheme == std::string_view::npos ? 0 : scheme + 3;
    return std::string(url.substr(0, url.find('/', start)));
}

// The non-empty parts of a comma-separated list.
std::vector<std::string> SplitList(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    // The last part has no comma, so min turns npos into the text's length; from then becomes one
    // more than that and ends the loop. Empty parts are dropped: "a,,b" gives "a" and "b", and an
    // empty text gives an empty list.
    while (from <= text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        if (comma > from) parts.emplace_back(text.substr(from, comma - from));
        from = comma + 1;
    }
    return parts;
}

// How many packages a bridge answer lists: it ends with one separator.
std::size_t CountPackages(std::string_view list) {
    std::string text = std::string(TrimWhiteSpace(list));
    // The closing separator is cut before splitting: "x,y," becomes "x,y" and counts 2. The
    // emptiness test matters because pop_back on an empty string is undefined behaviour.
    if (!text.empty()) text.pop_back();
    return SplitList(text).size();
}

engine::Preferences* PreferencesOf(const engine::Component& component) {
    return component.scene().services().Get<engine::Preferences>();
}

}  // namespace

void DUZ_Manager::Awake() {
    // A second manager stops here, before its addresses and bundle id are filled in; the other
    // callbacks compare themselves with Instance for the same reason.
    if (!Instance.Claim(*this, engine::Duplicates::DestroyComponent)) return;
    jsonUrls = jsonUrls_android;
    const engine::Settings* settings = scene().services().Get<engine::Settings>();
    // A deployment (or a test's feed server) names its own documents, whatever the platform.
    const std::vector<std::string> configured =
        settings ? settings->GetStringList("promo.feed_url", {}) : std::vector<std::string>{};
    if (!configured.empty()) {
        jsonUrls = configured;
    } else if (platform == Platform::TV && !jsonUrls.empty()) {
        jsonUrls.front() = SchemeAndHost(jsonUrls.front()) + std::string(kTvFeedPath);
    }
    const sdk::AndroidHost* android = scene().services().Get<sdk::AndroidHost>();
    bundleId = android ? android->device().config().packageName : sdk::AndroidConfig{}.packageName;
    appVersion = CD_VERSION;
}

void DUZ_Manager::Start() {
    if (Instance != this) return;
    engine::Log::Info("DUZ Init [{}] {} ({}) - ImpLog[{}] ClkLog[{}]", internalScriptVersion, bundleId,
                      appVersion, logAdImpressions ? "PASS" : "FAIL", logAdClicks ? "PASS" : "FAIL");
    // The installed list has to be ready before the download starts, because each merge is handed
    // installedApps.
    UpdateInstalledPackages();
    const bool cachedDataLoaded = LoadDUZData();
    // A cache that does not decode stays until the next trip to the background replaces it; downloading
    // now would only save over it sooner with the same empty start.
    if (_cacheCorrupt) return;
    StartRoutine(DownloadDUZData(cachedDataLoaded));
    // With cached records the slots can be refreshed at once, without waiting for the feed.
    // Without them the download does it, since its refresh flags then start as true.
    if (cachedDataLoaded) RefreshActiveAdSlots();
}

void DUZ_Manager::Update() {
    // Zero or less means no save is pending. A request sets the counter to 200, so the 200th
    // Update after it writes the cache, unless a newer request restarts the count or a forced save
    // clears it.
    if (Instance != this || framesUntilDUZSave <= 0) return;
    if (--framesUntilDUZSave == 0) SaveDUZData(true);
}

void DUZ_Manager::OnApplicationPause(bool paused) {
    if (Instance != this) return;
    if (paused) {
        ForceSaveOnce();
    } else {
        // Coming back re-arms the forced save, so the next pause writes again. A pause followed
        // directly by a quit writes once.
        hasQuitForceSaveBeenCalled = false;
    }
}

void DUZ_Manager::OnApplicationQuit() {
    if (Instance == this) ForceSaveOnce();
}

void DUZ_Manager::ForceSaveOnce() {
    if (hasQuitForceSaveBeenCalled) return;
    SaveDUZData(true);
    hasQuitForceSaveBeenCalled = true;
}

void DUZ_Manager::DebugLog(std::string_view text) const {
    if (advancedLogging) engine::Log::Info("{}", text);
}

// The report goes to analytics in every case, the debug text to the log only with advancedLogging
// on. Callers must end the routine themselves afterwards.
void DUZ_Manager::FeedFailed(const std::string& report, const std::string& debug) {
    _feedState = "failed";
    FirebaseAnalyticsManager::LogError(report);
    if (advancedLogging) engine::Log::Error("{}", debug);
}

bool DUZ_Manager::DoesSlotFileIdExist(int jsonFileId, AdRecords* customData) {
    return game::DoesSlotFileIdExist(Records(customData), jsonFileId);
}
// The pointer leads into the vectors of the chosen records. For the live ones it dangles once a
// download or cache load replaces advertData, so look it up again after any wait.
AdSlotData* DUZ_Manager::GetAdSlotData(int jsonFileId, int wantedSlotInt, AdRecords* customData) {
    return game::GetAdSlotData(Records(customData), jsonFileId, wantedSlotInt);
}
bool DUZ_Manager::DoesSlotIntExist(int jsonFileId, int wantedSlotInt, AdRecords* customData) {
    return GetAdSlotData(jsonFileId, wantedSlotInt, customData) != nullptr;
}
int DUZ_Manager::GetSlotIndex(int jsonFileId, int wantedSlotInt, AdRecords* customData) {
    return game::GetSlotIndex(Records(customData), jsonFileId, wantedSlotInt);
}
AdData* DUZ_Manager::GetAdDataByChar(int jsonFileId, int wantedSlotInt, char16_t wantedSlotChar,
                                     AdRecords* customData) {
    return game::GetAdDataByChar(Records(customData), jsonFileId, wantedSlotInt, wantedSlotChar);
}
bool DUZ_Manager::DoesSlotCharExist(int jsonFileId, int wantedSlotInt, char16_t wantedSlotChar,
                                    AdRecords* customData) {
    return GetAdDataByChar(jsonFileId, wantedSlotInt, wantedSlotChar, customData) != nullptr;
}
int DUZ_Manager::GetAdIndex(int jsonFileId, int wantedSlotInt, char16_t wantedSlotChar, AdRecords* customData) {
    return game::GetAdIndex(Records(customData), jsonFileId, wantedSlotInt, wantedSlotChar);
}

void DUZ_Manager::RandomizeAdSlots(int jsonFileId, AdRecords* customData) {
    // Walks slot numbers, not list positions, and ends at the first number that is absent.
    for (int number = 1;; ++number) {
        AdSlotData* slot = GetAdSlotData(jsonFileId, number, customData);
        if (!slot) return;
        const int count = static_cast<int>(slot->advert.size());
        // Both bounds of the distribution are inclusive: 4 adverts give 0, 1 or 2, and 3 give 0 or
        // 1. Two or fewer leave no choice, and the test also keeps the upper bound from going
        // negative.
        slot->lastSlotId = count > 2 ? std::uniform_int_distribution<int>(0, count - 2)(_random) : 0;
    }
}

std::string DUZ_Manager::EncodeDUZData() {
    CacheCodecError error;
    std::optional<std::string> text = game::EncodeDUZData(advertData, error);
    if (!text) {
        FirebaseAnalyticsManager::LogError(error.report);
        return {};
    }
    // The move is needed because *text is not a plain local name, so returning it directly would
    // copy the whole cache text.
    return std::move(*text);
}

void DUZ_Manager::SaveDUZData(bool forceSave) {
    if (!forceSave) {
        framesUntilDUZSave = kSaveDelayFrames;
        return;
    }
    // Clears any pending countdown first, so Update does not write the same records a second time.
    framesUntilDUZSave = -1;
    const std::string text = EncodeDUZData();
    engine::Preferences* prefs = PreferencesOf(*this);
    if (text.empty() || !prefs) return;  // a failed encoding was reported; the stored cache stays
    try {
        prefs->SetString(kCacheKey, text);
    } catch (const engine::PreferencesError& e) {
        engine::Log::Error("DUZ_Manager: the cache was not saved: {}", e.what());
    }
}

// True means advertData now holds the cached records. Missing preferences, a failed read and an
// absent or empty value give false and let the download go ahead; a value that does not decode
// also sets _cacheCorrupt, on which Start skips it.
bool DUZ_Manager::LoadDUZData() {
    engine::Preferences* prefs = PreferencesOf(*this);
    if (!prefs) return false;
    StoredValue stored;
    try {
        stored = ReadStored(*prefs, kCacheKey);
    } catch (const engine::PreferencesError& e) {
        engine::Log::Error("DUZ_Manager: the cache could not be read: {}", e.what());
        return false;
    }
    const std::string text = stored.text.value_or("");
    if (text.empty() && !stored.number) return false;
    CacheCodecError error;
    std::optional<AdRecords> records;
    if (stored.number) {
        error.report = "DUZ data corrupt - a number where the cache's text belongs";
    } else {
        records = game::DecodeDUZData(text, error);
    }
    if (!records) {
        _cacheCorrupt = true;
        FirebaseAnalyticsManager::LogError(error.report);
        // The next trip to the background saves over it: the value is kept aside first.
        SetAsideUnreadable(*prefs, kCacheKey, error.report,
                           "no promoted games are downloaded until the next start");
        return false;
    }
    // The live records are touched only after a full decode, so every failure above leaves them as
    // they were.
    advertData = std::move(*records);
    return true;
}

void DUZ_Manager::UpdateInstalledPackages() {
    DebugLog("DUZ Updating Installed Packages");
    // Cleared first so that a repeated call rebuilds the list instead of adding duplicates.
    installedApps.clear();
    const std::string listA = JarLoader::GetPackageList("com.zandel.");
    const std::string listB = JarLoader::GetPackageList("com.zovoruradozu.");
    // The two lists can be joined directly because the first already ends with a separator. A
    // first list of two characters or fewer is left out.
    const std::string combined = (listA.size() > 2 ? listA : std::string()) + listB;
    std::size_t countA = 0;
    std::size_t countB = 0;
    if (combined.empty()) {
        DebugLog("Filtered package list was empty!");
    } else {
        std::string text = std::string(TrimWhiteSpace(combined));
        if (!text.empty()) text.pop_back();
        countA = CountPackages(listA);
        countB = CountPackages(listB);
        const std::vector<std::string> parts = SplitList(text);
        if (parts.empty()) DebugLog("No other installed packages found matching filter!");
        for (const std::string& part : parts) {
            std::string name = std::string(TrimWhiteSpace(part));
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            installedApps.push_back(std::move(name));
        }
    }
    engine::Preferences* prefs = PreferencesOf(*this);
    try {
        // The stored key makes the two counts go out once rather than at every start. It is
        // written after they are sent.
        if (prefs && !prefs->HasKey(kGamesLoggedKey)) {
            FirebaseAnalyticsManager::SetUserProperty("zandel_games_installed", std::to_string(countA));
            FirebaseAnalyticsManager::SetUserProperty("morvath_games_installed", std::to_string(countB));
            prefs->SetInt(kGamesLoggedKey, 1);
        }
    } catch (const engine::PreferencesError& e) {
        engine::Log::Error("DUZ_Manager: the installed-games flag was not stored: {}", e.what());
    }
}

bool DUZ_Manager::IsPackageInstalled(std::string_view packageName) const {
    return game::IsPackageInstalled(installedApps, packageName);
}

// Reads the documents one after another into fresh, while the rest of the game goes on using
// advertData. Any failed document or entry ends the routine and discards fresh, including the
// documents already merged; a skipped entry is merely passed over.
engine::Routine DUZ_Manager::DownloadDUZData(bool cachedDataLoaded) {
    engine::net::WebClient* web = scene().services().Get<engine::net::WebClient>();
    if (!web || !web->reachable()) {
        _feedState = "unreachable";
        DebugLog("DUZ no internet reachability, the feed is not downloaded");
        co_return;
    }
    _feedState = "running";
    DebugLog("DUZ downloading data..");
    AdRecords fresh;
    std::vector<bool> refresh;
    for (std::size_t fileId = 0; fileId < jsonUrls.size(); ++fileId) {
        // One flag per file. Without a cache every file needs a refresh at the end; with one, only
        // those whose merge asks for it.
        refresh.push_back(!cachedDataLoaded);
        const std::string url = ConvertToSecureProtocol(jsonUrls[fileId]);
        _requestedUrls.push_back(url);
        const engine::AsyncResult<engine::net::WebResponse> answer =
            web->Get(url, {.maxBytes = kFeedMaxBytes});
        co_await answer;
        std::variant<JsonFileData, FeedFailure> read = ReadFeedResponse(answer.Value());
        if (const FeedFailure* failure = std::get_if<FeedFailure>(&read)) {
            FeedFailed(failure->report, failure->debug);
            co_return;
        }
        const JsonFileData& document = std::get<JsonFileData>(read);
        // Makes room even for a document without slots, so that a file id stays equal to its
        // position in jsonUrls.
        if (fresh.size() <= fileId) fresh.resize(fileId + 1);
        FeedMerge merge{fresh, advertData, static_cast<int>(fileId), bundleId, installedApps};
        for (const JsonSlotData& entry : document.slots) {
            const MergeOutcome outcome = MergeFeedEntry(merge, entry);
            if (outcome.kind == MergeOutcome::Kind::Failed) {
                FeedFailed(outcome.failure.report, outcome.failure.debug);
                co_return;
            }
            if (outcome.kind == MergeOutcome::Kind::Skipped) {
                DebugLog(outcome.failure.debug);
                continue;
            }
            // Spreads the merge over frames, one merged entry each, to avoid a long stall. Skipped
            // entries move on without waiting.
            co_await engine::NextFrame{};
        }
        if (merge.refresh) refresh[fileId] = true;
        // Works on fresh, not the live records, which are still the old ones at this point.
        if (merge.randomize) RandomizeAdSlots(static_cast<int>(fileId), &fresh);
    }
    // The swap must come before the refreshes below, which pass null and so work on the live
    // records.
    advertData = DeepCopyAsJsonFileData(fresh);
    for (std::size_t fileId = 0; fileId < refresh.size(); ++fileId) {
        if (refresh[fileId]) RefreshActiveAdSlots(static_cast<int>(fileId), nullptr);
    }
    // Uses the delayed save, so this write waits out the countdown instead of happening in the
    // same frame as the swap.
    SaveDUZData(false);
    _feedState = "done";
    DebugLog("DUZ Done");
}

CD_REGISTER_COMPONENT(DUZ_Manager);

}  // namespace game
