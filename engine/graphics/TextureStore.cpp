/*
 * Keeps named images in a map, each stamped with a version that tells a replaced image from its
 * predecessor.
 */
#include "engine/graphics/TextureStore.h"

#include "engine/core/Scene.h"

namespace engine {

TextureStore& TextureStore::Of(Scene& scene) {
    return scene.services().GetOrEmplace<TextureStore>();
}

void TextureStore::Set(const std::string& name, RgbaImage image) {
    if (image.empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return;
    // The counter is shared by all names and survives Remove, so a name removed and set again
    // still gets a new version.
    entries_[name] = Entry{std::make_shared<const RgbaImage>(std::move(image)), ++version_};
}

void TextureStore::Remove(std::string_view name) {
    if (auto it = entries_.find(name); it != entries_.end()) entries_.erase(it);
}

const TextureStore::Entry* TextureStore::Find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace engine
