#pragma once
// A push button: onClick is raised when a pointer goes down and up on it (see EventSystem.h) while it
// is interactable, and its click sound plays. Subclasses (the game's pedal buttons) may also override
// OnPointerDown/OnPointerUp, calling the base so the tint and the pressed scale follow.

#include "engine/core/Event.h"
#include "engine/scenedata/ComponentTypeFwd.h"
#include "engine/ui/Selectable.h"

#include <memory>

namespace engine {

class AudioClip;

class Button : public Selectable, public IPointerClickHandler {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<Button>& type);

    Event<> onClick;
    // Played on each click (see ClickSound.h); null: silent.
    std::shared_ptr<const AudioClip> clickSound;

    void OnPointerClick(PointerEventData& event) override;
};

}  // namespace engine
