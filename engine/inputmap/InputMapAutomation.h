#pragma once
// Automation of the bindings layer: scripts press gamepad buttons and move its axes, and read every
// bound axis and button.

namespace engine {

class AutomationRegistry;
class Scene;

// Verbs gamepad_button(name, down) and gamepad_axis(name, value) (they connect the virtual gamepad),
// and state().controls = { gamepad = {connected, buttons = {held names}, axes = {name = value}},
// axes = {bound name = value}, buttons = {bound name = held}, rumble = {low, high, seconds} or nil }.
// Needs an InputMap system in the scene when a verb runs or the state is read.
void RegisterInputMapAutomation(Scene& scene, AutomationRegistry& registry);

}  // namespace engine
