/*
 * Plays a clip once through the scene's audio system, doing nothing when either is missing.
 */
#include "engine/ui/ClickSound.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"

namespace engine {

void PlayClickSound(Scene& scene, const std::shared_ptr<const AudioClip>& clip) {
    if (!clip) return;
    if (AudioSystem* audio = scene.GetSystem<AudioSystem>()) audio->PlayOneShot(*clip);
}

}  // namespace engine
