// The advert images of the cross-promotion manager: each slot's routine loads the pictures of the adverts
// its offsets show, from the file cache under the data directory when the file is there, else over the
// network (and then keeps the downloaded bytes on disk for the next start).
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/ImageDecode.h"
#include "engine/io/BoundedFile.h"
#include "engine/io/FileOutput.h"
#include "engine/io/Paths.h"
#include "engine/net/WebRequest.h"
#include "game/ads/DUZ_Feed.h"
#include "game/ads/DUZ_Manager.h"
#include "game/ads/DUZ_Text.h"
#include "game/platform/FirebaseAnalyticsManager.h"

#include <system_error>
#include <variant>

namespace game {
namespace {

// Slot 3 and letter 'b' give "3b", used in log lines and as the texture's label.
std::string SlotName(int wantedSlotInt, char16_t letter) {
    return std::to_string(wantedSlotInt) + static_cast<char>(letter);
}

// Holds a picture in the set of those being loaded for as long as the routine's step lives.
class PictureLoading {
  public:
    PictureLoading(std::set<std::string>& loading, std::string picture)
        : loading_(loading), picture_(std::move(picture)) {
        loading_.insert(picture_);
    }
    // Runs when the loop step ends, at every co_return inside it and when the suspended routine is
    // destroyed, so no exit leaves the picture marked as loading. The set is only referenced and
    // must outlive this object.
    ~PictureLoading() { loading_.erase(picture_); }
    // A copy would remove the name from the set while the original still stands for a running
    // load.
    PictureLoading(const PictureLoading&) = delete;
    PictureLoading& operator=(const PictureLoading&) = delete;

