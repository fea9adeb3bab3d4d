// The audio classes in scene data: every main field a template gives reads back (a clip by its file
// under the assets folder), and a source plays when a call names its operation.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scenedata/Call.h"
#include "engine/scenedata/TypeRegistry.h"
#include "tests/engine/scenedata/TypeTableFixture.h"

namespace engine::test {
namespace {

class AudioTypesTest : public TypeTableFixture {};

TEST_F(AudioTypesTest, EveryMainFieldReadsBackAndPlayRunsByName) {
    ExpectFieldsReadBack({
        {"AudioSource", R"({"clip": "sounds/click.wav", "volume": 0.5, "pitch": 1.25, "loop": true,
                            "ignoreListenerPause": true})"},
        {"AudioListener", "{}"},
    });
    AudioSystem::Install(scene);
    scene.Start();
    AudioSource& source = *scene.FindByPath("Case 1")->GetComponent<AudioSource>();
    ASSERT_NE(source.clip, nullptr);
    EXPECT_TRUE(source.clip->loaded()) << "the file was found in the assets folder";
    InvokeOperation(scene, "AudioSource.Play", &source, {});
    EXPECT_TRUE(source.isPlaying());
}

}  // namespace
}  // namespace engine::test
