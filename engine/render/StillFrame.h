#pragma once
// Keeps the window's 3D image while the scene holds still (a paused level under a menu): a frame whose
// key (every value the 3D pass draws from) repeats last frame's is copied back from a kept image
// instead of being rasterised again, which a software driver pays for per pixel.

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

namespace engine {

class StillFrame {
  public:
    StillFrame() = default;
    ~StillFrame();
    StillFrame(const StillFrame&) = delete;
    StillFrame& operator=(const StillFrame&) = delete;

    // Starts this frame's key.
    void Begin() { key_.clear(); }
    template <typename T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const std::size_t at = key_.size();
        key_.resize(at + sizeof(T));
        std::memcpy(key_.data() + at, &value, sizeof(T));
    }

    // When the key repeats last frame's and its image is kept: copies it into the window's framebuffer
    // and returns true. Otherwise the caller draws the frame and calls Drawn.
    bool Restore(glm::ivec2 size);
    // After a drawn frame: keeps the window's image when its key repeated last frame's.
    void Drawn(glm::ivec2 size);
    // Nothing kept holds: the next frame is drawn (the window is not drawn into, or cannot be kept).
    void Forget();

  private:
    bool EnsureTarget(glm::ivec2 size);

    std::vector<unsigned char> key_, last_;
    bool repeated_ = false;
    bool kept_ = false;
    GLuint framebuffer_ = 0, color_ = 0;
    glm::ivec2 size_{0, 0};
};

}  // namespace engine
