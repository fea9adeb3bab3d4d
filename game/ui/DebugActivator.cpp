/*
 * Counts taps on a control, opens a password keyboard once enough have come, and unlocks the
 * developer tools when the entry matches. OnClick opens the keyboard and Update polls it, so an
 * entry is judged in a frame after it is confirmed, not in a callback. The two share Keyboard and
 * PasswordAttempts, and the lock is tested in both.
 */
#include "game/ui/DebugActivator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Settings.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/TouchScreenKeyboard.h"
#include "game/ads/AdMob_Manager.h"
#include "game/platform/FirebaseAnalyticsManager.h"
#include "game/ui/ScreenCalls.h"
#include "game/ui/UIManager.h"

namespace game {

void DebugActivator::Start() {
    const auto* settings = scene().services().Get<engine::Settings>();
    const std::string stored = settings ? settings->GetString(DeveloperPassword::kSettingKey, "") : "";
    // No configured password is a normal state and logs nothing; _password stays empty and
    // CheckPassword counts entries as wrong.
    if (stored.empty()) return;
    std::string why;
    _password = DeveloperPassword::Parse(stored, &why);
    if (!_password) {
        // Neither the value nor anything typed is logged: the reason is enough to fix the setting.
        engine::Log::Error("DebugActivator: setting '{}' is refused ({}); every developer password is wrong "
                           "until it is fixed (checkpoint-drive --hash-password makes one)",
                           DeveloperPassword::kSettingKey, why);
    }
}

void DebugActivator::OnClick() {
    // With TapsToPrompt at 20, taps 1 to 19 return here and the 20th goes on. The count then
    // restarts, also when only the lock message was shown.
    if (++TotalTaps < TapsToPrompt) return;
    FirebaseAnalyticsManager::LogEvent("developer_button", "prompt_triggered");
    if (PasswordAttempts > PasswordAttemptsPerSession) {
        UIManager::ShowMessage("Too many incorrect passwords!",
                               "Bruteforce prevention activated! Restart the app to try again");
    } else {
        Keyboard = engine::TouchScreenKeyboard::Open(scene(), "", engine::TouchScreenKeyboard::Type::Default,
                                                     /*autocorrection=*/false, /*multiline=*/false,
                                                     /*secure=*/true, /*alert=*/true,
                                                     "Enter developer mode password..");
    }
    TotalTaps = 0;
}

void DebugActivator::Update() {
    CheckPassword();
}

void DebugActivator::CheckPassword() {
    if (PasswordAttempts > PasswordAttemptsPerSession) return;
    // Only a confirmed entry is judged; a keyboard in another state is left alone and costs no
    // attempt.
    if (!Keyboard || Keyboard->status() != engine::TouchScreenKeyboard::Status::Done) return;
    if (_password && _password->Matches(Keyboard->text())) {
        PasswordAccepted();
    } else {
        FirebaseAnalyticsManager::LogEvent("developer_button", "incorrect_password");
        ++PasswordAttempts;
    }
    // Dropped after one judgement, since a keyboard still in the Done state would be counted as
    // another attempt on every frame.
    Keyboard.reset();
}

void DebugActivator::PasswordAccepted() {
    AdMob_Manager* ads = AdMob_Manager::instance.Get();
    // The ad manager may be absent; the message and the developer entry below don't depend on it.
    if (ads) ads->DestroyBannerAd(false);
    UIManager::ShowMessage("Test Suite Opened?",
                           "If the test suite didn't open this is either not a development build or you "
                           "aren't using a device configured as a test device!");
    if (ads) ads->ShowMediationTestSuite();
    // The developer screen is reached from here on, for the rest of the run.
    ui::Show(developerEntry, true);
}

void DebugActivator::OnDisable() {
    if (Keyboard && Keyboard->active()) Keyboard->LoseFocus();
}

CD_REGISTER_COMPONENT(DebugActivator);

void DebugActivator::Describe(engine::ComponentType<DebugActivator>& type) {
    type.Operation("OnClick", &DebugActivator::OnClick)
        .ReadOnly("Keyboard", [](const DebugActivator& a) {
            // Shows the keyboard's status by name, or an empty string without one; the typed text
            // is not exposed here.
            return a.Keyboard ? std::string(engine::KeyboardStatusName(a.Keyboard->status())) : std::string();
        });
}

}  // namespace game
