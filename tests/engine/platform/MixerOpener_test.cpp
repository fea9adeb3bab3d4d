#include "engine/platform/MixerOpener.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <stdexcept>
#include <thread>

namespace engine {
namespace {

// Frames run, with HandOver between them as the desktop calls it, until the worker is done.
void RunUntilOpened(Scene& scene, MixerOpener& opener, AudioSystem& audio, bool& handed) {
    while (opener.opening()) {
        handed = opener.HandOver(audio) || handed;
        scene.RunFrame();
        std::this_thread::yield();
    }
    handed = opener.HandOver(audio) || handed;
}

// A device that takes its time to open: the frames go on meanwhile on the headless backend, and the
// music started before it was ready is heard once it is.
TEST(MixerOpenerTest, FramesRunWhileTheDeviceOpensThenItTakesOver) {
    Scene scene;
    AudioSystem& audio = AudioSystem::Install(scene);
    scene.Start();
    std::promise<void> release;
    auto device = std::make_unique<HeadlessAudioBackend>();
    const HeadlessAudioBackend* opened = device.get();
    MixerOpener opener([gate = release.get_future().share(), &device]() -> std::unique_ptr<AudioBackend> {
        gate.wait();
        return std::move(device);
    });
    auto& music = scene.CreateObject("Music").AddComponent<AudioSource>();
    music.clip = std::make_shared<AudioClip>("theme", 4.0);
    music.loop = true;
    music.Play();
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_FALSE(opener.HandOver(audio));
        scene.RunFrame();
    }
    EXPECT_TRUE(opener.opening());
    EXPECT_EQ(audio.backend().name(), "headless");
    EXPECT_NE(&audio.backend(), opened);

    release.set_value();
    bool handed = false;
    RunUntilOpened(scene, opener, audio, handed);
    EXPECT_TRUE(handed);
    EXPECT_EQ(&audio.backend(), opened);
    EXPECT_EQ(opened->plays("theme"), 1u);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(opener.HandOver(audio));  // once only
}

TEST(MixerOpenerTest, AFailedOpenLeavesTheHeadlessBackend) {
    Scene scene;
    AudioSystem& audio = AudioSystem::Install(scene);
    scene.Start();
    for (const bool throws : {false, true}) {
        MixerOpener opener([throws]() -> std::unique_ptr<AudioBackend> {
            if (throws) throw std::runtime_error("no such driver");
            return nullptr;
        });
        bool handed = false;
        RunUntilOpened(scene, opener, audio, handed);
        EXPECT_FALSE(handed) << "throws " << throws;
        EXPECT_EQ(audio.backend().name(), "headless");
    }
}

// The real thing on SDL's dummy driver, opened beside the frames: SDL_mixer loads on the worker.
TEST(MixerOpenerTest, SdlMixerOpensOnTheWorker) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Scene scene;
    AudioSystem& audio = AudioSystem::Install(scene);
    scene.Start();
    bool handed = false;
    {
        MixerOpener opener;
        RunUntilOpened(scene, opener, audio, handed);
    }
    ASSERT_TRUE(handed);
    EXPECT_NE(audio.backend().name().find("dummy"), std::string_view::npos);
    audio.SetBackend(nullptr);  // closes the device while SDL is up
}

}  // namespace
}  // namespace engine
