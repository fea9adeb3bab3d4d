#pragma once
// The garage: the home screen and the vehicle shop. It shows one vehicle at a time with its model
// name, and a play button for an owned vehicle or a buy button with its price in cash or stars.

#include "engine/core/Event.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"
#include "game/ui/UIScreenHandler.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class GarageScreenHandler : public UIScreenHandler {
  public:
    // The display models, by vehicle id.
    std::vector<engine::Weak<engine::GameObject>> garageVehicles;
    // Root of the 3D display.
    engine::Weak<engine::GameObject> garage;
    engine::Weak<engine::GameObject> menuHeader;
    engine::Weak<engine::GameObject> ingameHeader;
    engine::Weak<engine::Text> menuVehicleTitle;
    engine::Weak<engine::Text> ingameVehicleTitle;
    engine::Weak<engine::GameObject> playButton;
    engine::Weak<engine::GameObject> buyButton;
    engine::Weak<engine::Text> buyButtonText;
    engine::Weak<engine::Image> buyButtonIcon;
    // Sprites of the price's currency.
    std::string priceIcon;
    std::string starIcon;

    // Raised whenever the layout is refreshed after a purchase or an unlock.
    engine::Event<> OnVehicleBought;

    // Shows vehicle carId: its model, its title, play or buy.
    void SetGarageVehicle(int carId);
    // Play for an owned vehicle, else buy with its price and currency icon.
    void UpdateGarageButtons(int vehicleId);
    // After a purchase or unlock; -1 is the vehicle on display.
    void UpdateGarageLayout(int vehicleId);

  protected:
    void OpenSetup() override;

  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<GarageScreenHandler>& type);
    CD_FIELDS(GarageScreenHandler, garageVehicles, garage, menuHeader, ingameHeader, menuVehicleTitle,
              ingameVehicleTitle, playButton, buyButton, buyButtonText, buyButtonIcon, priceIcon, starIcon)
};

}  // namespace game
