#pragma once
// The ears of the scene. Its global pause halts every sound except those flagged ignoreListenerPause
// (the game pauses it together with the time scale); paused sounds resume where they stopped.

#include "engine/core/Component.h"

#include <atomic>

namespace engine {

class AudioListener : public Component {
  public:
    // Pauses (true) or resumes (false) every sound that does not ignore the listener pause. Takes effect
    // from the next frame on; process-wide, like the device it stands for.
    static void SetPause(bool paused) { paused_.store(paused); }
    static bool pause() { return paused_.load(); }

  private:
    static inline std::atomic<bool> paused_{false};
};

}  // namespace engine
