/*
 * Loads the faces once and keeps baked atlases in a map keyed by style and clamped size. Prepare
 * fills several entries ahead of time, and Atlas finds them or bakes what is absent. Both change
 * the map without a lock, so their calls must not overlap. Entries are not replaced, so a returned
 * reference lasts as long as the library.
 */
#include "engine/render/FontLibrary.h"

#include <algorithm>
#include <thread>

namespace engine {

FontLibrary::FontLibrary(const std::filesystem::path& directory) {
    static constexpr std::array<const char*, 4> kFiles = {
        "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};
    for (std::size_t i = 0; i < kFiles.size(); ++i) faces_[i] = FontFace::Load(directory / kFiles[i]);
}

std::pair<int, int> FontLibrary::Slot(bool bold, bool italic, int pixelSize) {
    // Bold adds 1 and italic 2, matching the order of kFiles. Clamping here makes sizes 256 and
    // 300 share one atlas.
    return {(bold ? 1 : 0) + (italic ? 2 : 0), std::clamp(pixelSize, 4, 256)};
}

const FontAtlas& FontLibrary::Atlas(bool bold, bool italic, int pixelSize) {
    const auto slot = Slot(bold, italic, pixelSize);
    auto& atlas = atlases_[slot];
    if (!atlas)
        atlas = std::make_unique<FontAtlas>(faces_[static_cast<std::size_t>(slot.first)].get(), slot.second);
    return *atlas;
}

void FontLibrary::Prepare(const std::vector<Key>& keys) {
    std::vector<std::pair<int, int>> missing;
    for (const Key& k : keys) {
        const auto slot = Slot(k.bold, k.italic, k.pixelSize);
        if (!atlases_.contains(slot) && std::find(missing.begin(), missing.end(), slot) == missing.end())
            missing.push_back(slot);
    }
    if (missing.size() < 2) return;  // one atlas is baked on first use just as fast
    // Each thread bakes into its own slot of `baked`; the map is only touched here, after the joins.
    std::vector<std::unique_ptr<FontAtlas>> baked(missing.size());
    std::vector<std::thread> workers;
    // The hardware count may be 0 when unknown, hence the minimum of 1.
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    for (std::size_t t = 0; t < std::min(threads, missing.size()); ++t) {
        workers.emplace_back([&, t] {
            // With 4 threads and 6 atlases, worker 0 bakes items 0 and 4 and worker 1 items 1 and
            // 5.
            for (std::size_t i = t; i < missing.size(); i += threads) {
                baked[i] = std::make_unique<FontAtlas>(
                    faces_[static_cast<std::size_t>(missing[i].first)].get(), missing[i].second);
            }
        });
    }
    for (auto& w : workers) w.join();
    for (std::size_t i = 0; i < missing.size(); ++i) atlases_[missing[i]] = std::move(baked[i]);
}

}  // namespace engine
