/*
 * Holds weak links to the consent screen's objects, the paired wordings for its on and off states,
 * and two flags. It adds no methods of its own, and all of these members are listed in CD_FIELDS.
 */
#pragma once
// The personalisation consent screen, the first screen at start-up until personalisation is granted.
// Its controls' behaviour joins with the consent flow; here are its parts and texts.

#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "game/ui/UIScreenHandler.h"

#include <string>

namespace engine {
// Declaring these is enough while they are only named as Weak arguments; code that uses the
// objects must include their headers.
class Image;
class Text;
}  // namespace engine

namespace game {

class GDPRScreenHandler : public UIScreenHandler {
  public:
    // The links do not own their objects and can be empty, so test what Get() returns before using
    // it.
    engine::Weak<engine::GameObject> preferences;
    engine::Weak<engine::Text> submitButtonText;
    engine::Weak<engine::Text> prefButtonText;
    engine::Weak<engine::Text> prefText;
    engine::Weak<engine::GameObject> checkIcon;
    engine::Weak<engine::Image> prefBackground;

  private:
    std::string _checkedPrefText =
        "Awesome! Personalisation is currently enabled, this allows us to deliver relevant personalised "
        "content and improve the game!";
    std::string _uncheckedPrefText =
        "Oh no! Personalisation is currently disabled, content delivered to you won't be personalised; "
        "negatively affecting your experience!";
    // The color tag marks up the first line only; the text after the line break keeps the label's
    // own colour.
    std::string _agreedButtonText = "<color=yellow>Agree & Continue</color>\nPersonalised";
    std::string _declinedButtonText = "<color=yellow>Decline & Continue</color>\nUnpersonalised";
    std::string _openPrefButtonText = "<color=yellow>Manage</color>\nPreferences";
    std::string _closePrefButtonText = "<color=yellow>Close</color>\nPreferences";
    bool _agree = true;
    bool _showedPref = false;

  public:
    CD_FIELDS(GDPRScreenHandler, preferences, submitButtonText, prefButtonText, prefText, checkIcon,
              prefBackground, _checkedPrefText, _uncheckedPrefText, _agreedButtonText, _declinedButtonText,
              _openPrefButtonText, _closePrefButtonText, _agree, _showedPref)
};

}  // namespace game
