/*
 * Uses the active state of its own game object as the strip's visibility, while ShowMessage arms a
 * countdown that Update runs down by each frame's delta time.
 */
#include "game/ui/IngamePopupMessage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"

namespace game {

void IngamePopupMessage::ShowMessage(const std::string& message, bool autohide, float seconds) {
    if (engine::Text* text = _messageText.Get()) text->SetText(message);
    gameObject().SetActive(true);
    if (autohide) {
        _autohide = true;
        _secondsToHide = seconds;
    }
}

void IngamePopupMessage::HideMessage() {
    // Leaves _autohide and the remaining seconds untouched, so hiding the strip early does not
    // disarm the countdown.
    engine::Log::Info("IngamePopupMessage Hidded");
    gameObject().SetActive(false);
}

void IngamePopupMessage::Update() {
    if (!GameManager::InLevel() || !_autohide) return;
    _secondsToHide -= time().deltaTime();
    // Zero counts as over: 3 seconds at 0.5 a frame hide the strip on the sixth frame.
    if (_secondsToHide <= 0.0f) {
        _autohide = false;
        HideMessage();
    }
}

void IngamePopupMessage::SetText(engine::Text* messageText) {
    _messageText = messageText;
}

std::string IngamePopupMessage::text() const {
    const engine::Text* text = _messageText.Get();
    return text ? text->text() : std::string();
}

bool IngamePopupMessage::visible() const {
    // Also false while a parent object is inactive, even if the strip itself is switched on.
    return gameObject().activeInHierarchy();
}

CD_REGISTER_COMPONENT(IngamePopupMessage);

void IngamePopupMessage::Describe(engine::ComponentType<IngamePopupMessage>& type) {
    type.Field("messageText", &IngamePopupMessage::_messageText)
        .Operation("ShowMessage", &IngamePopupMessage::ShowMessage)
        .Operation("HideMessage", &IngamePopupMessage::HideMessage);
}

}  // namespace game
