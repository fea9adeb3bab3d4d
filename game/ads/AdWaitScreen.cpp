#include "game/ads/AdWaitScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string_view>

namespace game {
namespace {

template <class T>
T* PartOf(const engine::Component& owner, std::string_view path) {
    engine::Transform* part = owner.transform().Find(path);
    T* component = part ? part->gameObject().GetComponent<T>() : nullptr;
    if (!component)
        engine::Log::Error("AdWaitScreen: '{}' has no part '{}'", owner.gameObject().path(), path);
    return component;
}

}  // namespace

void AdWaitScreen::Awake() {
    if (auto* heading = PartOf<engine::Text>(*this, "Card/Title")) heading->SetText(title);
    if (auto* body = PartOf<engine::Text>(*this, "Card/Message")) body->SetText(message);
    _ring = PartOf<engine::RectTransform>(*this, "Card/Ring Track/Ring");
}

void AdWaitScreen::Update() {
    if (engine::RectTransform* ring = _ring.Get())
        ring->SetLocalRotation(ring->localRotation() - 360.0f * spinSpeed * time().unscaledDeltaTime());
}

CD_REGISTER_COMPONENT(AdWaitScreen);

}  // namespace game
