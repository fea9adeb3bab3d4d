/*
 * Publishes the scene's current sounds to automation as one section of the state. The registered
 * lambda runs afresh for each state snapshot and reads the sources live, so nothing is cached
 * between calls. It captures the scene by reference, so the scene must outlive the registered
 * section.
 */
#include "engine/audio/AudioAutomation.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/AutomationRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

void RegisterAudioAutomation(Scene& scene, AutomationRegistry& registry) {
    registry.AddSection("audio", [&scene]() {
        nlohmann::json playing = nlohmann::json::array();
        const AudioSystem* system = scene.GetSystem<AudioSystem>();
        if (system) {
            for (const AudioSource* s : system->PlayingSources()) {
                // The clip is a public field that may be reset while its voice still plays, so a
                // null clip yields an empty name.
                playing.push_back({{"object", s->gameObject().path()},
                                   {"clip", s->clip ? s->clip->name() : std::string()},
                                   {"time", s->time()},
                                   {"volume", s->volume},
                                   {"loop", s->loop}});
            }
        }
        return nlohmann::json{
            {"backend", system ? std::string(system->backend().name()) : std::string("none")},
            {"listener_paused", AudioListener::pause()},
            {"playing", playing}};
    });
}

}  // namespace engine
