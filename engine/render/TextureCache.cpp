/*
 * Turns names into OpenGL textures and owns them until destruction. Get searches render targets,
 * then the store, then its own map, and uploads only on a miss or when the store's version has
 * changed. File loads that fail share one placeholder texture, so code that deletes an entry's
 * texture first compares its id with the placeholder's. Every method that touches textures, the
 * constructor and destructor included, needs a current OpenGL context.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/graphics/TextureStore.h"
#include "engine/render/PngFile.h"

#include <glm/common.hpp>

namespace engine {

TextureCache::TextureCache(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {
    white_ = Upload(RgbaImage::Filled(1, 1, 255, 255, 255));
    placeholder_ = Upload(RgbaImage::Placeholder(16));
    placeholder_.placeholder = true;
}

TextureCache::~TextureCache() {
    for (auto& [name, e] : textures_) {
        // Entries that failed to load hold a copy of placeholder_ with the same id, which is
        // deleted once, below.
        if (e.texture.id != placeholder_.id) glDeleteTextures(1, &e.texture.id);
    }
    for (auto& [name, t] : targets_) {
        glDeleteFramebuffers(1, &t.framebuffer);
        glDeleteRenderbuffers(1, &t.depth);
        glDeleteTextures(1, &t.texture.id);
    }
    glDeleteTextures(1, &white_.id);
    glDeleteTextures(1, &placeholder_.id);
}

GlTexture TextureCache::Upload(const RgbaImage& image) {
    GlTexture t;
    t.width = image.width;
    t.height = image.height;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    // Mipmaps are averaged here rather than with glGenerateMipmap: a software driver would compile a
    // blit shader for that on first use, which costs more start-up time than the few small sprites.
    RgbaImage level = image;
    int mip = 0;
    // The chain runs down to 1x1, so mip ends as the index of the last level: a 16x16 image adds
    // 8, 4, 2 and 1 and ends at 4. A 1x1 image skips the loop and stays complete with a maximum
    // level of 0.
    while (level.width > 1 || level.height > 1) {
        level = HalveImage(level);
        glTexImage2D(GL_TEXTURE_2D, ++mip, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.pixels.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mip);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return t;
}

std::filesystem::path TextureCache::Resolve(std::string_view name) const {
    const std::filesystem::path p(name);
    if (p.is_absolute()) return p;
    // Any dot in the last path component counts as an extension, so "v1.5" is looked up as it
    // stands, without ".png" added.
    if (p.has_extension()) return assetsDir_ / p;
    if (p.has_parent_path()) return assetsDir_ / (std::string(name) + ".png");
    return assetsDir_ / "sprites" / (std::string(name) + ".png");
}

GlTexture TextureCache::Load(std::string_view name) {
    const std::filesystem::path file = Resolve(name);
    auto result = ReadPng(file);
    if (auto* message = std::get_if<std::string>(&result)) {
        Log::Warning("texture '{}': {}; drawing a magenta placeholder", name, *message);
        return placeholder_;
    }
    return Upload(std::get<RgbaImage>(result));
}

// The reference points into a map node, so later insertions don't move it, but a newer store
// version overwrites the texture it refers to and deletes the old id. Callers that keep a bare id
// across such a refresh would hold a deleted texture.
const GlTexture& TextureCache::Get(std::string_view name) {
    if (name.empty()) return white_;
    if (auto t = targets_.find(name); t != targets_.end()) return t->second.texture;
    const TextureStore::Entry* stored = store_ ? store_->Find(name) : nullptr;
    auto it = textures_.find(name);
    // An entry the store no longer lists keeps its last texture. One loaded from a file has
    // version 0, so it is replaced once the store offers that name with another version.
    if (it != textures_.end() && (!stored || it->second.storeVersion == stored->version))
        return it->second.texture;
    if (it != textures_.end() && it->second.texture.id != placeholder_.id)
        glDeleteTextures(1, &it->second.texture.id);
    Entry entry;
    if (stored) {
        entry.texture = Upload(*stored->image);
        entry.storeVersion = stored->version;
    } else {
        entry.texture = Load(name);
    }
    auto& slot = textures_[std::string(name)];
    slot = entry;
    // Failed loads are stored as well, so a missing file is not read again on each call.
    return slot.texture;
}

std::vector<GLuint> TextureCache::LoadAllSprites() {
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& file : std::filesystem::directory_iterator(assetsDir_ / "sprites", error)) {
        if (file.path().extension() == ".png") Get(file.path().stem().string());
    }
    std::vector<GLuint> ids{white_.id};
    // The placeholder's id can appear several times here, once for each name that failed to load.
    for (const auto& [name, e] : textures_) ids.push_back(e.texture.id);
    for (const auto& [name, t] : targets_) ids.push_back(t.texture.id);
    return ids;
}

RenderTarget& TextureCache::Target(const std::string& name, glm::ivec2 size) {
    // A zero or negative dimension becomes 1, so storage is never requested with an invalid or
    // empty size.
    size = glm::max(size, glm::ivec2(1));
    RenderTarget& t = targets_[name];
    // An unchanged size returns before any OpenGL call, leaving the bindings and the drawn image
    // as they were. A new size reallocates storage under the same ids, so ids held elsewhere stay
    // valid, but the previous image is lost.
    if (t.framebuffer && t.texture.width == size.x && t.texture.height == size.y) return t;
    if (!t.framebuffer) {
        glGenFramebuffers(1, &t.framebuffer);
        glGenRenderbuffers(1, &t.depth);
        glGenTextures(1, &t.texture.id);
    }
    t.texture.width = size.x;
    t.texture.height = size.y;
    t.texture.bottomUp = true;
    glBindTexture(GL_TEXTURE_2D, t.texture.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // One level only, so samplers asking for mipmaps still find the texture complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture.id, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    // The new size is already recorded, so this is logged once per size change rather than at
    // every call.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("render target '{}' ({}x{}) is incomplete; the camera draws nothing into it", name, size.x,
                   size.y);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return t;
}

}  // namespace engine
