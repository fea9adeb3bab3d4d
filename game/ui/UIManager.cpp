/*
 * Keeps one current screen and a stack of screens to return to. Every change of screen ends in
 * OpenScreen, which closes the old screen and opens the new one; the modal calls add only the
 * pushing and popping around it, and the Named calls only the lookup from text. Start prepares the
 * in-game and garage screens and then opens the first screen. The static label and message
 * functions can be called without a live manager.
 */
#include "game/ui/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scenedata/ComponentType.h"
#include "game/ads/AdMob_Manager.h"
#include "game/ads/DUZ_Manager.h"
#include "game/core/ProgressData.h"
#include "game/core/SaveDataManager.h"
#include "game/ui/BackscreenHandler.h"
#include "game/ui/CashFormat.h"
#include "game/ui/ChangeControlScreenHandler.h"
#include "game/ui/GDPRScreenHandler.h"
#include "game/ui/GarageScreenHandler.h"
#include "game/ui/IngameScreenHandler.h"
#include "game/ui/LevelCompletedScreenHandler.h"
#include "game/ui/LevelInfoScreenHandler.h"
#include "game/ui/LevelSelectScreenHandler.h"
#include "game/ui/LoadingScreenHandler.h"
#include "game/ui/PauseScreenHandler.h"
#include "game/ui/PopupMessageManager.h"
#include "game/ui/RatingScreenHandler.h"
#include "game/ui/RestoreScreenHandler.h"
#include "game/vehicles/VehicleManager.h"

#include <type_traits>

