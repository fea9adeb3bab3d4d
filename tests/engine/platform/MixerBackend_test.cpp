#include "engine/audio/AudioClip.h"
#include "engine/platform/SdlMixerBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace engine {
namespace {

// SDL's dummy driver plays in real time without a device, as on a server or in CI.
TEST(SdlMixerBackendTest, ASoundPlaysAndEndsOnTheDummyDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto backend = SdlMixerBackend::Open();
    ASSERT_NE(backend, nullptr);
    EXPECT_NE(backend->name().find("dummy"), std::string_view::npos);
    const auto click = AudioClip::Load(CD_SOURCE_ASSETS "/sounds/click.wav");
    const VoiceId voice = backend->Play(*click, VoiceParams{0.8f, 1.0f, false});
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(backend->IsPlaying(voice));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (backend->IsPlaying(voice) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(backend->IsPlaying(voice));

    // A loop holds until stopped; a silent stand-in clip never gets a voice.
    const VoiceId loop = backend->Play(*click, VoiceParams{1.0f, 1.0f, true});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(backend->IsPlaying(loop));
    backend->Stop(loop);
    EXPECT_FALSE(backend->IsPlaying(loop));
    EXPECT_EQ(backend->Play(*AudioClip::Load("/nonexistent/horn.wav"), VoiceParams{}), 0u);
}

}  // namespace
}  // namespace engine
