#pragma once
// An on/off switch: a click flips isOn and raises onValueChanged(isOn). Its checkmark graphic is enabled
// exactly while it is on. In a ToggleGroup, turning one toggle on turns the group's others off, and the
// last one on cannot be clicked off unless the group allows switching off.

#include "engine/core/Event.h"
#include "engine/core/Weak.h"
#include "engine/scenedata/ComponentTypeFwd.h"
#include "engine/ui/Selectable.h"

#include <memory>

namespace engine {

class Graphic;
class AudioClip;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<Toggle>& type);

    Event<bool> onValueChanged;
    // Played on each click, flipping or not (see ClickSound.h); null: silent.
    std::shared_ptr<const AudioClip> clickSound;

    void OnEnable() override;
    void OnDisable() override;

    bool isOn() const { return isOn_; }
    // Sets the state (the group may keep it on) and raises onValueChanged when it changed.
    void SetIsOn(bool on) { Set(on, true); }
    // Sets the state without raising onValueChanged (the group still turns the others off, silently).
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* group() const { return group_.Get(); }
    // Joins a group (null leaves it); joining while on turns the group's other toggles off.
    void SetGroup(ToggleGroup* group);
    Graphic* graphic() const { return graphic_.Get(); }
    // The checkmark, enabled while on.
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& event) override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void UpdateGraphic();

    Weak<ToggleGroup> group_;
    Weak<Graphic> graphic_;
    bool isOn_ = false;
};

}  // namespace engine
