/*
 * Works out one of four states from the interactable switch, the canvas groups and two pointer
 * counters, and shows it as a tint and a draw scale. The pointer handlers and the class's own
 * setters end in UpdateTint, while Update compares two epochs to catch changes made elsewhere.
 * rect_ is looked up in Awake, so the pressed scale shows only once that has run.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/io/RecordError.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <string>

namespace engine {

void Selectable::Awake() {
    // A graphic that was assigned before Awake is kept.
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
    rect_ = GetComponent<RectTransform>();
}

void Selectable::OnEnable() {
    UpdateTint();
}

void Selectable::OnDisable() {
    // The matching up and exit events may not reach a disabled control, so the counts start over;
    // UpdateTint then also takes the pressed scale off.
    pressCount_ = 0;
    hoverCount_ = 0;
    UpdateTint();
}

void Selectable::Update() {
    if (shownGroupEpoch_ == CanvasGroup::Epoch() && shownHierarchyEpoch_ == Transform::HierarchyEpoch()) return;
    UpdateTint();
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    UpdateTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
    UpdateTint();
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    UpdateTint();
}

Selectable::State Selectable::currentState() const {
    // Disabled outranks the pointers without clearing their counts: a control made interactable
    // again while still held shows Pressed.
    if (!IsInteractable()) return State::Disabled;
    if (pressCount_ > 0) return State::Pressed;
    if (hoverCount_ > 0) return State::Highlighted;
    return State::Normal;
}

void Selectable::UpdateTint() {
    // Noted on every refresh, whoever asked for it, so the next Update does not repeat the work.
    shownGroupEpoch_ = CanvasGroup::Epoch();
    shownHierarchyEpoch_ = Transform::HierarchyEpoch();
    const State state = currentState();
    // Set before the graphic is looked at, so a control without one still shows the press by its
    // scale.
    if (RectTransform* rect = rect_.Get()) rect->SetDrawScale(state == State::Pressed ? pressedScale : 1.0f);
    Graphic* graphic = targetGraphic_.Get();
    if (!graphic) return;
    glm::vec4 tint = colors_.normalColor;
    switch (state) {
        case State::Normal:
            break;
        case State::Highlighted:
            tint = colors_.highlightedColor;
            break;
        case State::Pressed:
            tint = colors_.pressedColor;
            break;
        case State::Disabled:
            tint = colors_.disabledColor;
            break;
    }
    // Alpha is left out: a multiplier of 2 brightens the colour without changing its opacity.
    tint.r *= colors_.colorMultiplier;
    tint.g *= colors_.colorMultiplier;
    tint.b *= colors_.colorMultiplier;
    graphic->SetTint(tint);
}

void Selectable::OnPointerDown(PointerEventData& /*event*/) {
    // Counted rather than flagged: with two pointers down, lifting one leaves 1 and the control
    // stays Pressed.
    ++pressCount_;
    UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData& /*event*/) {
    // An up event can arrive after OnDisable has zeroed the count; going to -1 would make the next
    // press go unseen.
    if (pressCount_ > 0) --pressCount_;
    UpdateTint();
}

void Selectable::OnPointerEnter(PointerEventData& /*event*/) {
    ++hoverCount_;
    UpdateTint();
}

void Selectable::OnPointerExit(PointerEventData& /*event*/) {
    if (hoverCount_ > 0) --hoverCount_;
    UpdateTint();
}

namespace {

// Zero would hide a held control and a negative scale turn it over: neither is press feedback.
void SetPressedScale(Selectable& selectable, float scale) {
    // NaN compares false with 0, so it needs the separate finite test.
    if (!std::isfinite(scale) || scale <= 0.0f)
        throw RecordError("", "expected a scale above 0 (1 for none), found " + std::to_string(scale));
    selectable.pressedScale = scale;
}

}  // namespace

CD_REGISTER_COMPONENT(Selectable);

// pressedScale is written through the checking function above, which does not refresh the display:
// a new scale shows from the next UpdateTint.
void Selectable::Describe(ComponentType<Selectable>& type) {
    type.Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
        .Property("pressedScale", &Selectable::pressedScale, SetPressedScale)
        .Property("colors", &Selectable::colors, &Selectable::SetColors)
        .Operation("SetInteractable", &Selectable::SetInteractable)
        .Reference<Graphic>("targetGraphic", &Selectable::targetGraphic, &Selectable::SetTargetGraphic);
}

}  // namespace engine
