#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioAutomation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/automation/AutomationRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scenedata/Call.h"
#include "engine/scenedata/TypeRegistry.h"
#include "tests/engine/scenedata/TypeTableFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Half a second of sound, heard on the virtual clock at 60 frames a second.
struct AudioFixture : ::testing::Test {
    Scene scene;
    AudioSystem* system = nullptr;
    std::shared_ptr<const AudioClip> halfSecond = std::make_shared<AudioClip>("jingle", 0.5);

    void SetUp() override {
        AudioListener::SetPause(false);
        system = &AudioSystem::Install(scene);
        scene.Start();
    }
    // Runs even when an ASSERT leaves the test body early, so a paused listener can't leak into
    // the next test.
    void TearDown() override { AudioListener::SetPause(false); }
    // Tests keep the returned reference while they create more objects, so a component has to stay
    // at its address as the scene grows.
    AudioSource& Source(const std::string& name = "Speaker") {
        auto& s = scene.CreateObject(name).AddComponent<AudioSource>();
        s.clip = halfSecond;
        return s;
    }
    // Frames until the source stops playing (at most limit).
    int FramesUntilSilent(const AudioSource& s, int limit = 600) {
        // Checks after the frame has run, so a sound that ends in the 30th frame gives 30. A
        // source already silent on entry gives 1, not 0.
        for (int f = 1; f <= limit; ++f) {
            scene.RunFrame();
            if (!s.isPlaying()) return f;
        }
        return -1;
    }
};

TEST_F(AudioFixture, ANonLoopingSoundEndsWhenItsLengthHasPassed) {
    struct Case {
        float pitch;
        bool loop;
        int frames;  // -1: still playing after 600 frames
    };
    // 0.5 s is 30 frames; pitch 2 halves it; a loop never ends.
    for (const Case c : {Case{1.0f, false, 30}, Case{2.0f, false, 15}, Case{1.0f, true, -1}}) {
        AudioSource& s = Source();
        s.pitch = c.pitch;
        s.loop = c.loop;
        s.Play();
        EXPECT_TRUE(s.isPlaying());
        EXPECT_EQ(FramesUntilSilent(s), c.frames) << "pitch " << c.pitch << " loop " << c.loop;
        // Needed for the looping case, which is still playing after its 600 frames.
        s.Stop();
        EXPECT_FALSE(s.isPlaying());
    }
}

TEST_F(AudioFixture, ListenerPauseHoldsSoundsExceptThoseThatIgnoreIt) {
    AudioSource& music = Source("Music");
    music.ignoreListenerPause = true;
    AudioSource& effect = Source("Effect");
    music.Play();
    effect.Play();
    for (int i = 0; i < 10; ++i) scene.RunFrame();
    AudioListener::SetPause(true);
    for (int i = 0; i < 40; ++i) scene.RunFrame();
    EXPECT_FALSE(music.isPlaying());  // 50 frames: ended
    EXPECT_TRUE(effect.isPlaying());  // held at 10 frames, still counts as playing
    AudioListener::SetPause(false);
    // 30 frames less the 10 heard before the pause leaves 20; the 40 paused frames don't count.
    EXPECT_EQ(FramesUntilSilent(effect), 20);
    // Started during the pause, a sound waits for the listener.
    AudioListener::SetPause(true);
    effect.Play();
    for (int i = 0; i < 60; ++i) scene.RunFrame();
    EXPECT_NEAR(effect.time(), 0.0, 1e-9);
}

TEST_F(AudioFixture, PauseUnPauseAndRestart) {
    AudioSource& s = Source();
    s.Play();
    for (int i = 0; i < 12; ++i) scene.RunFrame();
    s.Pause();
    // A source paused by itself reports that it isn't playing, unlike one held by the listener's
    // pause.
    EXPECT_FALSE(s.isPlaying());
    for (int i = 0; i < 60; ++i) scene.RunFrame();
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    // 12 frames are 0.2 s. The 60 frames spent paused would have outrun the clip had they counted.
    EXPECT_NEAR(s.time(), 12.0 / 60.0, 1e-6);
    s.Play();  // from the start again
    // The full 30 frames, not the 18 that were left after the first 12.
    EXPECT_EQ(FramesUntilSilent(s), 30);
}

