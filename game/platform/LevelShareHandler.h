#pragma once
// The results screen's Share control: tells the share manager about the level just finished (its
// number, the stars the results show and the run's time), through the chooser.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <string>

namespace game {

class UIStarsHandler;

class LevelShareHandler : public engine::Component {
  public:
    // The share's subject, and its message with {level}, {stars} and {time} ("mm:ss") filled in.
    std::string subject = "Checkpoint Drive";
    std::string message = "I finished level {level} of Checkpoint Drive with {stars} of 3 stars in {time}. "
                          "Can you beat that?";
    bool forceChooseShareApp = true;
    // The results' stars: the count shared is the one the player sees (the score the stars are judged
    // on changes once the reward is collected).
    engine::Weak<UIStarsHandler> stars;

    // The message for the level the level manager holds; "" when no level is loaded.
    std::string Message() const;
    // Schedules the share (nothing without a share manager or a level).
    void Share();

    static void Describe(engine::ComponentType<LevelShareHandler>& type);
    CD_FIELDS(LevelShareHandler, subject, message, forceChooseShareApp, stars)
};

}  // namespace game
