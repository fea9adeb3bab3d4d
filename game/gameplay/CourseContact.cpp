/*
 * Gives trigger volumes a tag test for the player and a way to show or hide messages. Strip looks
 * up the message strip afresh on each call, so no pointer is kept between calls.
 */
#include "game/gameplay/CourseContact.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/ui/IngamePopupMessage.h"
#include "game/ui/IngameScreenHandler.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

// Null as soon as one link from manager to screen to strip is absent; both callers check for it.
IngamePopupMessage* Strip() {
    UIManager* ui = UIManager::Instance.Get();
    IngameScreenHandler* hud = ui ? ui->inGameScreen.Get() : nullptr;
    return hud ? hud->IngamePopupMessage.Get() : nullptr;
}

}  // namespace

bool IsPlayer(const engine::Collider& collider) {
    return collider.gameObject().CompareTag(kPlayerTag);
}

void ShowCourseMessage(const std::string& message, bool autohide, float seconds) {
    if (IngamePopupMessage* strip = Strip()) strip->ShowMessage(message, autohide, seconds);
}

void HideCourseMessage() {
    if (IngamePopupMessage* strip = Strip()) strip->HideMessage();
}

}  // namespace game
