#pragma once
// The audio part of the automation state: state().audio lists the backend, the listener pause and the
// sounds playing now.

namespace engine {

class AutomationRegistry;
class Scene;

// Adds state().audio = { backend, listener_paused, playing = { {object, clip, time, volume, loop}... } }.
void RegisterAudioAutomation(Scene& scene, AutomationRegistry& registry);

}  // namespace engine
