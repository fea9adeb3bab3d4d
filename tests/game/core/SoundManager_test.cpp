// The sound queue as the screens use it: one sound at a time, the next starting once the current one
// has stopped, through the game's pause; and the clips the settings name.
#include "game/core/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Settings.h"
#include "engine/scenedata/TemplateLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using ::testing::ElementsAre;
using Sound = SoundManager::Sound;

// The manager on a headless scene at 60 frames a second, its clips replaced by silent ones of known
// length: the fanfare 0.5 s, the wreck 0.25 s, the menu music 1 s.
class SoundQueueTest : public ::testing::Test {
  protected:
    // The order matters: the audio system and the template loader are in place before the manager
    // is added, and the clips are replaced only after Start, when the manager has its sources and
    // its own clips. The pause is lifted first because it is static and could be left over from
    // another test.
    void SetUp() override {
        engine::AudioListener::SetPause(false);
        engine::AudioSystem::Install(scene);
        scene.services().Emplace<engine::TemplateLoader>(CD_SOURCE_ASSETS);
        manager = &scene.CreateObject("Sound Manager").AddComponent<SoundManager>();
        scene.Start();
        // At 60 frames a second these lengths are 30, 15 and 60 frames, which is what the frame
        // counts passed to Heard() are measured against.
        manager->triumphant->clip = std::make_shared<engine::AudioClip>("triumphant", 0.5);
        manager->carBroken->clip = std::make_shared<engine::AudioClip>("carBroken", 0.25);
        manager->mainMenu->clip = std::make_shared<engine::AudioClip>("mainMenu", 1.0);
    }
    // The listener's pause belongs to no scene, so it would outlast this one and reach the next
    // test if it were left on.
    void TearDown() override {
        engine::AudioListener::SetPause(false);
        scene.time().SetTimeScale(1.0f);
    }

    // What is heard over the next frames: the playing source's object name per stretch, "-" for silence.
    std::vector<std::string> Heard(int frames) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            scene.RunFrame();
            // A current source may exist and yet have finished or been stopped, so silence is
            // reported both for no source and for one that is not playing.
            std::string now = "-";
            if (const engine::AudioSource* current = manager->currentAudio();
                current && current->isPlaying()) {
                // Each sound has its source on a child object named after it, such as "mainMenu",
                // so the object's name tells which sound is heard.
                now = current->gameObject().name();
            }
            // Only changes are recorded: 15 frames of one sound give one entry. A single silent
            // frame between two sounds would add a "-", so a list without one also shows there was
            // no gap. A sound that starts over does not show here; that takes a look at time().
            if (out.empty() || out.back() != now) out.push_back(now);
        }
        return out;
    }

    engine::Scene scene;
    // The scene owns the manager through its game object; this pointer only borrows it.
    SoundManager* manager = nullptr;
};

TEST_F(SoundQueueTest, QueuedSoundsPlayOneAfterAnotherInTheOrderQueued) {
    manager->AddSoundToQueue(Sound::CarBroken, 1.0f, false);
    manager->AddSoundToQueue(Sound::Triumphant, 1.0f, false);
    manager->AddSoundToQueue(Sound::MainMenu, 1.0f, false);
    // The three clips take 15 + 30 + 60 = 105 of the 150 frames, so the closing "-" is the queue
    // running dry after the last one.
    EXPECT_THAT(Heard(150), ElementsAre("carBroken", "triumphant", "mainMenu", "-"));
}

TEST_F(SoundQueueTest, TheResultsScreenPlaysTheFanfareOnceThenLoopsTheMenuMusic) {
    manager->PlaySoundWithoutQueue(Sound::Triumphant, 1.0f, false);
    manager->AddSoundToQueue(Sound::MainMenu, 1.0f, true);
    // 600 frames are 10 s. After the half-second fanfare the 1 s music has to repeat to fill the
    // rest, and the missing "-" at the end shows that it does.
    EXPECT_THAT(Heard(600), ElementsAre("triumphant", "mainMenu"));
    EXPECT_TRUE(manager->mainMenu->loop);
    // The entry has left the queue although its sound still loops, so a queue entry stands for a
    // sound waiting to start, not for the one playing.
    EXPECT_TRUE(manager->audioQueue().empty());
}

TEST_F(SoundQueueTest, OpeningTheGarageWhileTheMenuMusicPlaysChangesNothingAudible) {
    manager->PlaySoundWithoutQueue(Sound::MainMenu, 1.0f, true);
    // 90 frames are 1.5 s, longer than the 1 s clip, so the second request arrives when the music
    // has already looped.
    Heard(90);
    const double before = manager->mainMenu->time();
    manager->PlaySoundWithoutQueue(Sound::MainMenu, 1.0f, true);
    EXPECT_THAT(Heard(30), ElementsAre("mainMenu"));
    EXPECT_GT(manager->mainMenu->time(), before) << "the music goes on, not from the start";
    // The looping music holds the queue until the sounds are stopped.
    EXPECT_EQ(manager->audioQueue().size(), 1u);
}

TEST_F(SoundQueueTest, TheRepairScreenPlaysTheWreckOnceAtThreeQuartersAndClosingItSilencesIt) {
    manager->PlaySoundWithoutQueue(Sound::CarBroken, 0.75f, false);
    // Five frames are about 0.08 s of a 0.25 s clip, so StopSound() below cuts a sound that is
    // still playing; after its natural end the silence would prove nothing.
    EXPECT_THAT(Heard(5), ElementsAre("carBroken"));
    EXPECT_FLOAT_EQ(manager->carBroken->volume, 0.75f);
    EXPECT_FALSE(manager->carBroken->loop);
    manager->StopSound();
    EXPECT_THAT(Heard(60), ElementsAre("-"));

    // Left alone it plays once.
    manager->PlaySoundWithoutQueue(Sound::CarBroken, 0.75f, false);
    // 120 frames are eight times the clip's length, so a second playing would be heard before the
    // silence.
    EXPECT_THAT(Heard(120), ElementsAre("carBroken", "-"));
}