  private:
    std::set<std::string>& loading_;
    const std::string picture_;
};

}  // namespace

void DUZ_Manager::LoadSlotImages(int jsonFileId, int wantedSlotInt) {
    _imageRequests.push_back({jsonFileId, wantedSlotInt});
    StartRoutine(DownloadAdTexture(jsonFileId, wantedSlotInt));
}

// An empty path means the picture cannot be kept on disk, and problem then says why: the file name
// was refused, or there is no Paths service. A fileName of "3a.png" gives "DUZ_3a.png" in the
// image folder.
std::filesystem::path DUZ_Manager::ImageCachePath(const AdData& advert, std::string& problem) const {
    problem = CacheFileNameProblem(advert.fileName);
    const engine::Paths* paths = scene().services().Get<engine::Paths>();
    if (problem.empty() && !paths) problem = "the game has no data directory here";
    if (!problem.empty()) return {};
    return paths->Data() / kImageFolder / ("DUZ_" + advert.fileName);
}

// Returns an empty string on success, with the new sprite appended as the last element of
// advertTextures. On failure the text says why and the list is unchanged.
std::string DUZ_Manager::AddTexture(const std::string& bytes, const std::string& label) {
    std::variant<engine::RgbaImage, std::string> decoded = engine::DecodeImage(bytes);
    if (std::string* message = std::get_if<std::string>(&decoded)) return *message;
    engine::RuntimeSprite sprite =
        engine::TextureStore::Of(scene()).AddRuntime("promo/" + label, std::move(std::get<engine::RgbaImage>(decoded)));
    if (!sprite) return "the picture could not be made into a texture";
    advertTextures.push_back(std::move(sprite));
    return {};
}

// Goes through the slot's offsets one after the other, loading a picture only if it is out of
// date, belongs to an active advert of another app and is not being loaded elsewhere. Each load
// comes from the cached file or the network, with frame waits between its steps. A failed load
// ends the whole routine, so the deeper offsets then wait for the next request. The parameters are
// taken by value because the routine outlives the call that started it.
engine::Routine DUZ_Manager::DownloadAdTexture(int jsonFileId, int wantedSlotInt) {
    co_await engine::NextFrame{};
    const int deepest = GetMaxAdOffset(wantedSlotInt);
    // Slot numbers start at 1, so slot 3 is read at index 2. A missing file or slot counts as 0
    // adverts, which ends the loop.
    const auto advertCount = [&] {
        const std::size_t position = static_cast<std::size_t>(wantedSlotInt - 1);
        if (!DoesSlotFileIdExist(jsonFileId) || wantedSlotInt < 1) return 0;
        const std::vector<AdSlotData>& slots = advertData[static_cast<std::size_t>(jsonFileId)].slotInts;
        return position < slots.size() ? static_cast<int>(slots[position].advert.size()) : 0;
    };
    // The count is asked again each round because the records can change during the waits. A depth
    // of 2 with five adverts visits offsets 0, 1 and 2; with two adverts it visits 0 and 1.
    for (int i = 0; i <= deepest && i < advertCount(); ++i) {
        const char16_t letter = GetSlotChar(jsonFileId, wantedSlotInt, i, nullptr);
        // The records may be replaced at every wait, so the advert is found afresh after each.
        const auto advert = [&] { return GetAdDataByChar(jsonFileId, wantedSlotInt, letter); };
        const std::string name = SlotName(wantedSlotInt, letter);
        DebugLog(std::string("char was ") + static_cast<char>(letter));
        DebugLog("i was " + std::to_string(i));
        if (!advert()) continue;
        DebugLog(std::string("(char: ") + static_cast<char>(letter) + ") Load tex for " + advert()->adUrl);
        // This reference is good only until the next wait. What is needed later (name, picture,
        // file) is copied out before then.
        const AdData& found = *advert();
        // A ready picture stamped 100 is current while newUpdateTime is 100 and out of date once
        // the feed raises it to 101.
        const bool current = found.isTextureReady && found.lastUpdated >= found.newUpdateTime;
        // Two routines of one slot may overlap (a refresh at start-up and one after the feed): the
        // picture another is loading is left to it, so it is asked for, and fails, once.
        const std::string picture = found.fileName.empty() ? found.imgUrl : found.fileName;
        if (!current && !found.isSelf && found.isActive && !_picturesLoading.contains(picture)) {
            const PictureLoading loading(_picturesLoading, picture);
            std::string nameProblem;
            const std::filesystem::path file = ImageCachePath(found, nameProblem);
            if (!nameProblem.empty()) {
                engine::Log::Warning("DUZ: the image of {} is kept in memory only: its file name \"{}\" is "
                                     "refused ({})",
                                     name, found.fileName, nameProblem);
            }
            advert()->lastUpdated = advert()->newUpdateTime;
            advert()->isDownloading = true;
            co_await engine::NextFrame{};
            if (!advert()) co_return;
            // Both conditions are needed: a picture marked as cached but without a usable path is
            // fetched over the network.
            if (advert()->isTextureFileCached && !file.empty()) {
                DebugLog("Starting ad download of " + advert()->packageName + " " + name + " (CACHED)");
                std::error_code missing;
                // The cached flag is stored with the records, so it can outlive the file itself.
                if (!std::filesystem::exists(file, missing)) {
                    FirebaseAnalyticsManager::LogError("DUZ saved cached image missing!");
                    advert()->isTextureFileCached = false;
                    SaveDUZData(false);
                    co_await engine::NextFrame{};
                    // With the flag cleared, the new routine takes the network branch instead of
                    // coming back here. It waits a frame before it looks at the loading set, and
                    // by then this routine has returned and released the picture.
                    LoadSlotImages(jsonFileId, wantedSlotInt);
                    co_return;
                }
                DebugLog("Cached file exists for " + name);
                co_await engine::NextFrame{};
                std::string problem;
                try {
                    // An unreadable file throws and an undecodable one returns a message; both end
                    // up in problem and are handled together below.
                    problem = AddTexture(engine::ReadRegularFile(file, kImageMaxBytes), name);
                } catch (const engine::FileReadError& e) {
                    problem = e.what();
                }
                if (!problem.empty()) {
                    // A damaged file is dropped, so the next refresh downloads the picture again.
                    FirebaseAnalyticsManager::LogError("DUZ failed to load cached file - " + problem);
                    DebugLog("DUZ Failed to load cached file " + name);
                    std::error_code kept;
                    // The error code overload does not throw, and its result is ignored: even if
                    // the file stays, the cleared flag sends the next load to the network.
                    std::filesystem::remove(file, kept);
                    if (AdData* gone = advert()) gone->isTextureFileCached = false;
                    SaveDUZData(false);
                    co_return;
                }
                ++_imagesFromDisk;
                DebugLog("Ad texture added for" + name);
            } else {
                DebugLog("Starting ad download of " + advert()->packageName + " " + name + " (NOT CACHED)");
                engine::net::WebClient* web = scene().services().Get<engine::net::WebClient>();
                if (!web) co_return;
                // The local answer keeps the response alive; the reference taken from it below is
                // still used after further frame waits.
                const engine::AsyncResult<engine::net::WebResponse> answer =
                    web->Get(ConvertToSecureProtocol(advert()->imgUrl), {.maxBytes = kImageMaxBytes});
                co_await answer;
                if (!advert()) co_return;
                const engine::net::WebResponse& response = answer.Value();
                if (!response.ok()) {
                    ReportImageFailure(picture, "DUZ image download error - " + ErrorText(response));
                    co_return;
                }
                co_await engine::NextFrame{};
                if (const std::string problem = AddTexture(response.body, name); !problem.empty()) {
                    // Not a picture the game can show: nothing is kept, the next refresh asks again.
                    ReportImageFailure(picture, "DUZ image download error - " + problem);
                    co_return;
                }
                ++_imagesDownloaded;
                co_await engine::NextFrame{};
                if (!advert()) co_return;
                if (!file.empty()) {
                    std::error_code made;
                    std::filesystem::create_directories(file.parent_path(), made);
                    // A folder that already exists is no error here. The write is tried only when
                    // the folder step succeeded, and an empty optional means that the file was
                    // written.
                    const std::optional<std::string> failed =
                        made ? std::optional<std::string>(made.message()) : engine::WriteWholeFile(file, response.body);
                    if (failed) {
                        FirebaseAnalyticsManager::LogError("DUZ failed to create cache file - " + *failed);
                        co_return;
                    }
                    // Set only after the write succeeded and saved right away, so the stored
                    // records do not promise a file that was never written.
                    advert()->isTextureFileCached = true;
                    SaveDUZData(false);
                }
            }
            AdData& loaded = *advert();
            DebugLog("DUZ done for " + name);
            loaded.adTextureId = static_cast<int>(advertTextures.size()) - 1;
            loaded.isTextureReady = true;
            loaded.isDownloading = false;
        }
        if (const AdData* finished = advert()) DebugLog("Finished ad download of " + finished->packageName);
        co_await engine::NextFrame{};
        // Raised for a step that loaded nothing as well, so a view still waiting can pick up a
        // picture that another routine loaded. Views that already show an advert ignore it.
        OnDUZImageDownloaded.Raise();
        co_await engine::NextFrame{};
    }
}

void DUZ_Manager::ReportImageFailure(const std::string& picture, const std::string& report) {
    // insert returns false in second when the picture is already in the set, so its first failure
    // is reported as an error and later ones go only to the debug log.
    if (!_pictureFailuresReported.insert(picture).second) {
        DebugLog(report + " (reported before)");
        return;
    }
    FirebaseAnalyticsManager::LogError(report);
}

// Gives an empty sprite whenever there is no manager, no advert for the offset or no loaded
// picture, and SetupAdvert hides the view on that. The index is checked for being negative before
// the cast, since -1 as size_t would be a huge number.
engine::RuntimeSprite DUZ_Manager::GetAdTexture(int jsonFileId, int wantedSlotInt, int offset) {
    const DUZ_Manager* manager = Instance.Get();
    const AdData* advert = GetShownAd(jsonFileId, wantedSlotInt, offset);
    if (!manager || !advert || !advert->isTextureReady || advert->adTextureId < 0 ||
        static_cast<std::size_t>(advert->adTextureId) >= manager->advertTextures.size()) {
        return {};
    }
    return manager->advertTextures[static_cast<std::size_t>(advert->adTextureId)];
}

}  // namespace game
