/*
 * Builds UI objects in code, in layers: AddChild makes an object with its rectangle, AddImage and
 * AddText put a graphic on such a child, and AddButton combines the two. Each builder returns a
 * reference to what it made, so the caller can go on adjusting it.
 */
#include "game/ui/UiKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::uikit {

engine::GameObject& AddChild(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& child = parent.scene().CreateObject(name, &parent);
    child.AddComponent<engine::RectTransform>();
    return child;
}

engine::RectTransform& RectOf(engine::GameObject& object) {
    // Adds the rectangle when it is missing, so Place and Fill accept an object that was not made
    // by AddChild.
    auto* rect = object.GetComponent<engine::RectTransform>();
    return rect ? *rect : object.AddComponent<engine::RectTransform>();
}

engine::RectTransform& Place(engine::GameObject& object, glm::vec2 anchor, glm::vec2 pivot,
                             glm::vec2 position, glm::vec2 size) {
    engine::RectTransform& rect = RectOf(object);
    rect.Place(anchor, pivot, position, size);
    return rect;
}

engine::RectTransform& Fill(engine::GameObject& object, float margin) {
    engine::RectTransform& rect = RectOf(object);
    rect.FillParent();
    // The margin counts twice because it is taken from both sides: 64 gives -128 on each axis.
    rect.SetSizeDelta({-2.0f * margin, -2.0f * margin});
    return rect;
}

engine::Image& AddImage(engine::GameObject& parent, const std::string& name, glm::vec4 color, float radius,
                        bool raycast) {
    engine::GameObject& object = AddChild(parent, name);
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetCornerRadius(radius);
    image.SetRaycastTarget(raycast);
    return image;
}

engine::Text& AddText(engine::GameObject& parent, const std::string& name, const std::string& text, int size,
                      glm::vec4 color, engine::TextAnchor alignment, bool bold) {
    engine::GameObject& object = AddChild(parent, name);
    Fill(object);
    auto& label = object.AddComponent<engine::Text>(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    // The label must not catch the pointer, or it would cover the image that AddButton relies on
    // for presses.
    label.SetRaycastTarget(false);
    if (bold) label.SetFontStyle(engine::Text::FontStyle::Bold);
    return label;
}

engine::Button& AddButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                          int labelSize, glm::vec4 face, glm::vec4 labelColor,
                          std::function<void()> onClick) {
    // The image is created as a raycast target so that the button has a surface to press.
    engine::Image& image = AddImage(parent, name, face, 22.0f, true);
    engine::GameObject& object = image.gameObject();
    auto& button = object.AddComponent<engine::Button>();
    // An exact comparison of floats: it matches when the caller passes kCallToAction itself, not a
    // colour that is merely close. Other faces keep the button's default colours.
    if (face == kCallToAction) {
        engine::ColorBlock colors = button.colors();
        // The tint multiplies the face: 255 * 0.88 is about 224 (E0), 159 * 0.82 about 130 (82)
        // and 28 * 0.36 about 10 (0A).
        colors.pressedColor = {0.88f, 0.82f, 0.36f, 1.0f};  // #FF9F1C tinted to its pressed #E0820A
        button.SetColors(colors);
    }
    // An empty std::function throws when called, so a button without an action gets no subscriber.
    if (onClick) button.onClick.Subscribe(std::move(onClick));
    AddText(object, "Label", label, labelSize, labelColor, engine::TextAnchor::MiddleCenter, true);
    return button;
}

}  // namespace game::uikit