TEST_F(SoundQueueTest, StopSoundBeforeAnySoundOnlyEmptiesTheQueue) {
    manager->AddSoundToQueue(Sound::MainMenu, 1.0f, true);
    manager->StopSound();
    EXPECT_TRUE(manager->audioQueue().empty());
    // Queuing alone starts nothing: no frame has run since, so there is still no current source
    // and StopSound() has to cope with that.
    EXPECT_EQ(manager->currentAudio(), nullptr);
    EXPECT_THAT(Heard(30), ElementsAre("-"));
}

TEST_F(SoundQueueTest, PausingTheGameDoesNotPauseTheseSounds) {
    manager->PlaySoundWithoutQueue(Sound::MainMenu, 1.0f, true);
    Heard(2);
    // Both kinds of pause are applied, game time at scale 0 and the listener's pause, and the
    // music has to go on through the two together.
    scene.time().SetTimeScale(0.0f);
    engine::AudioListener::SetPause(true);
    const double before = manager->mainMenu->time();
    EXPECT_THAT(Heard(30), ElementsAre("mainMenu"));
    // About 32 frames have played in all, little over half of the 1 s clip, so the position has
    // not wrapped and a plain comparison is enough.
    EXPECT_GT(manager->mainMenu->time(), before);
    EXPECT_TRUE(manager->mainMenu->ignoreListenerPause);
}

TEST_F(SoundQueueTest, ASourceThatAlreadyPlaysIsDroppedFromTheQueue) {
    manager->PlaySoundWithoutQueue(Sound::Triumphant, 1.0f, false);
    Heard(1);
    manager->carBroken->Play();  // started by someone else
    // Stops the fanfare, which would otherwise hold the queue for its half second. The wreck
    // sound, not being the manager's current one, plays on.
    manager->StopSound();
    manager->AddSoundToQueue(Sound::CarBroken, 1.0f, false);
    Heard(1);
    // The queued entry was thrown away without its source becoming the current one, so the manager
    // still points at the fanfare it started last, even though that is stopped.
    EXPECT_EQ(manager->currentAudio(), manager->triumphant.Get());
    EXPECT_TRUE(manager->audioQueue().empty());
}

TEST(SoundManagerTest, TheClipsComeFromTheSettingsWithTheShippedSoundsAsDefaults) {
    engine::Log::Memory().Take();
    engine::Scene scene;
    engine::AudioSystem::Install(scene);
    scene.services().Emplace<engine::TemplateLoader>(CD_SOURCE_ASSETS);
    auto& settings = scene.services().Emplace<engine::Settings>();
    // The overrides are made before the manager is added, so they are there when it picks its
    // clips. The menu music has none and shows the default.
    settings.Override("sounds.carBroken=sounds/click.wav");
    settings.Override("sounds.triumphant=sounds/missing.wav");
    auto* manager = &scene.CreateObject("Sound Manager").AddComponent<SoundManager>();
    scene.Start();
    ASSERT_EQ(SoundManager::Instance.Get(), manager);

    EXPECT_EQ(manager->mainMenu->clip->name(), "main_menu");
    EXPECT_TRUE(manager->mainMenu->clip->loaded());
    EXPECT_GT(manager->mainMenu->clip->length(), 1.0);
    EXPECT_EQ(manager->carBroken->clip->name(), "click");
    // The clip object exists even when its file does not, so code using the source need not check
    // for a null clip.
    EXPECT_FALSE(manager->triumphant->clip->loaded()) << "a missing file plays silence";
    EXPECT_EQ(manager->mainMenu->gameObject().path(), "Sound Manager/mainMenu");

    // A second manager removes itself; the first keeps the slot.
    scene.CreateObject("Other").AddComponent<SoundManager>();
    // The second manager is looked at only after a frame has run, which gives its removal time to
    // take effect.
    scene.RunFrame();
    EXPECT_EQ(SoundManager::Instance.Get(), manager);
    // Only the component goes. The object "Other" stays in the scene, which is why the result of
    // Find() can be used here.
    EXPECT_EQ(scene.Find("Other")->GetComponent<SoundManager>(), nullptr);
}

TEST(SoundManagerTest, TheShippedClipsAreReadableSounds) {
    engine::Settings settings;
    settings.LoadFile(std::string(CD_SOURCE_ASSETS) + "/scene.json");
    for (const Sound sound : {Sound::MainMenu, Sound::CarBroken, Sound::Triumphant}) {
        const auto setting = SoundManager::ClipSettingOf(sound);
        const std::string file = settings.GetString(setting.key, "");
        // The clip is named twice, in scene.json and as the fallback in the code; this keeps the
        // two from drifting apart.
        EXPECT_EQ(file, setting.fallback) << "scene.json names the shipped clip for " << setting.key;
        // A path, not "dir" + "/" + file: g++ 12 at -O2 reports a false -Warray-bounds on that chain.
        const auto clip = engine::AudioClip::Load((std::filesystem::path(CD_SOURCE_ASSETS) / file).string());
        EXPECT_TRUE(clip->loaded()) << file;
        EXPECT_GT(clip->length(), 0.2) << file;
    }
}

}  // namespace
}  // namespace game
