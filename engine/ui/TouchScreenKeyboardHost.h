#pragma once
// Keeps the scene's most recently opened on-screen keyboard, so that only one is visible at a time and
// the platform, the renderer and automation can find it. One per scene, in scene.services().

#include <memory>

namespace engine {

class Input;
class Scene;
class TouchScreenKeyboard;

class TouchScreenKeyboardHost {
  public:
    // The scene's host, created on first use.
    static TouchScreenKeyboardHost& Of(Scene& scene);
    // Whether the scene shows an on-screen keyboard. The keys are typing then, so the game's own key
    // bindings (driving, the camera, Back) stand aside while it is true.
    static bool AnyVisible(Scene& scene);
    // Hands the frame's typing to the visible keyboard of the scene, if any (the EventSystem calls it).
    static void ApplyInput(Scene& scene, Input& input);

    // Makes keyboard the current one; the previous one loses focus if it is still visible.
    void Show(std::shared_ptr<TouchScreenKeyboard> keyboard);
    // The most recently opened keyboard, whatever its status, or null.
    const std::shared_ptr<TouchScreenKeyboard>& current() const { return current_; }
    // The current keyboard while it is visible, else null.
    TouchScreenKeyboard* visible() const;

  private:
    std::shared_ptr<TouchScreenKeyboard> current_;
};

}  // namespace engine
