/*
 * Detects when two consecutive frames have byte-identical keys and then copies the stored window
 * image back instead of having it drawn. Restore comes first, once the key is built, and settles
 * whether the frame repeats; Drawn follows only when Restore returned false, and relies on that
 * decision. For an unchanging scene, frame 1 is drawn, frame 2 is drawn and stored, and frame 3 is
 * the first one copied.
 */
#include "engine/render/StillFrame.h"

namespace engine {

StillFrame::~StillFrame() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteRenderbuffers(1, &color_);
}

bool StillFrame::Restore(glm::ivec2 size) {
    repeated_ = !last_.empty() && key_ == last_;
    if (!repeated_) {
        // The swap makes this key the one to compare with next time and reuses the old buffer's
        // capacity; Begin clears what lands in key_.
        last_.swap(key_);
        kept_ = false;
        return false;
    }
    if (!kept_ || size != size_) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

void StillFrame::Drawn(glm::ivec2 size) {
    // A frame whose key is new is not stored, so a moving scene never pays for the copy.
    if (!repeated_ || kept_) return;
    if (!EnsureTarget(size)) {
        Forget();
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    kept_ = true;
}

void StillFrame::Forget() {
    last_.clear();
    repeated_ = kept_ = false;
}

bool StillFrame::EnsureTarget(glm::ivec2 size) {
    // GL_SAMPLES describes the bound draw framebuffer, so the window must be bound before the
    // query.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    // A multisampled window cannot be blitted into: such a window is always drawn.
    if (samples > 0) return false;
    if (framebuffer_ && size == size_) return true;
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &color_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A zero size after a failure stops the early return above from accepting an incomplete
    // framebuffer.
    size_ = complete ? size : glm::ivec2(0, 0);
    return complete;
}

}  // namespace engine
