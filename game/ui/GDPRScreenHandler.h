#pragma once
// The personalisation consent screen, the first screen at start-up until personalisation is granted.
// The switch flips the choice (its captions, tick and colour follow), Manage opens and closes the panel
// that holds the switch, and only Submit hands the choice to the ad manager, then opens the garage.

#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"
#include "game/ui/UIScreenHandler.h"

#include <glm/vec4.hpp>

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

    // The switch's background while personalisation is on (a dark green) and off (a dark red).
    static constexpr glm::vec4 kAgreedColor{14.0f / 255.0f, 103.0f / 255.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 kDeclinedColor{133.0f / 255.0f, 6.0f / 255.0f, 0.0f, 1.0f};

    // The personalisation switch.
    void ChangePref();
    // The manage-preferences button: opens the panel, or closes it.
    void OpenPref();
    // The submit button: the choice goes to the ad manager (stored there), then the garage opens.
    void Submit();

    bool agree() const { return _agree; }
    bool showedPref() const { return _showedPref; }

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
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<GDPRScreenHandler>& type);
    CD_FIELDS(GDPRScreenHandler, preferences, submitButtonText, prefButtonText, prefText, checkIcon,
              prefBackground, _checkedPrefText, _uncheckedPrefText, _agreedButtonText, _declinedButtonText,
              _openPrefButtonText, _closePrefButtonText, _agree, _showedPref)
};

}  // namespace game
