// The cross-promotion data side: one feed entry merged against live records (one a frame, so it must
// stay far below a frame), the cache of 100 slots of 10 adverts encoded and decoded, and the rotation's
// walk that picks the advert a slot view shows.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/ads/DUZ_Cache.h"
#include "game/ads/DUZ_Feed.h"
#include "game/ads/DUZ_Manager.h"

#include <benchmark/benchmark.h>

namespace {

using namespace game;

AdRecords LargeRecords() {
    AdRecords records(1);
    for (int slot = 1; slot <= 100; ++slot) {
        AdSlotData data(slot);
        for (int i = 0; i < 10; ++i) {
            AdData advert(static_cast<char16_t>(u'a' + i));
            const std::string id = std::to_string(slot) + static_cast<char>('a' + i);
            advert.fileName = id + ".png";
            advert.packageName = "com.zandel.game" + id;
            advert.adUrl = "https://play.example/store/apps/details?id=" + advert.packageName + "&hl=en";
            advert.imgUrl = "https://cdn.example/uploads/adverts/" + id + ".png?v=2";
            advert.newUpdateTime = 1700000000;
            advert.isActive = true;
            data.advert.push_back(advert);
        }
        records[0].slotInts.push_back(std::move(data));
    }
    return records;
}

void MergeOneFeedEntry(benchmark::State& state) {
    const AdRecords live = LargeRecords();
    const std::vector<std::string> installed{"com.zandel.checkpointdrive", "com.zovoruradozu.other"};
    JsonSlotData entry{"100j", 1700000000, true, "http://play.example/store/apps/details?id=com.zandel.x&hl=en",
                       "https://cdn.example/uploads/adverts/100j.png?v=2"};
    // The worst case: the last slot of a full file, found after a walk over all the others.
    AdRecords fresh = live;
    for (auto _ : state) {
        FeedMerge merge{fresh, live, 0, "com.zandel.checkpointdrive", installed};
        benchmark::DoNotOptimize(MergeFeedEntry(merge, entry));
    }
}
BENCHMARK(MergeOneFeedEntry)->Unit(benchmark::kMicrosecond);

void EncodeCache(benchmark::State& state) {
    const AdRecords records = LargeRecords();
    CacheCodecError error;
    for (auto _ : state) benchmark::DoNotOptimize(EncodeDUZData(records, error));
}
BENCHMARK(EncodeCache)->Unit(benchmark::kMillisecond);

void DecodeCache(benchmark::State& state) {
    CacheCodecError error;
    const std::string text = *EncodeDUZData(LargeRecords(), error);
    for (auto _ : state) benchmark::DoNotOptimize(DecodeDUZData(text, error));
}
BENCHMARK(DecodeCache)->Unit(benchmark::kMillisecond);

// The walk behind every slot view's picture, at offsets 0 (the main advert) to 3 (the back screen's
// last): the last slot of 100, whose ten adverts hold this game itself, two inactive ones, three already
// installed and two that repeat a package, so the walk passes over most of them, the installed ones
// twice. The manager is not started: no feed, no cache, only the records.
void SelectSlotAdvert(benchmark::State& state) {
    engine::Scene scene;
    auto& manager = scene.CreateObject("Promo").AddComponent<DUZ_Manager>();
    manager.advertData = LargeRecords();
    std::vector<AdData>& adverts = manager.advertData[0].slotInts.back().advert;
    adverts[0].isSelf = true;
    adverts[1].isActive = adverts[2].isActive = false;
    adverts[3].isInstalled = adverts[4].isInstalled = adverts[5].isInstalled = true;
    adverts[7].packageName = adverts[6].packageName;
    adverts[9].packageName = adverts[8].packageName;
    const int offset = static_cast<int>(state.range(0));
    char16_t shown = 0;
    for (auto _ : state) {
        shown = manager.PeekSlotChar(0, 100, offset);
        benchmark::DoNotOptimize(shown);
    }
    if (shown == 0) state.SkipWithError("the walk found nothing to show");
}
BENCHMARK(SelectSlotAdvert)->ArgName("offset")->DenseRange(0, 3);

}  // namespace
