#pragma once
// Opens the sound device on a worker thread, so that looking for a sound card (without one, SDL's ALSA
// probe alone takes ~110 ms before the dummy driver is tried) never holds up the first frame. Until the
// device is ready the scene plays on its headless backend: sounds asked for meanwhile are counted there
// and not heard, except loops (music, engines), which the handover starts again on the device.
//
//   MixerOpener opener;            // the worker starts at once
//   opener.HandOver(audioSystem);  // main thread, between frames: true in the call that swapped it in

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace engine {

class AudioBackend;
class AudioSystem;

class MixerOpener {
  public:
    using OpenFunction = std::function<std::unique_ptr<AudioBackend>()>;

    // Runs open (SDL_mixer by default) on a worker thread. Start it after the main thread has set up
    // its SDL subsystems (video, gamepads): SDL's subsystem start-up is not safe to run twice at once.
    explicit MixerOpener(OpenFunction open = {});
    // Waits for the worker; a device it opened and never handed over closes here.
    ~MixerOpener();
    MixerOpener(const MixerOpener&) = delete;
    MixerOpener& operator=(const MixerOpener&) = delete;

    // Main thread, outside a frame: once the worker is done, gives the device it opened to audio.
    // True only in the call that handed it over; false while opening, and after a failed open (the
    // scene stays on its headless backend, the reason is in the log).
    bool HandOver(AudioSystem& audio);
    bool opening() const { return !done_.load(std::memory_order_acquire); }

  private:
    std::unique_ptr<AudioBackend> opened_;  // the worker's, until done_; then the main thread's
    std::atomic<bool> done_{false};
    bool taken_ = false;
    std::thread worker_;
};

}  // namespace engine
