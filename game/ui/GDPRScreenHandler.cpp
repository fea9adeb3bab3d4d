/*
 * Holds two independent flags, the choice and whether the panel is open, and writes the widgets
 * only when a press flips one, so until then they show what the scene gave them.
 */
#include "game/ui/GDPRScreenHandler.h"

#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdMob_Manager.h"
#include "game/ui/ScreenCalls.h"
#include "game/ui/UIManager.h"

namespace game {

void GDPRScreenHandler::ChangePref() {
    // Flipped before anything is drawn, so the widgets show the new value: from the initial true,
    // the first press gives the declined captions, no tick and the red background.
    _agree = !_agree;
    ui::Write(submitButtonText, _agree ? _agreedButtonText : _declinedButtonText);
    ui::Write(prefText, _agree ? _checkedPrefText : _uncheckedPrefText);
    ui::Show(checkIcon, _agree);
    if (engine::Image* background = prefBackground.Get())
        background->SetColor(_agree ? kAgreedColor : kDeclinedColor);
}

void GDPRScreenHandler::OpenPref() {
    _showedPref = !_showedPref;
    ui::Write(prefButtonText, _showedPref ? _closePrefButtonText : _openPrefButtonText);
    ui::Show(preferences, _showedPref);
}

void GDPRScreenHandler::Submit() {
    // Without an ad manager the choice is not passed on, but the garage still opens.
    if (AdMob_Manager* ads = AdMob_Manager::instance.Get()) ads->SetPersonalisationGranted(_agree);
    if (UIManager* manager = UIManager::Instance.Get()) manager->OpenScreenNamed("garageScreen");
}

CD_REGISTER_COMPONENT(GDPRScreenHandler, UIScreenHandler);

void GDPRScreenHandler::Describe(engine::ComponentType<GDPRScreenHandler>& type) {
    type.Operation("ChangePref", &GDPRScreenHandler::ChangePref)
        .Operation("OpenPref", &GDPRScreenHandler::OpenPref)
        .Operation("Submit", &GDPRScreenHandler::Submit);
}

}  // namespace game