namespace game {
namespace {

const ProgressData& CurrentProgress() {
    // A static, so the reference returned without a store stays valid after the call.
    static const ProgressData fresh;
    const SaveDataManager* store = SaveDataManager::Instance.Get();
    return store ? store->progress : fresh;
}

template <class T>
constexpr bool kIsScreenField = false;
// Matches a Weak to UIScreenHandler or to a class derived from it. is_base_of needs the complete
// class, so a new screen field also needs its header included above.
template <class Screen>
constexpr bool kIsScreenField<engine::Weak<Screen>> = std::is_base_of_v<UIScreenHandler, Screen>;

// Calls visit(name, screen) for each field of UIManager that scene data sets to a screen, in declaration
// order ("_currentScreen" is state, not a screen of its own): a new screen needs only its field.
template <class Visit>
void ForEachScreen(const UIManager& ui, Visit&& visit) {
    engine::ForEachField<UIManager>([&](const auto& field) {
        // Has to be if constexpr: fields such as the bool or the stack vector have no Get() and
        // would not compile in the body.
        if constexpr (kIsScreenField<std::remove_cvref_t<decltype(ui.*field.member)>>) {
            if (!field.name.starts_with('_'))
                visit(field.name, static_cast<UIScreenHandler*>((ui.*field.member).Get()));
        }
    });
}

}  // namespace

void UIManager::Awake() {
    // A duplicate leaves before subscribing, so a failed save isn't reported by it as well.
    if (!Instance.Claim(*this, engine::Duplicates::DestroyComponent)) return;
    _saveFailed = SaveDataManager::OnSaveFailed.Subscribe(*this, &UIManager::OnSaveFailed);
}

void UIManager::Start() {
    // Keeps an instance that did not win the slot from opening screens of its own.
    if (Instance != this) return;
    if (IngameScreenHandler* inGame = inGameScreen.Get()) {
        inGame->UpdateInputMethod();
        inGame->UpdateInputHandAndSize();
    }
    const VehicleManager* vehicles = VehicleManager::Instance.Get();
    if (GarageScreenHandler* garage = garageScreen.Get())
        garage->SetGarageVehicle(vehicles ? vehicles->defaultCarId : 0);
    DUZ_Manager::RefreshBanners(0, 1, true, nullptr);
    // Without an ad manager there is nothing to consent to.
    const AdMob_Manager* ads = AdMob_Manager::instance.Get();
    // The consent screen comes first only when an ad manager exists and personalisation has not
    // been granted; otherwise the game starts in the garage.
    OpenScreenNamed(!ads || ads->IsPersonalisationGranted() ? "garageScreen" : "gdprScreen");
}

void UIManager::OpenScreen(UIScreenHandler* screen) {
    if (!screen) {
        engine::Log::Error("UIManager.OpenScreen: no screen given; the current screen stays");
        return;
    }
    UIScreenHandler* current = _currentScreen.Get();
    // The old screen closes before the new one opens, even when they are the same; reopening the
    // current screen closes it and then opens it with same set to true.
    if (current) current->CloseScreen();
    const bool same = current == screen;
    // Set before the screen's own OpenScreen runs, so that code there which asks for
    // CurrentScreen, or opens another screen, already finds this one as current.
    _currentScreen = screen;
    screen->OpenScreen(same);
}

void UIManager::OpenModalScreen(UIScreenHandler* newScreen) {
    // Checked here as well as in OpenScreen, because a refused call must not leave an entry on the
    // stack.
    if (!newScreen) {
        engine::Log::Error("UIManager.OpenModalScreen: no screen given; the current screen stays");
        return;
    }
    // With the garage current, opening the pause screen makes the stack [garage];
    // CloseCurrentModalScreen then pops it and opens the garage again, leaving the stack empty.
    // With no current screen a null entry is pushed.
    _screenStack.emplace_back(_currentScreen.Get());
    OpenScreen(newScreen);
}

void UIManager::CloseCurrentModalScreen() {
    if (_screenStack.empty()) {
        engine::Log::Warning(
            "UIManager.CloseCurrentModalScreen: no screen to return to; the current screen stays");
        return;
    }
    engine::Weak<UIScreenHandler> top = _screenStack.back();
    // Popped before the screen opens, so its OpenScreen already sees the shortened stack and may
    // push to it. An entry whose screen is gone is used up too: one call removes one entry.
    _screenStack.pop_back();
    if (UIScreenHandler* screen = top.Get()) {
        OpenScreen(screen);
    } else {
        engine::Log::Warning(
            "UIManager.CloseCurrentModalScreen: the screen below is gone; the current screen stays");
    }
}

void UIManager::ToggleBackscreen() {
    if (!_backscreenState) {
        // The flag goes up before opening here and down only after closing below, so a screen that
        // reads backscreenState() while it opens sees true in both directions.
        _backscreenState = true;
        OpenModalScreen(backscreen.Get());
    } else {
        CloseCurrentModalScreen();
        _backscreenState = false;
    }
}

UIScreenHandler* UIManager::ScreenNamed(std::string_view name) const {
    // Kept apart from found so that a known field with no screen set answers null, instead of its
    // name being tried as an object path.
    bool isField = false;
    UIScreenHandler* found = nullptr;
    ForEachScreen(*this, [&](std::string_view field, UIScreenHandler* screen) {
        if (field != name) return;
        isField = true;
        found = screen;
    });
    if (isField) return found;
    engine::GameObject* object = scene().FindByPath(name);
    return object ? object->GetComponent<UIScreenHandler>() : nullptr;
}

std::string UIManager::NameOf(const UIScreenHandler* screen) const {
    if (!screen) return {};
    std::string name;
    ForEachScreen(*this, [&](std::string_view field, const UIScreenHandler* candidate) {
        // When two fields hold the same screen, the first in declaration order gives the name.
        if (name.empty() && candidate == screen) name = field;
    });
    return name.empty() ? screen->gameObject().path() : name;
}

void UIManager::OpenScreenNamed(const std::string& screen) {
    if (UIScreenHandler* found = ScreenNamed(screen)) return OpenScreen(found);
    engine::Log::Error("UIManager.OpenScreen: no screen '{}'; the current screen stays", screen);
}

void UIManager::OpenModalScreenNamed(const std::string& screen) {
    if (UIScreenHandler* found = ScreenNamed(screen)) return OpenModalScreen(found);
    engine::Log::Error("UIManager.OpenModalScreen: no screen '{}'; the current screen stays", screen);
}

std::vector<UIScreenHandler*> UIManager::ScreenStack() const {
    std::vector<UIScreenHandler*> out;
    out.reserve(_screenStack.size());
    // Entries whose screen is gone stay in as null, so the size and the positions match the real
    // stack.
    for (const auto& entry : _screenStack) out.push_back(entry.Get());
    return out;
}

void UIManager::OnSaveFailed(const std::string& reason) {
    ShowMessage("Progress not saved",
                "Your progress could not be saved (" + reason +
                    "). It is kept while the game runs and saved with your next change.");
}

std::string UIManager::GetCashText() {
    return FormatCash(CurrentProgress().totalCash);
}

void UIManager::UpdateCashLabels() {
    // Saves formatting a text that nobody would receive.
    if (OnCashChanged.Count() == 0) return;
    OnCashChanged.Raise(GetCashText());
}

void UIManager::UpdateCompletedLabels() {
    if (OnLevelCompletedChanged.Count() == 0) return;
    const ProgressData& progress = CurrentProgress();
    OnLevelCompletedChanged.Raise(progress.LevelsCompleted(), progress.totalLevels);
}

void UIManager::ShowMessage(const std::string& title, const std::string& message) {
    const UIManager* ui = Instance.Get();
    // Inside this class the plain name PopupMessageManager means the field, so the type needs its
    // namespace in front.
    if (game::PopupMessageManager* box = ui ? ui->PopupMessageManager.Get() : nullptr) {
        box->ShowPopupMessage(title, message);
        return;
    }
    engine::Log::Warning("message for the player (no message box): {}: {}", title, message);
}

CD_REGISTER_COMPONENT(UIManager);

// The operation names OpenScreen and OpenModalScreen lead to the Named versions, since scene data
// can give text but not a screen pointer.
void UIManager::Describe(engine::ComponentType<UIManager>& type) {
    // Screens are given by field name ("garageScreen") or, without a field, by their object's path.
    type.Operation("OpenScreen", &UIManager::OpenScreenNamed)
        .Operation("OpenModalScreen", &UIManager::OpenModalScreenNamed)
        .Operation("CloseCurrentModalScreen", &UIManager::CloseCurrentModalScreen)
        .Operation("ToggleBackscreen", &UIManager::ToggleBackscreen)
        .Operation("GetCashText", &UIManager::CashText)
        .Operation("UpdateCashLabels", &UIManager::RaiseCashLabels)
        .Operation("UpdateCompletedLabels", &UIManager::RaiseCompletedLabels);
}

}  // namespace game
