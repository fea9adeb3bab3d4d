#pragma once
// The interstitial wait screen (the template Ads/AdWaitScreen, whose top object carries this): fills in
// its title and message and turns its ring. The ad manager activates its object for a moment before an
// interstitial and takes it down when the advert closes; while it is up its backdrop stops the pointer
// reaching the screens below.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"

#include <string>

namespace engine {
class RectTransform;
}

namespace game {

class AdWaitScreen : public engine::Component {
  public:
    std::string title = "Advert coming up";
    std::string message = "Your game carries on right after it.";
    // Turns of the ring per second.
    float spinSpeed = 0.8f;

    // Puts title and message into "Card/Title" and "Card/Message" and finds the ring.
    void Awake() override;
    // Turns the ring in real time (it turns while the game is paused too).
    void Update() override;

    CD_FIELDS(AdWaitScreen, title, message, spinSpeed)

  private:
    engine::Weak<engine::RectTransform> _ring;
};

}  // namespace game
