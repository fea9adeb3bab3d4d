/*
 * Registers the UI components with the engine's type registry, so that their operations and some
 * fields can be reached by name. RegisterUiTypes is the entry point: it registers the manager,
 * hands the same registry to RegisterScreens for the screen classes, and goes on with the message
 * box, the strip, the stars and the labels. The registered names are plain strings, separate from
 * the C++ identifiers: renaming a method leaves them as they are, while editing a string changes
 * what callers must ask for.
 */
#include "game/ui/UiTypes.h"

#include "game/ui/ReviewPanelView.h"

#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/BackscreenHandler.h"
#include "game/ui/CashTextHandler.h"
#include "game/ui/ChangeControlScreenHandler.h"
#include "game/ui/CompletedTextHandler.h"
#include "game/ui/DebugScreenHandler.h"
#include "game/ui/GDPRScreenHandler.h"
#include "game/ui/GarageScreenHandler.h"
#include "game/ui/IngamePopupMessage.h"
#include "game/ui/IngameScreenHandler.h"
#include "game/ui/LevelCompletedScreenHandler.h"
#include "game/ui/LevelInfoScreenHandler.h"
#include "game/ui/LevelSelectScreenHandler.h"
#include "game/ui/LoadingScreenHandler.h"
#include "game/ui/PauseScreenHandler.h"
#include "game/ui/PopupMessageManager.h"
#include "game/ui/RatingScreenHandler.h"
#include "game/ui/RestoreScreenHandler.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIScreenHandler.h"
#include "game/ui/UIStarsHandler.h"

