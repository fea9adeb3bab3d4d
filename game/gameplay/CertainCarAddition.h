#pragma once
// The task of finishing with a given vehicle (the one selected in the garage).

#include "engine/io/RecordFields.h"
#include "game/gameplay/LevelAddition.h"

namespace game {

class CertainCarAddition : public LevelAddition {
  public:
    int carId = 0;

    bool IsCompleted() const override;
    std::string GetDescriptionAndStats() const override;
    std::string GetTipIfNotCompleted() const override;

  private:
    // The model name of vehicle carId; "" when the roster has none.
    std::string Model() const;

  public:
    CD_FIELDS(CertainCarAddition, carId)
};

}  // namespace game
