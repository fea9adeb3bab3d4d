/*
 * Shows and hides one message box whose texts and callbacks are replaced by each new message.
 * Showing fills the texts, runs the show callback and tells the current screen before the box is
 * activated and animated; closing deactivates the box first, then runs the close callback and
 * tells the screen. The current screen is looked up on each call, so the one told of the close can
 * differ from the one told of the show.
 */
#include "game/ui/PopupMessageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreenHandler.h"

namespace game {
namespace {

constexpr float kPopSeconds = 0.15f;

UIScreenHandler* Current() {
    const UIManager* ui = UIManager::Instance.Get();
    return ui ? ui->CurrentScreen() : nullptr;
}

// The box fades in and its child "Card" grows from 0.9, on real time so a paused game shows it too.
void PopIn(engine::GameObject& box) {
    // Without a tween system in the scene the box appears at once, unanimated.
    if (!box.scene().GetSystem<engine::TweenSystem>()) return;
    engine::TweenSettings settings;
    settings.time = engine::TweenTime::Unscaled;
    if (auto* group = box.GetComponent<engine::CanvasGroup>())
        engine::Tweens::Fade(group, 0.0f, 1.0f, kPopSeconds, settings);
    if (engine::Transform* card = box.transform().Find("Card")) {
        engine::Tweens::Scale(card, glm::vec3(0.9f, 0.9f, 1.0f), glm::vec3(1.0f), kPopSeconds, settings);
    }
}

}  // namespace

void PopupMessageManager::ShowPopupMessage(const std::string& title, const std::string& message,
                                           Callback onShowCallback, Callback onCloseCallback) {
    if (engine::Text* text = _titleText.Get()) text->SetText(title);
    if (engine::Text* text = _messageText.Get()) text->SetText(message);
    _onShowCallback = std::move(onShowCallback);
    _onCloseCallback = std::move(onCloseCallback);
    // The box is not activated until below, so visible() is still false in this callback unless an
    // earlier message is up.
    if (_onShowCallback) _onShowCallback();
    if (UIScreenHandler* screen = Current()) screen->OnPopupMessageShow();
    gameObject().SetActive(true);
    PopIn(gameObject());
}

void PopupMessageManager::ClosePopupMessage() {
    gameObject().SetActive(false);
    if (_onCloseCallback) _onCloseCallback();
    // Looked up after the callback has run, so if that changed the current screen, the new one is
    // told.
    if (UIScreenHandler* screen = Current()) screen->OnPopupMessageClose();
}

// The texts are held weakly: one that no longer exists is skipped when a message is shown and
// reads as an empty string in title() and message().
void PopupMessageManager::SetTexts(engine::Text* titleText, engine::Text* messageText) {
    _titleText = titleText;
    _messageText = messageText;
}

// The object's active flag is the record of whether a message is up; there is no second state to
// keep in step.
bool PopupMessageManager::visible() const {
    return gameObject().activeSelf();
}

std::string PopupMessageManager::title() const {
    const engine::Text* text = _titleText.Get();
    return text ? text->text() : std::string();
}

std::string PopupMessageManager::message() const {
    const engine::Text* text = _messageText.Get();
    return text ? text->text() : std::string();
}

CD_REGISTER_COMPONENT(PopupMessageManager);

// "ShowPopupMessage" is bound to the form with two strings, so a call by that name replaces the
// kept callbacks with empty ones.
void PopupMessageManager::Describe(engine::ComponentType<PopupMessageManager>& type) {
    // The scene data sets the two texts as "titleText" and "messageText".
    type.Field("titleText", &PopupMessageManager::_titleText)
        .Field("messageText", &PopupMessageManager::_messageText)
        .ReadOnly("_onShowCallback", &PopupMessageManager::hasShowCallback)
        .ReadOnly("_onCloseCallback", &PopupMessageManager::hasCloseCallback)
        .Operation("ShowPopupMessage", &PopupMessageManager::ShowMessage)
        .Operation("ClosePopupMessage", &PopupMessageManager::ClosePopupMessage);
}

}  // namespace game
