#include "engine/platform/MixerOpener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlMixerBackend.h"

#include <SDL.h>

#include <exception>

namespace engine {

MixerOpener::MixerOpener(OpenFunction open) {
    if (!open) open = [] { return std::unique_ptr<AudioBackend>(SdlMixerBackend::Open()); };
    worker_ = std::thread([this, open = std::move(open)] {
        try {
            opened_ = open();
        } catch (const std::exception& e) {
            Log::Error("audio: opening the device failed: {}; sounds are silent", e.what());
        }
        // SDL keeps per-thread data (its error text) for any thread that calls it and frees it only
        // for threads it started itself.
        SDL_TLSCleanup();
        done_.store(true, std::memory_order_release);
    });
}

MixerOpener::~MixerOpener() {
    if (worker_.joinable()) worker_.join();
}

bool MixerOpener::HandOver(AudioSystem& audio) {
    if (taken_ || opening()) return false;
    taken_ = true;
    if (!opened_) return false;
    audio.SetBackend(std::move(opened_));
    return true;
}

}  // namespace engine
