// A downloaded cross-promotion feed as the feed routine takes it: the checks on the body, then each
// entry merged into the fresh records, once with no live records (the first run) and once over the
// records of the first (a refresh, carrying the image state and rotation over).
#include "engine/net/WebRequest.h"
#include "fuzz/ForgetLog.h"
#include "game/ads/DUZ_Feed.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <variant>
#include <vector>

namespace {

// One feed run over live; false when the run ends with a failure, as the routine's does.
bool Merge(const game::JsonFileData& document, int fileId, const game::AdRecords& live,
           game::AdRecords& fresh) {
    static const std::vector<std::string> installed = {"com.zandel.glimmerfengolf"};
    if (fresh.size() <= static_cast<std::size_t>(fileId)) fresh.resize(static_cast<std::size_t>(fileId) + 1);
    game::FeedMerge merge{fresh, live, fileId, "com.zandel.checkpointdrive", installed};
    for (const game::JsonSlotData& entry : document.slots) {
        if (game::MergeFeedEntry(merge, entry).kind == game::MergeOutcome::Kind::Failed) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::ForgetLog forget;
    FuzzedDataProvider input(data, size);
    const int fileId = input.ConsumeIntegralInRange<int>(0, 2);
    engine::net::WebResponse response;
    response.status = 200;
    response.body = input.ConsumeRemainingBytesAsString();
    const auto read = game::ReadFeedResponse(response);
    const game::JsonFileData* document = std::get_if<game::JsonFileData>(&read);
    if (!document) return 0;
    game::AdRecords first;
    if (!Merge(*document, fileId, {}, first)) return 0;
    game::AdRecords second;
    Merge(*document, fileId, first, second);
    (void)game::DeepCopyAsJsonFileData(second);
    return 0;
}
