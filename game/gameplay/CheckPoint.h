#pragma once
// A gate of the course's chain: driving through it puts it away and reveals the next gate. Levels hold
// the first gate active and the later ones inactive, so the player follows the route in order.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"

namespace game {

class CheckPoint : public engine::Component {
  public:
    // The gate revealed once this one is passed; empty for the last.
    engine::Weak<CheckPoint> nextCheckPoint;
    bool checkPointChecked = false;

    void OnTriggerEnter(engine::Collider& other) override;

    CD_FIELDS(CheckPoint, nextCheckPoint, checkPointChecked)
};

}  // namespace game
