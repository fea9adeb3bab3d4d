// The on-screen keyboard's prompt in the shipped scene: drawn over the screens and the message box, its
// OK and Cancel reached through the real hit test, and the keys the player types kept from the game's
// driving, camera and Back bindings while it is up.
#include "engine/automation/AutomationRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchScreenKeyboard.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace game::testing {
namespace {

using Status = engine::TouchScreenKeyboard::Status;

// The path starts at the scene's root, not under Canvas/Screens, so the prompt is no child of the
// screens it has to cover.
constexpr const char* kPrompt = "Keyboard Prompt/Prompt";

// Runs one frame so that the prompt is up when the caller looks for it. The caller keeps the
// returned keyboard to type into it and to read its status.
std::shared_ptr<engine::TouchScreenKeyboard> OpenPassword(GameScene& game) {
    // The single true asks for secure entry, which is why the field shows bullets in place of the
    // typed letters.
    auto keyboard = engine::TouchScreenKeyboard::Open(
        game.scene, "", engine::TouchScreenKeyboard::Type::Default, false, false, true, false, "Password");
    game.Frames(1);
    return keyboard;
}

// A missing object counts as inactive, and so does one under a hidden parent; the prompt can be
// asked about before it was ever opened.
bool Active(GameScene& game, const std::string& path) {
    const engine::GameObject* object = game.scene.FindByPath(path);
    return object && object->activeInHierarchy();
}

// The automation's tap: a press and a release at the object's centre through the event system.
nlohmann::json Tap(GameScene& game, const std::string& path) {
    // The braces make a JSON array holding the path, the argument list of the call, and not a bare
    // string.
    return game.scene.services().Get<engine::AutomationRegistry>()->Call("tap", nlohmann::json{path});
}

TEST(KeyboardPrompt, DrawnAboveTheMessageBoxItsButtonsAnswerTheKeyboard) {
    GameScene game;
    EXPECT_FALSE(Active(game, kPrompt));
    UIManager::ShowMessage("Saved", "Your progress is saved.");
    game.Frames(20);
    const std::string boxOk = "Canvas/Screens/Message Box/Card/OK";
    ASSERT_TRUE(Active(game, boxOk));

    struct Case {
        const char* button;
        Status status;
    };
    // The message box stays open through both cases, while each case opens a keyboard of its own.
    for (const Case& c : {Case{"OK", Status::Done}, Case{"Cancel", Status::Canceled}}) {
        SCOPED_TRACE(c.button);
        auto keyboard = OpenPassword(game);
        ASSERT_TRUE(Active(game, kPrompt));
        keyboard->TypeText("abc");
        game.Frames(1);
        const auto* entry = game.scene.FindByPath(std::string(kPrompt) + "/Card/Field/Entry");
        // One bullet for each of the three letters, then the cursor bar. The keyboard's own text,
        // checked below, stays "abc".
        EXPECT_EQ(entry->GetComponent<engine::Text>()->text(), "\u2022\u2022\u2022|");
        EXPECT_FALSE(Active(game, std::string(kPrompt) + "/Card/Field/Placeholder"));

        // Aims at the centre of the box's OK button, the spot where a tap would do harm if the
        // prompt let it through.
        const engine::GameObject* hit = game.scene.GetSystem<engine::EventSystem>()->Raycast(
            game.scene,
            game.scene.FindByPath(boxOk)->GetComponent<engine::RectTransform>()->ScreenRect().center());
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(hit->path().starts_with("Keyboard Prompt/")) << "the message box lies under the prompt";
        const std::string button = std::string(kPrompt) + "/Card/" + c.button;
        EXPECT_EQ(Tap(game, button)["covered"], false);
        EXPECT_EQ(keyboard->status(), c.status);
        // Cancel keeps the typed text as well, so a caller has to go by the status, not by the
        // text, to know whether it was accepted.
        EXPECT_EQ(keyboard->text(), "abc");
        EXPECT_FALSE(Active(game, kPrompt));
        EXPECT_TRUE(Active(game, boxOk)) << "the taps never reached the message box";
    }
}

TEST(KeyboardPrompt, KeysTypedIntoItNeitherDriveNorTurnTheCameraNorPause) {
    GameScene game;
    game.Play(1);
    engine::Input& input = *game.scene.GetSystem<engine::Input>();
    // Leaves two frames after each change, so that the key is read and its effect has shown before
    // the test looks.
    const auto key = [&](engine::Key k, bool down) {
        input.QueueKey(k, down);
        game.Frames(2);
    };
    struct Case {
        engine::Key key;
        std::function<float()> reading;
    };
    // Each reading turns what its key changes into a number, so that one loop can compare them
    // all.
    const Case cases[] = {
        {engine::Key::W, [&] { return game.inputs->GetValue(InputControlManager::Input::Acceleration); }},
        {engine::Key::Left, [&] { return game.inputs->GetValue(InputControlManager::Input::Rotate); }},
        {engine::Key::C, [&] { return static_cast<float>(game.chase->mode); }},
        // Last: without a keyboard it pauses the level.
        {engine::Key::Back, [&] { return game.session->IsPaused ? 1.0f : 0.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::KeyName(c.key)));
        // Typing comes first, then the same key without a keyboard. The second pass proves that
        // the key really is bound, without which no change in the first would mean nothing.
        for (const bool typing : {true, false}) {
            auto keyboard = typing ? OpenPassword(game) : nullptr;
            // Read afresh in each pass, because the camera mode and the pause outlast the key
            // press; only a change counts, not a given value.
            const float before = c.reading();
            key(c.key, true);
            // Compared while the key is still down, since the driving values need not outlast its
            // release.
            EXPECT_EQ(c.reading() != before, !typing) << (typing ? "typing" : "playing");
            if (keyboard) {
                const Status wanted = c.key == engine::Key::Back ? Status::Canceled : Status::Visible;
                EXPECT_EQ(keyboard->status(), wanted) << "Back cancels the keyboard, the rest type";
                // Takes the keyboard down before the key is released, so that the next pass starts
                // with the game receiving keys again.
                keyboard->LoseFocus();
            }
            key(c.key, false);
        }
    }
    // Back came last and was pressed without a keyboard in its second pass, so the level ends up
    // paused by that press.
    EXPECT_EQ(game.Current(), "pauseScreen");
}

}  // namespace
}  // namespace game::testing
