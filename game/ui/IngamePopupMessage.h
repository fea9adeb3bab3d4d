#pragma once
// The short message strip of the in-game screen ("Gem Collected!"). It hides itself after a number of
// seconds of game time when asked to; the countdown stands still while the game is paused and outside
// a level.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <string>

namespace engine {
class Text;
}  // namespace engine

namespace game {

class IngamePopupMessage : public engine::Component {
  public:
    // Sets the text and shows the strip; with autohide the countdown starts at seconds. Without it the
    // countdown is left as it was, so one still running hides this message too when it ends.
    void ShowMessage(const std::string& message, bool autohide, float seconds);
    void HideMessage();

    void Update() override;

    // The text, for strips built in code.
    void SetText(engine::Text* messageText);

    std::string text() const;
    bool visible() const;

  private:
    engine::Weak<engine::Text> _messageText;
    float _secondsToHide = 0.0f;
    bool _autohide = false;

  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<IngamePopupMessage>& type);
    CD_FIELDS(IngamePopupMessage, _messageText, _secondsToHide, _autohide)
};

}  // namespace game
