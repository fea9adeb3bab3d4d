/*
 * Keeps C++ builders in a map keyed by path and hands paths without one to the fallback, so a
 * builder wins over a file with the same path.
 */
#include "engine/core/Templates.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

void Templates::Register(std::string path, Builder builder) {
    builders_[std::move(path)] = std::move(builder);
}

// Set both functions or neither: Instantiate calls exists whenever a fallback is present.
void Templates::SetFallback(Fallback fallback, std::function<bool(std::string_view path)> exists) {
    fallback_ = std::move(fallback);
    fallbackHas_ = std::move(exists);
}

bool Templates::Has(std::string_view path) const {
    return builders_.find(path) != builders_.end();
}

bool Templates::CanInstantiate(std::string_view path) const {
    return Has(path) || (fallbackHas_ && fallbackHas_(path));
}

std::vector<std::string> Templates::Paths() const {
    std::vector<std::string> out;
    out.reserve(builders_.size());
    for (const auto& [path, builder] : builders_) out.push_back(path);
    return out;
}

GameObject* Templates::Instantiate(Scene& scene, std::string_view path, GameObject* parent) const {
    const auto it = builders_.find(path);
    if (it == builders_.end()) {
        if (fallback_ && fallbackHas_(path)) return fallback_(scene, path, parent);
        Log::Error("no object template at \"{}\"", path);
        return nullptr;
    }
    // Holds back the Awake of new components until the builder has returned, when the whole group
    // exists.
    auto batch = scene.BeginBatch();
    return &it->second(scene, parent);
}

}  // namespace engine
