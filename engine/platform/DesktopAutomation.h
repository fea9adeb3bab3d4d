#pragma once
// Automation of a windowed run: the screenshot(path) verb and state().window.

namespace engine {

class AutomationRegistry;
class Desktop;

// Verb screenshot(path): writes the next drawn frame to path as PNG; returns the absolute path.
// state().window = { width, height (drawable pixels), fullscreen, vsync, renderer, fps, frames }.
// The desktop must outlive the registry's use.
void RegisterDesktopAutomation(AutomationRegistry& registry, Desktop& desktop);

}  // namespace engine
