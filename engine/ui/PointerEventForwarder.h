#pragma once
// Turns the pointer events of its object into engine::Events the game subscribes to, for controls that
// are not buttons (the steering wheel, held pedals). Drag events need the pointer to move beyond the
// EventSystem's drag threshold first. The events are named in lower case because the handler methods
// of the interfaces carry the capitalised names.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class PointerEventForwarder : public Component,
                              public IPointerDownHandler,
                              public IPointerUpHandler,
                              public IPointerClickHandler,
                              public IBeginDragHandler,
                              public IDragHandler,
                              public IEndDragHandler {
  public:
    Event<const PointerEventData&> onPointerDown;
    Event<const PointerEventData&> onPointerUp;
    Event<const PointerEventData&> onPointerClick;
    Event<const PointerEventData&> onBeginDrag;
    Event<const PointerEventData&> onDrag;
    Event<const PointerEventData&> onEndDrag;

    void OnPointerDown(PointerEventData& event) override { onPointerDown.Raise(event); }
    void OnPointerUp(PointerEventData& event) override { onPointerUp.Raise(event); }
    void OnPointerClick(PointerEventData& event) override { onPointerClick.Raise(event); }
    void OnBeginDrag(PointerEventData& event) override { onBeginDrag.Raise(event); }
    void OnDrag(PointerEventData& event) override { onDrag.Raise(event); }
    void OnEndDrag(PointerEventData& event) override { onEndDrag.Raise(event); }
};

}  // namespace engine
