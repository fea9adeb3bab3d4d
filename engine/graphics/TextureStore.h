#pragma once
// Images the game hands to the renderer by name at run time (downloaded promotion pictures, generated
// icons). A name here wins over a file of the same name in the assets. Kept in the scene's services;
// headless runs keep the images without drawing them. Main thread only.

#include "engine/graphics/RgbaImage.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Scene;

class TextureStore {
  public:
    struct Entry {
        std::shared_ptr<const RgbaImage> image;
        std::uint64_t version = 0;  // changes on every Set of the name
    };

    // The scene's store, created on first use.
    static TextureStore& Of(Scene& scene);

    // Adds or replaces the image of that name; an empty image is ignored.
    void Set(const std::string& name, RgbaImage image);
    void Remove(std::string_view name);
    // The entry, or null when the name is unknown.
    const Entry* Find(std::string_view name) const;
    std::size_t size() const { return entries_.size(); }

  private:
    std::map<std::string, Entry, std::less<>> entries_;
    std::uint64_t version_ = 0;
};

}  // namespace engine
