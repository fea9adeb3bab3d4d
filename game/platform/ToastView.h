#pragma once
// Shows the device's newest toast (the bridge's DisplayToastMessage, the share sheet's "copied") as a
// small card above every screen while it lasts, as a phone would.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/ui/Text.h"

namespace game {

class ToastView : public engine::Component {
  public:
    // The card shown while a toast lasts, and its text.
    engine::Weak<engine::GameObject> card;
    engine::Weak<engine::Text> label;

    void Update() override;

    CD_FIELDS(ToastView, card, label)
};

}  // namespace game
