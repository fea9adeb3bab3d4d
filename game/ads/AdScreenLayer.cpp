/*
 * Turns a root object into the canvas adverts are drawn on. Waking adds whichever of the rect
 * transform and canvas is missing, then applies the sort order.
 */
#include "game/ads/AdScreenLayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void AdScreenLayer::Awake() {
    engine::GameObject& object = gameObject();
    if (object.parent()) {
        engine::Log::Error("AdScreenLayer on '{}': a canvas goes on a root object; adverts will not be drawn",
                           object.path());
        return;
    }
    if (!object.GetComponent<engine::RectTransform>()) object.AddComponent<engine::RectTransform>();
    // An existing canvas is reused, but its sort order is still overwritten. The field is read
    // only here, so a later change to it does not reach the canvas.
    auto* canvas = object.GetComponent<engine::Canvas>();
    if (!canvas) canvas = &object.AddComponent<engine::Canvas>();
    canvas->SetSortOrder(sortOrder);
}

CD_REGISTER_COMPONENT(AdScreenLayer);

}  // namespace game
