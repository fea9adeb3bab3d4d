#pragma once
// The shipped game with the back screen shown, whose title counts taps for the developer prompt: taps, typing
// into the keyboard it opens, and what the analytics wrapper and the ad manager were asked meanwhile.

#include "engine/ui/TouchScreenKeyboard.h"
#include "engine/ui/TouchScreenKeyboardHost.h"
#include "game/core/DeveloperPassword.h"
#include "game/ui/DebugActivator.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::testing {

class DevScene {
  public:
    static constexpr const char* kPassword = "k3y9pass";
    static constexpr const char* kTitle = "Backscreen/Card/Title";

    // The setting with the hash of kPassword (cheap to check).
    static std::string HashSetting() {
        return std::string(DeveloperPassword::kSettingKey) + "=" +
               DeveloperPassword::Hash(kPassword, DeveloperPassword::kMinIterations);
    }

    explicit DevScene(GameSceneOptions options = {}) : game(std::move(options)) {
        game.PressBack();
        engine::GameObject* screen = game.scene.FindByPath("Canvas/Screens/Backscreen");
        activator = screen ? screen->GetComponent<DebugActivator>() : nullptr;
        if (!activator) throw std::runtime_error("no DebugActivator on the back screen");
        started = Take();
    }

    void Tap(int times) {
        for (int i = 0; i < times; ++i) game.Click(kTitle);
    }
    // The keyboard the prompt opened, while it is shown.
    engine::TouchScreenKeyboard* Keyboard() const {
        return engine::TouchScreenKeyboardHost::Of(game.scene).visible();
    }
    // Types text into the open keyboard, confirms it and lets a frame check it.
    void Enter(const std::string& text) {
        engine::TouchScreenKeyboard* keyboard = Keyboard();
        ASSERT_NE(keyboard, nullptr) << "no keyboard to type into";
        keyboard->TypeText(text);
        keyboard->Submit();
        game.Frames(1);
    }
    // Twenty taps and a wrong password.
    void WrongPrompt() {
        Tap(20);
        Enter("wrong000");
    }

    // Since the last call: the analytics wrapper's two-argument calls (each writes the same notice), the
    // ad manager's debug lines, the other lines at warning level or above, and every line.
    struct Lines {
        int notices = 0;
        std::vector<std::string> others;
        std::vector<std::string> adCalls;
        std::vector<std::string> all;
    };
    Lines Take() {
        Lines out;
        const std::string prefix = "AdMob Debug - ";
        for (const auto& line : engine::Log::Memory().Take()) {
            out.all.push_back(line.text);
            if (line.text.rfind("Obsolete! Firebase event logging", 0) == 0) {
                ++out.notices;
            } else if (line.text.rfind(prefix, 0) == 0) {
                out.adCalls.push_back(line.text.substr(prefix.size()));
            } else if (line.level >= engine::LogLevel::Warning) {
                out.others.push_back(line.text);
            }
        }
        return out;
    }
    // The message box's title while it is shown, else "".
    std::string Message() const { return game.box->visible() ? game.box->title() : std::string(); }

    GameScene game;
    DebugActivator* activator = nullptr;
    // What was logged while the scene started and the back screen opened.
    Lines started;
};

}  // namespace game::testing
