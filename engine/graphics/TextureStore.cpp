/*
 * Keeps named images in a shared state block and ties run-time pictures to reference-counted
 * handles. Adding one stores the image under a numbered name, then records that name and its
 * version in a lease; when the last handle copy goes, the lease removes the entry. Leases hold the
 * state weakly, so they do not keep a destroyed store's images alive.
 */
#include "engine/graphics/TextureStore.h"

#include "engine/core/Scene.h"

#include <fmt/format.h>

namespace engine {

struct RuntimeSprite::Lease {
    std::weak_ptr<TextureStore::State> store;
    std::string name;
    std::uint64_t version = 0;
    int width = 0;
    int height = 0;

    Lease(std::weak_ptr<TextureStore::State> owner, std::string spriteName, std::uint64_t setVersion, int w, int h)
        : store(std::move(owner)), name(std::move(spriteName)), version(setVersion), width(w), height(h) {}
    // A copied lease would erase the entry as soon as either copy died, so handles share one lease
    // by pointer.
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    // Only the picture this lease put there: a later Set of the same name is someone else's.
    ~Lease() {
        const auto state = store.lock();
        if (!state) return;
        if (auto it = state->entries.find(name); it != state->entries.end() && it->second.version == version)
            state->entries.erase(it);
    }
};

const std::string& RuntimeSprite::name() const {
    static const std::string kNone;
    return lease_ ? lease_->name : kNone;
}

int RuntimeSprite::width() const {
    return lease_ ? lease_->width : 0;
}

int RuntimeSprite::height() const {
    return lease_ ? lease_->height : 0;
}

TextureStore::TextureStore() : state_(std::make_shared<State>()) {}

TextureStore& TextureStore::Of(Scene& scene) {
    return scene.services().GetOrEmplace<TextureStore>();
}

namespace {
bool WellFormed(const RgbaImage& image) {
    // Widening before multiplying keeps large sizes from overflowing int; a 2 x 2 image must hold
    // exactly 16 bytes.
    return !image.empty() && image.pixels.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}
}  // namespace

void TextureStore::Set(const std::string& name, RgbaImage image) {
    if (!WellFormed(image)) return;
    // One counter serves all names, so a name removed and set again still gets a fresh version.
    state_->entries[name] = Entry{std::make_shared<const RgbaImage>(std::move(image)), ++state_->version};
}

void TextureStore::Remove(std::string_view name) {
    if (auto it = state_->entries.find(name); it != state_->entries.end()) state_->entries.erase(it);
}

const TextureStore::Entry* TextureStore::Find(std::string_view name) const {
    auto it = state_->entries.find(name);
    return it == state_->entries.end() ? nullptr : &it->second;
}

std::size_t TextureStore::size() const {
    return state_->entries.size();
}

RuntimeSprite TextureStore::AddRuntime(std::string_view label, RgbaImage image) {
    if (!WellFormed(image)) return {};
    std::string name = fmt::format("runtime/{}#{}", label, ++state_->runtimeNames);
    const int width = image.width, height = image.height;
    Set(name, std::move(image));
    RuntimeSprite sprite;
    // The image passed the same check above, so Set has just stored it and the current version is
    // this entry's.
    sprite.lease_ = std::make_shared<const RuntimeSprite::Lease>(state_, std::move(name), state_->version, width, height);
    return sprite;
}

}  // namespace engine