TEST_F(AudioFixture, DisablingOrDestroyingTheObjectStopsItsSound) {
    AudioSource& a = Source("A");
    AudioSource& b = Source("B");
    a.Play();
    b.Play();
    a.gameObject().SetActive(false);
    scene.Destroy(b.gameObject());
    // Destroy takes effect at the end of the frame, so b must not be touched after this line; a is
    // only inactive and can still be asked.
    scene.RunFrame();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(system->PlayingSources().empty());
    // Looks at the backend too, because a source could leave the system's list while its voice
    // went on. The cast is to a reference, so another backend type would throw std::bad_cast.
    EXPECT_EQ(dynamic_cast<HeadlessAudioBackend&>(system->backend()).voiceCount(), 0u);
}

// The desktop swaps its sound device in once it has opened, a few frames into the game: the music
// that started meanwhile must go on there, a click from before must not be heard late.
TEST_F(AudioFixture, ANewBackendTakesOverLoopsAndEndsTheRest) {
    AudioSource& music = Source("Music");
    music.loop = true;
    AudioSource& held = Source("Held");
    held.loop = true;
    AudioSource& effect = Source("Effect");
    music.Play();
    held.Play();
    held.Pause();
    effect.Play();
    system->PlayOneShot(*halfSecond);
    for (int i = 0; i < 5; ++i) scene.RunFrame();

    auto device = std::make_unique<HeadlessAudioBackend>();
    const HeadlessAudioBackend& heard = *device;
    system->SetBackend(std::move(device));
    EXPECT_EQ(&system->backend(), &heard);
    EXPECT_EQ(heard.plays("jingle"), 2u);  // the two loops, nothing else
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(effect.isPlaying());
    EXPECT_FALSE(held.isPlaying());
    for (int i = 0; i < 10; ++i) scene.RunFrame();
    EXPECT_NEAR(music.time(), 10.0 / 60.0, 1e-6);  // from the start on the device
    EXPECT_NEAR(held.time(), 0.0, 1e-9);           // still held by its pause
    held.UnPause();
    EXPECT_TRUE(held.isPlaying());
    ASSERT_EQ(system->PlayingSources().size(), 2u);
}

TEST_F(AudioFixture, PlayOnAwakeAndAutomationState) {
    auto& o = scene.CreateObject("Radio");
    auto& s = o.AddComponent<AudioSource>();
    s.clip = halfSecond;
    s.playOnAwake = true;
    s.loop = true;
    s.volume = 0.75f;
    AudioSource* added = &s;
    // The fields were set after AddComponent, so the object is switched off and on to enable the
    // source again with them in place.
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_TRUE(added->isPlaying());
    AutomationRegistry registry;
    RegisterAudioAutomation(scene, registry);
    const nlohmann::json audio = registry.State()["audio"];
    EXPECT_EQ(audio["backend"], "headless");
    // Stops the test on an empty list, since indexing a const json array past its end is
    // undefined.
    ASSERT_EQ(audio["playing"].size(), 1u);
    EXPECT_EQ(audio["playing"][0]["object"], "Radio");
    EXPECT_EQ(audio["playing"][0]["clip"], "jingle");
    EXPECT_EQ(audio["playing"][0]["loop"], true);
}

TEST(AudioWithoutSystem, PlayWarnsAndPlaysNothing) {
    Scene scene;
    auto& s = scene.CreateObject("Lonely").AddComponent<AudioSource>();
    s.clip = std::make_shared<AudioClip>("beep", 1.0);
    scene.Start();
    // Empties the log, so that the lines taken below were written from Play onwards.
    Log::Memory().Take();
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    const auto lines = Log::Memory().Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().text.find("no AudioSystem"), std::string::npos);
}

}  // namespace
}  // namespace engine

// A source in scene data: its clip by its file under the assets folder, played by a call naming the
// operation.
namespace engine::test {
namespace {

using AudioSourceDataTest = TypeTableFixture;

TEST_F(AudioSourceDataTest, AClipIsFoundByItsFileAndPlayRunsByName) {
    Load(R"({"name": "Source", "components": {"AudioSource": {"clip": "sounds/click.wav"}}})");
    AudioSystem::Install(scene);
    scene.Start();
    AudioSource& source = *scene.FindByPath("Source")->GetComponent<AudioSource>();
    ASSERT_NE(source.clip, nullptr);
    EXPECT_TRUE(source.clip->loaded()) << "the file was found in the assets folder";
    InvokeOperation(scene, "AudioSource.Play", &source, {});
    EXPECT_TRUE(source.isPlaying());
}

}  // namespace
}  // namespace engine::test
