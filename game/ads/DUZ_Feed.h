#pragma once
// Reading one cross-promotion feed: the checks a downloaded document passes before it is used, and the
// merge of one of its entries into the list the feed routine builds, carrying the image state and the
// rotation position over from the live records where they still apply.

#include "engine/net/WebRequest.h"
#include "game/ads/DUZ_Records.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

// Why a feed run ends: the error report and the verbose log's line.
struct FeedFailure {
    std::string report;
    std::string debug;
};

// What went wrong with a request, for an error report: the client's message, else the status.
std::string ErrorText(const engine::net::WebResponse& response);

// The document of a feed response, or why it cannot be used (an error, a server-side error page, an
// empty body, JSON that does not fit, null, no slots).
std::variant<JsonFileData, FeedFailure> ReadFeedResponse(const engine::net::WebResponse& response);

// Whether the lower-cased packageName contains any of installedApps (lower-case already).
bool IsPackageInstalled(const std::vector<std::string>& installedApps, std::string_view packageName);

// One feed file being merged: the list under construction, the live records it inherits from, and what
// the merge found out about the file.
struct FeedMerge {
    AdRecords& fresh;
    const AdRecords& live;
    int fileId = 0;
    std::string_view bundleId;
    const std::vector<std::string>& installedApps;
    bool randomize = false;  // a slot has no live counterpart: draw rotation positions
    bool refresh = false;    // an advert's image must be (re)loaded
};

struct MergeOutcome {
    enum class Kind { Merged, Skipped, Failed } kind = Kind::Merged;
    FeedFailure failure;  // Failed: the report and line; Skipped: only the line
};

// Merges entry into merge.fresh[merge.fileId], which must exist.
MergeOutcome MergeFeedEntry(FeedMerge& merge, const JsonSlotData& entry);

}  // namespace game