namespace game {
namespace {

// The derived screens name UIScreenHandler through Base and do not list its four operations again.
// A new screen class needs its own entry here, even if that is no more than a name and a base.
void RegisterScreens(engine::TypeRegistry& types) {
    // Registered without Base, unlike the screens below, so the entry stands on its own with a
    // single operation.
    engine::RegisterType<ReviewPanelView>(types, "ReviewPanelView")
        .Operation("Choose", &ReviewPanelView::Choose);
    // OpenScreen and CloseScreen act on this one screen and leave UIManager's current screen and
    // stack untouched; to change screens, use the operations of UIManager. The two popup hooks are
    // virtual, so a call through these pointers reaches the override of the actual screen.
    // OpenSetup and CloseSetup are protected, so their addresses cannot be taken here.
    engine::RegisterType<UIScreenHandler>(types, "UIScreenHandler")
        .Operation("OpenScreen", &UIScreenHandler::OpenScreen)
        .Operation("CloseScreen", &UIScreenHandler::CloseScreen)
        .Operation("OnPopupMessageShow", &UIScreenHandler::OnPopupMessageShow)
        .Operation("OnPopupMessageClose", &UIScreenHandler::OnPopupMessageClose);
    // SetGarageVehicle is the same method UIManager::Start calls with the default car id.
    engine::RegisterType<GarageScreenHandler>(types, "GarageScreenHandler")
        .Base<UIScreenHandler>()
        .Operation("SetGarageVehicle", &GarageScreenHandler::SetGarageVehicle)
        .Operation("UpdateGarageButtons", &GarageScreenHandler::UpdateGarageButtons)
        .Operation("UpdateGarageLayout", &GarageScreenHandler::UpdateGarageLayout);
    engine::RegisterType<LevelSelectScreenHandler>(types, "LevelSelectScreenHandler").Base<UIScreenHandler>();
    engine::RegisterType<LoadingScreenHandler>(types, "LoadingScreenHandler").Base<UIScreenHandler>();
    // The cast on NewVehicleUnlocked names the (bool, int) signature, because template deduction
    // cannot choose from a set of overloads by itself. If that signature changes, the cast has to
    // change with it or the code no longer compiles.
    engine::RegisterType<IngameScreenHandler>(types, "IngameScreenHandler")
        .Base<UIScreenHandler>()
        .Operation("UpdateInputMethod", &IngameScreenHandler::UpdateInputMethod)
        .Operation("UpdateInputHandAndSize", &IngameScreenHandler::UpdateInputHandAndSize)
        .Operation("UpdateTimer", &IngameScreenHandler::UpdateTimer)
        .Operation("NewVehicleUnlocked", static_cast<void (IngameScreenHandler::*)(bool, int)>(
                                             &IngameScreenHandler::NewVehicleUnlocked))
        .Operation("OpenVehicleSelect", &IngameScreenHandler::OpenVehicleSelect);
    engine::RegisterType<PauseScreenHandler>(types, "PauseScreenHandler").Base<UIScreenHandler>();
    engine::RegisterType<ChangeControlScreenHandler>(types, "ChangeControlScreenHandler")
        .Base<UIScreenHandler>();
    engine::RegisterType<RestoreScreenHandler>(types, "RestoreScreenHandler")
        .Base<UIScreenHandler>()
        .Operation("QuickRepair", &RestoreScreenHandler::QuickRepair)
        .Operation("Retry", &RestoreScreenHandler::Retry)
        .Operation("SkipLevel", &RestoreScreenHandler::SkipLevel);
    engine::RegisterType<LevelCompletedScreenHandler>(types, "LevelCompletedScreenHandler")
        .Base<UIScreenHandler>()
        .Operation("SetupRewardScreen", &LevelCompletedScreenHandler::SetupRewardScreen)
        .Operation("SetupStatsScreen", &LevelCompletedScreenHandler::SetupStatsScreen);
    // This is the screen UIManager::ToggleBackscreen opens as a modal. Toggling through the
    // manager keeps its flag and stack in step, which opening this screen directly would not.
    engine::RegisterType<BackscreenHandler>(types, "BackscreenHandler").Base<UIScreenHandler>();
    // Setup is an operation of this class and is separate from the inherited OpenSetup hook, which
    // UIScreenHandler::OpenScreen runs.
    engine::RegisterType<LevelInfoScreenHandler>(types, "LevelInfoScreenHandler")
        .Base<UIScreenHandler>()
        .Operation("Setup", &LevelInfoScreenHandler::Setup);
    engine::RegisterType<GDPRScreenHandler>(types, "GDPRScreenHandler").Base<UIScreenHandler>();
    engine::RegisterType<RatingScreenHandler>(types, "RatingScreenHandler").Base<UIScreenHandler>();
    // UIManager has no field for this screen, so its name lookup finds it by object path and not
    // by a field name.
    engine::RegisterType<DebugScreenHandler>(types, "DebugScreenHandler").Base<UIScreenHandler>();
}

}  // namespace

// Callers that work by name have no screen pointer, so the names OpenScreen and OpenModalScreen
// are bound to the variants that take a string: "pauseScreen" goes through OpenScreenNamed and
// ScreenNamed to OpenScreen. GetCashText is bound to the member CashText, since a static function
// has an ordinary function pointer type, unlike the member pointers used beside it.
void RegisterUiTypes(engine::TypeRegistry& types) {
    // Screens are given by field name ("garageScreen") or, without a field, by their object's path.
    engine::RegisterType<UIManager>(types, "UIManager")
        .Operation("OpenScreen", &UIManager::OpenScreenNamed)
        .Operation("OpenModalScreen", &UIManager::OpenModalScreenNamed)
        .Operation("CloseCurrentModalScreen", &UIManager::CloseCurrentModalScreen)
        .Operation("ToggleBackscreen", &UIManager::ToggleBackscreen)
        .Operation("GetCashText", &UIManager::CashText);
    RegisterScreens(types);
    // The registered names differ from the members here: titleText stands for _titleText, and
    // ShowPopupMessage runs ShowMessage. The two callbacks are exposed read-only through
    // hasShowCallback and hasCloseCallback, so they cannot be set by this route.
    engine::RegisterType<PopupMessageManager>(types, "PopupMessageManager")
        .Field("titleText", &PopupMessageManager::_titleText)
        .Field("messageText", &PopupMessageManager::_messageText)
        .ReadOnly("_onShowCallback", &PopupMessageManager::hasShowCallback)
        .ReadOnly("_onCloseCallback", &PopupMessageManager::hasCloseCallback)
        .Operation("ShowPopupMessage", &PopupMessageManager::ShowMessage)
        .Operation("ClosePopupMessage", &PopupMessageManager::ClosePopupMessage);
    engine::RegisterType<IngamePopupMessage>(types, "IngamePopupMessage")
        .Field("messageText", &IngamePopupMessage::_messageText)
        .Operation("ShowMessage", &IngamePopupMessage::ShowMessage)
        .Operation("HideMessage", &IngamePopupMessage::HideMessage);
    // The star objects are not listed here; the class declares completedStars in its own
    // CD_FIELDS.
    engine::RegisterType<UIStarsHandler>(types, "UIStarsHandler")
        .Operation("SetStars", &UIStarsHandler::SetStars)
        .Operation("AutoSetStars", &UIStarsHandler::AutoSetStars);
    // This label type and the next are the ones whose texts the "screens" automation section
    // collects.
    engine::RegisterType<CashTextHandler>(types, "CashTextHandler")
        .Operation("SetCashText", &CashTextHandler::SetCashText);
    engine::RegisterType<CompletedTextHandler>(types, "CompletedTextHandler")
        .Operation("SetCompleteText", &CompletedTextHandler::SetCompleteText);
}

}  // namespace game
