#pragma once
// The pointer events a component can take, one small interface each; a component implements the ones it
// needs by multiple inheritance. The EventSystem sends an event to the hit object or, when it has no
// enabled component implementing the interface, to its nearest parent that has one (enter and exit go
// to every object the pointer enters or leaves). Only active, enabled components receive events.

#include "engine/ui/PointerEventData.h"

namespace engine {

// The pointer went down over this object.
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};

// The pointer that went down over this object went up (wherever it is now).
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};

// Down and up over this same object, without a drag that took the press away.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};

// The pointer that went down over this object moved beyond the drag threshold.
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};

// Each frame the dragging pointer moves (the first call comes with OnBeginDrag).
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& event) = 0;
};

// The dragging pointer went up or was cancelled.
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};

// The pointer came over this object or one of its children.
class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& event) = 0;
};

// The pointer left this object and its children (a lifted finger leaves too).
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& event) = 0;
};

}  // namespace engine
