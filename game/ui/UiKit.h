#pragma once
// The pieces screens built in code are made of, in the game's look (the shared style guide): the
// palette and small builders for UI objects, panels, labels and buttons, sized in canvas units of the
// 1920x1080 reference.

#include "engine/ui/TextAnchor.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game::uikit {

// 0xRRGGBB with an opacity.
constexpr glm::vec4 Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

inline constexpr glm::vec4 kPanel = Hex(0x1E2430, 0.88f);
inline constexpr glm::vec4 kRaised = Hex(0x2A3242);
inline constexpr glm::vec4 kCallToAction = Hex(0xFF9F1C);
inline constexpr glm::vec4 kCallToActionText = Hex(0x1A1A1A);
inline constexpr glm::vec4 kSecondary = Hex(0x3A4456);
inline constexpr glm::vec4 kDanger = Hex(0xE5484D);
inline constexpr glm::vec4 kSuccess = Hex(0x3DBB6B);
inline constexpr glm::vec4 kHighlight = Hex(0xFFD166);
inline constexpr glm::vec4 kText = Hex(0xFFFFFF);
inline constexpr glm::vec4 kTextSecondary = Hex(0xAAB4C3);
// Behind full-screen panels: the scene darkened.
inline constexpr glm::vec4 kBackdrop = Hex(0x000000, 0.6f);

inline constexpr float kCornerRadius = 28.0f;
inline constexpr float kMargin = 64.0f;

// A child UI object with a RectTransform.
engine::GameObject& AddChild(engine::GameObject& parent, const std::string& name);
engine::RectTransform& RectOf(engine::GameObject& object);
// A fixed-size element at one anchor point of its parent (see RectTransform::Place).
engine::RectTransform& Place(engine::GameObject& object, glm::vec2 anchor, glm::vec2 pivot,
                             glm::vec2 position, glm::vec2 size);
// Spanning the parent, inset by margin on every side.
engine::RectTransform& Fill(engine::GameObject& object, float margin = 0.0f);

// A plain rounded rectangle; raycast: whether it stops the pointer (backdrops do).
engine::Image& AddImage(engine::GameObject& parent, const std::string& name, glm::vec4 color,
                        float radius = 0.0f, bool raycast = false);
// A label filling its object; place the object afterwards.
engine::Text& AddText(engine::GameObject& parent, const std::string& name, const std::string& text, int size,
                      glm::vec4 color, engine::TextAnchor alignment, bool bold = false);
// A button: face colour, a bold label in labelColor, darker while pressed; onClick runs on release.
engine::Button& AddButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                          int labelSize, glm::vec4 face, glm::vec4 labelColor, std::function<void()> onClick);

}  // namespace game::uikit
