#pragma once
// The screen manager: holds every screen, shows exactly one at a time, keeps the stack of screens that a
// modal screen returns to, toggles the back screen for the back key, and raises the label events that
// keep cash and progress labels current. Screens change only through OpenScreen, OpenModalScreen and
// CloseCurrentModalScreen; messages go through PopupMessageManager and the in-game strip.
//
// A save the store refuses is told to the player in the message box.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SingletonSlot.h"
#include "engine/core/Subscription.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

class BackscreenHandler;
class ChangeControlScreenHandler;
class GarageScreenHandler;
class GDPRScreenHandler;
class IngameScreenHandler;
class LevelCompletedScreenHandler;
class LevelInfoScreenHandler;
class LevelSelectScreenHandler;
class LoadingScreenHandler;
class PauseScreenHandler;
class PopupMessageManager;
class RatingScreenHandler;
class RestoreScreenHandler;
class UIScreenHandler;

class UIManager : public engine::Component {
  public:
    // The first instance; a later one destroys itself.
    static inline engine::SingletonSlot<UIManager> Instance;

    // The cash balance as text for every cash label; raised by UpdateCashLabels.
    static inline engine::Event<std::string> OnCashChanged;
    // Levels completed and levels offered, for every progress label; raised by UpdateCompletedLabels.
    static inline engine::Event<int, int> OnLevelCompletedChanged;

    // Scene values: the message box and the screens.
    engine::Weak<game::PopupMessageManager> PopupMessageManager;
    engine::Weak<GarageScreenHandler> garageScreen;
    engine::Weak<LevelSelectScreenHandler> levelSelectScreen;
    engine::Weak<LoadingScreenHandler> loadingScreen;
    engine::Weak<IngameScreenHandler> inGameScreen;
    engine::Weak<PauseScreenHandler> pauseScreen;
    engine::Weak<ChangeControlScreenHandler> changeControlsScreen;
    engine::Weak<RestoreScreenHandler> hpRestoreScreen;
    engine::Weak<LevelCompletedScreenHandler> levelCompletedScreen;
    engine::Weak<BackscreenHandler> backscreen;
    engine::Weak<LevelInfoScreenHandler> levelInfoScreen;
    engine::Weak<GDPRScreenHandler> gdprScreen;
    engine::Weak<RatingScreenHandler> ratingScreen;

    void Awake() override;
    void Start() override;

    // The screen shown now, or null before the first screen opens.
    UIScreenHandler* CurrentScreen() const { return _currentScreen.Get(); }
    // Shows screen in place of the current one; the stack is not touched. Null is refused (logged).
    void OpenScreen(UIScreenHandler* screen);
    // Puts the current screen (none too) on the stack, then shows newScreen.
    void OpenModalScreen(UIScreenHandler* newScreen);
    // Shows the screen on top of the stack, taking it off; with an empty stack nothing changes (logged).
    void CloseCurrentModalScreen();
    // Opens the back screen over the current one, or closes it again.
    void ToggleBackscreen();

    // The same for scene data and scripts: a screen by its field name ("garageScreen") or, for a screen
    // without a field (the developer screen), by its object's path. An unknown name is logged.
    void OpenScreenNamed(const std::string& screen);
    void OpenModalScreenNamed(const std::string& screen);

    // The field name of a screen ("garageScreen"), its object's path for a screen without a field, ""
    // for null.
    std::string NameOf(const UIScreenHandler* screen) const;
    // The screen of a field name or object path, or null.
    UIScreenHandler* ScreenNamed(std::string_view name) const;
    // The stack, bottom first (entries may be null: a modal opened before any screen).
    std::vector<UIScreenHandler*> ScreenStack() const;
    bool backscreenState() const { return _backscreenState; }

    // The player's cash balance as shown on screen ("12,500"); that of a fresh record while no save
    // store exists.
    static std::string GetCashText();
    std::string CashText() const { return GetCashText(); }
    // The label events for scene data and scripts, which reach operations through an instance.
    void RaiseCashLabels() const { UpdateCashLabels(); }
    void RaiseCompletedLabels() const { UpdateCompletedLabels(); }
    // Raises OnCashChanged with GetCashText() when anything listens.
    static void UpdateCashLabels();
    // Raises OnLevelCompletedChanged with the progress record's completed and total levels when anything
    // listens.
    static void UpdateCompletedLabels();
    // Shows the message box of the live manager; without one the message goes to the log.
    static void ShowMessage(const std::string& title, const std::string& message);

  private:
    void OnSaveFailed(const std::string& reason);

    bool _backscreenState = false;
    engine::Weak<UIScreenHandler> _currentScreen;
    std::vector<engine::Weak<UIScreenHandler>> _screenStack;
    engine::Subscription _saveFailed;

  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<UIManager>& type);
    CD_FIELDS(UIManager, PopupMessageManager, garageScreen, levelSelectScreen, loadingScreen, inGameScreen,
              pauseScreen, changeControlsScreen, hpRestoreScreen, levelCompletedScreen, backscreen,
              levelInfoScreen, gdprScreen, ratingScreen, _backscreenState, _currentScreen, _screenStack)
};

}  // namespace game
