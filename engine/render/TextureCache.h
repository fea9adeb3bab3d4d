#pragma once
// The renderer's textures by name, uploaded on first use. A name is looked up as: a camera's target
// texture; an image in the scene's TextureStore; a file under the assets folder ("sprites/star" and
// "star" both find assets/sprites/star.png; a name with an extension is a path inside the assets,
// or an absolute path). A name that finds nothing is logged once with the file tried and drawn as a
// magenta placeholder.

#include "engine/graphics/RgbaImage.h"

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextureStore;

struct GlTexture {
    GLuint id = 0;
    int width = 0;
    int height = 0;
    // Rows stored bottom-up (a render target): flip v when sampling as a picture.
    bool bottomUp = false;
    bool placeholder = false;
};

// An offscreen colour texture with a depth buffer that a camera draws into.
struct RenderTarget {
    GLuint framebuffer = 0;
    GLuint depth = 0;
    GlTexture texture;
};

class TextureCache {
  public:
    explicit TextureCache(std::filesystem::path assetsDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The store consulted before files (may be null).
    void SetStore(const TextureStore* store) { store_ = store; }

    // The texture for a name (see above); an empty name gives the white texture.
    const GlTexture& Get(std::string_view name);
    // A 1x1 white texture, for untextured drawing.
    const GlTexture& White() const { return white_; }
    // Uploads every picture of assets/sprites not uploaded yet and returns the ids of every texture
    // held (pictures, the white one, render targets).
    std::vector<GLuint> LoadAllSprites();
    // The render target of that name, (re)created at that size.
    RenderTarget& Target(const std::string& name, glm::ivec2 size);

    // Uploads an image as a texture (rows from the top), with mipmaps.
    static GlTexture Upload(const RgbaImage& image);
    // The file a name refers to (it may not exist).
    std::filesystem::path Resolve(std::string_view name) const;

  private:
    struct Entry {
        GlTexture texture;
        std::uint64_t storeVersion = 0;
    };
    GlTexture Load(std::string_view name);

    std::filesystem::path assetsDir_;
    const TextureStore* store_ = nullptr;
    GlTexture white_;
    GlTexture placeholder_;
    std::map<std::string, Entry, std::less<>> textures_;
    std::map<std::string, RenderTarget, std::less<>> targets_;
};

}  // namespace engine
