/*
 * Keeps a text label showing the cash balance: Awake finds the label, Start fills it and
 * subscribes to changes, and OnDestroy ends the subscription.
 */
#include "game/ui/CashTextHandler.h"

#include "engine/core/GameObject.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Text.h"
#include "game/ui/UIManager.h"

namespace game {

void CashTextHandler::Awake() {
    _cashText = GetComponent<engine::Text>();
}

void CashTextHandler::Start() {
    SetCashText(UIManager::GetCashText());
    _cashChanged = UIManager::OnCashChanged.Subscribe(*this, &CashTextHandler::SetCashText);
}

void CashTextHandler::OnDestroy() {
    _cashChanged.Release();
}

void CashTextHandler::SetCashText(const std::string&) {
    // The argument is ignored and the text read from UIManager again, so whatever a caller passes,
    // the label shows the current balance.
    if (engine::Text* text = _cashText.Get()) text->SetText(UIManager::GetCashText());
}

CD_REGISTER_COMPONENT(CashTextHandler);

void CashTextHandler::Describe(engine::ComponentType<CashTextHandler>& type) {
    type.Operation("SetCashText", &CashTextHandler::SetCashText);
}

}  // namespace game
