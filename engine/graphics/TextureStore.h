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

// A picture put in the store at run time, shown by giving its name to an Image or a sprite renderer.
// Copies share the picture; the store drops it when the last copy goes (an empty handle holds none).
class RuntimeSprite {
  public:
    RuntimeSprite() = default;
    // The sprite name to draw it by; empty for an empty handle.
    const std::string& name() const;
    int width() const;
    int height() const;
    explicit operator bool() const { return lease_ != nullptr; }

  private:
    friend class TextureStore;
    struct Lease;
    std::shared_ptr<const Lease> lease_;
};

class TextureStore {
  public:
    struct Entry {
        std::shared_ptr<const RgbaImage> image;
        std::uint64_t version = 0;  // changes on every Set of the name
    };

    TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // The scene's store, created on first use.
    static TextureStore& Of(Scene& scene);

    // Adds or replaces the image of that name; an empty image is ignored.
    void Set(const std::string& name, RgbaImage image);
    void Remove(std::string_view name);
    // The entry, or null when the name is unknown.
    const Entry* Find(std::string_view name) const;
    std::size_t size() const;

    // Adds an image under a name of its own made from label ("runtime/<label>#<n>"), so two pictures
    // with the same label never replace each other. An empty or malformed image gives an empty handle.
    RuntimeSprite AddRuntime(std::string_view label, RgbaImage image);

  private:
    struct State {
        std::map<std::string, Entry, std::less<>> entries;
        std::uint64_t version = 0;
        std::uint64_t runtimeNames = 0;
    };
    // Shared so a handle that outlives the store (a component torn down after the services) finds it
    // gone instead of freed.
    std::shared_ptr<State> state_;
    friend struct RuntimeSprite::Lease;
};

}  // namespace engine
