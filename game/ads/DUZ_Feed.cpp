/*
 * Checks a downloaded feed and merges its entries, one per call, into a fresh record list.
 * ReadFeedResponse comes first and yields either a document with at least one slot or the reason
 * to stop. MergeFeedEntry then finds or creates the entry's slot and advert, fills them in, and
 * takes the rotation position and image state from the live records at the same positions. The
 * randomize and refresh flags in FeedMerge gather over the entries of a file: a call may raise
 * them but does not lower them.
 */
#include "game/ads/DUZ_Feed.h"

#include "engine/io/Record.h"
#include "game/ads/DUZ_Text.h"

#include <algorithm>

namespace game {
namespace {

FeedFailure Failure(std::string report, std::string debug) { return {std::move(report), std::move(debug)}; }

std::string LetterText(char16_t letter) { return std::string(1, static_cast<char>(letter)); }

}  // namespace

std::string ErrorText(const engine::net::WebResponse& response) {
    // The client's message is preferred. Without one, status 404 gives "HTTP status 404", and
    // status 0, meaning no HTTP answer, falls back to the numeric error code.
    if (!response.message.empty()) return response.message;
    if (response.status != 0) return "HTTP status " + std::to_string(response.status);
    return "request error " + std::to_string(static_cast<int>(response.error));
}

std::variant<JsonFileData, FeedFailure> ReadFeedResponse(const engine::net::WebResponse& response) {
    if (!response.ok()) {
        const std::string error = ErrorText(response);
        return Failure("DUZ JSON download error - " + error, "JSON download error! " + error);
    }
    const std::string& body = response.body;
    // The error page is looked for before parsing, so it gets its own report instead of a JSON
    // error. The text is matched anywhere in the body, so a valid feed containing this phrase
    // would be turned down too.
    if (body.find("There was an error") != std::string::npos) {
        return Failure("DUZ JSON download error! Serverside system error!",
                       "JSON download error! Serverside system error!");
    }
    if (body.empty()) return Failure("DUZ JSON download error! Empty JSON!", "JSON download error! Empty JSON!");
    // Trimming lets "null" with spaces or a line end around it count as null as well.
    if (TrimWhiteSpace(body) == "null") return Failure("DUZ temp advert data null!", "Temp advert data was null!");
    JsonFileData document;
    try {
        document = engine::FromJson<JsonFileData>(body);
    } catch (const engine::RecordError& error) {
        return Failure(std::string("DUZ JSON data invalid - ") + error.what(),
                       std::string("JSON data invalid!") + error.what());
    }
    if (document.slots.empty()) return Failure("DUZ temp advert data no slots!", "Temp advert data has no slots!");
    return document;
}

bool IsPackageInstalled(const std::vector<std::string>& installedApps, std::string_view packageName) {
    std::string lower(packageName);
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // This is a substring test: an installed "com.foo" also matches the package "com.foo.bar". An
    // empty string in installedApps would match every package, so the list must not hold one.
    return std::any_of(installedApps.begin(), installedApps.end(),
                       [&](const std::string& app) { return lower.find(app) != std::string::npos; });
}

MergeOutcome MergeFeedEntry(FeedMerge& merge, const JsonSlotData& entry) {
    const auto fail = [](std::string report, std::string debug) {
        return MergeOutcome{MergeOutcome::Kind::Failed, Failure(std::move(report), std::move(debug))};
    };
    const auto skip = [](std::string_view missing) {
        return MergeOutcome{MergeOutcome::Kind::Skipped,
                            Failure({}, "Missing slot parameter! " + std::string(missing) + " is missing")};
    };
    if (!entry.slotid) return skip("slotid");
    const std::string& slotId = *entry.slotid;
    const std::optional<int> number = ParseSlotInt(slotId);
    if (!number) {
        return fail("DUZ failed to parse slot int from '" + slotId + "'",
                    "Failed to parse slot int from '" + slotId + "'");
    }
    const std::optional<char16_t> letter = ParseSlotChar(slotId);
    if (!letter) {
        return fail("DUZ failed to parse slot char from '" + slotId + "'",
                    "Failed to parse slot char from '" + slotId + "'");
    }
    const int fileId = merge.fileId;
    AdRecords& fresh = merge.fresh;
    if (!GetAdSlotData(fresh, fileId, *number)) {
        // Adding a slot can move the vector's elements, so the reference to the slot is taken only
        // after this step. The advert's reference below likewise waits until slot.advert has
        // grown.
        fresh[static_cast<std::size_t>(fileId)].slotInts.emplace_back(*number);
    }
    const int slotIndex = GetSlotIndex(fresh, fileId, *number);
    if (slotIndex < 0) return fail("DUZ failed to get slotDataIndex", "Failed to get slotDataIndex!");
    AdSlotData& slot = fresh[static_cast<std::size_t>(fileId)].slotInts[static_cast<std::size_t>(slotIndex)];
    if (!GetAdDataByChar(fresh, fileId, *number, *letter)) slot.advert.emplace_back(*letter);

    // The live records are addressed by position: the feed keeps its order from run to run.
    const AdSlotData* liveSlot = nullptr;
    if (DoesSlotFileIdExist(merge.live, fileId)) {
        const std::vector<AdSlotData>& liveSlots = merge.live[static_cast<std::size_t>(fileId)].slotInts;
        if (static_cast<std::size_t>(slotIndex) < liveSlots.size())
            liveSlot = &liveSlots[static_cast<std::size_t>(slotIndex)];
    }
    if (liveSlot) {
        // Carrying the position over lets the rotation go on where it was instead of restarting
        // with each feed.
        slot.lastSlotId = liveSlot->lastSlotId;
    } else {
        merge.randomize = true;
    }

    const int advertIndex = GetAdIndex(fresh, fileId, *number, *letter);
    if (advertIndex < 0) {
        const std::string where = std::to_string(*number) + ", " + LetterText(*letter);
        return fail("DUZ failed to get slotAdIndex, could not find " + where,
                    "Failed to get slotAdIndex! Could not find " + where);
    }
    AdData& advert = slot.advert[static_cast<std::size_t>(advertIndex)];
    // A skip from here on undoes nothing: the slot and advert created above stay in the fresh
    // list, with the fields not yet reached at their defaults.
    if (!entry.adurl) return skip("adurl");
    advert.packageName = PackageNameFromUrl(*entry.adurl);
    if (!entry.imgurl) return skip("imgurl");
    advert.fileName = slotId + ImageExtensionFromUrl(*entry.imgurl);
    advert.isSelf = advert.packageName.find(merge.bundleId) != std::string::npos;
    advert.isActive = entry.active;
    advert.isInstalled = IsPackageInstalled(merge.installedApps, advert.packageName);
    advert.adUrl = *entry.adurl;
    advert.imgUrl = *entry.imgurl;

    const AdData* liveAdvert = liveSlot && static_cast<std::size_t>(advertIndex) < liveSlot->advert.size()
                                   ? &liveSlot->advert[static_cast<std::size_t>(advertIndex)]
                                   : nullptr;
    // The image state is kept only if the live advert has a timestamp at least as new as the
    // entry's. With a live value of 200, an entry at 200 keeps the picture and one at 201 asks for
    // a refresh; a live value of 0 asks for one whatever the entry says.
    if (liveAdvert && liveAdvert->newUpdateTime != 0 && liveAdvert->newUpdateTime >= entry.updatetime) {
        advert.adTextureId = liveAdvert->adTextureId;
        advert.isTextureReady = liveAdvert->isTextureReady;
        advert.lastUpdated = liveAdvert->lastUpdated;
        advert.isTextureFileCached = liveAdvert->isTextureFileCached;
        advert.isDownloading = liveAdvert->isDownloading;
    } else {
        merge.refresh = true;
    }
    // DownloadAdTexture compares this with lastUpdated to tell whether a loaded picture is still
    // current.
    advert.newUpdateTime = entry.updatetime;
    // The default outcome is Kind::Merged with empty failure texts.
    return {};
}

}  // namespace game
