/*
 * Checks the on-screen keyboard's life from opening to its final status, and how text and keys
 * reach it. A scene shows at most one keyboard: opening a second takes focus from the first, and
 * closing the visible one leaves none. Input arrives either by direct calls on the keyboard or
 * from the queued keys of Input during a frame, where an open keyboard takes Enter and Back before
 * the game sees them.
 */
#include "engine/ui/TouchScreenKeyboard.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TouchScreenKeyboardHost.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Status = TouchScreenKeyboard::Status;

TEST(TouchScreenKeyboardTest, StatusesFollowSubmitCancelAndANewKeyboard) {
    Scene scene;
    auto password = TouchScreenKeyboard::Open(scene, "", TouchScreenKeyboard::Type::Default, false, false,
                                              true, true, "Enter developer mode password..");
    EXPECT_EQ(password->status(), Status::Visible);
    EXPECT_TRUE(password->active());
    // Only the newline is dropped; the 2 after it is kept.
    password->TypeText("ab1\n2");
    EXPECT_EQ(password->text(), "ab12") << "no newline in a single-line keyboard";
    EXPECT_EQ(password->displayText(), "****");
    password->Backspace();
    password->Submit();
    EXPECT_EQ(password->status(), Status::Done);
    EXPECT_EQ(password->text(), "ab1");
    password->TypeText("zz");
    // Done is final, so a late Cancel does not turn it into Canceled.
    password->Cancel();
    EXPECT_EQ(password->text(), "ab1") << "a closed keyboard takes no more input";
    EXPECT_EQ(password->status(), Status::Done);

    auto first = TouchScreenKeyboard::Open(scene, "x");
    auto second = TouchScreenKeyboard::Open(scene, "y");
    EXPECT_EQ(first->status(), Status::LostFocus);
    EXPECT_EQ(TouchScreenKeyboardHost::Of(scene).visible(), second.get());
    second->Cancel();
    EXPECT_EQ(second->status(), Status::Canceled);
    EXPECT_EQ(TouchScreenKeyboardHost::Of(scene).visible(), nullptr);
}

// An é takes two bytes in UTF-8, so "héll" is four characters but five bytes. The limit of 4 also
// cuts the initial text. After two backspaces there is room for two more characters, so only two
// of the four typed are kept.
TEST(TouchScreenKeyboardTest, CharacterLimitCountsCharactersNotBytes) {
    Scene scene;
    auto k = TouchScreenKeyboard::Open(scene, "héllo wörld", TouchScreenKeyboard::Type::Default, true, false,
                                       false, false, "", 4);
    EXPECT_EQ(k->text(), "héll");
    k->Backspace();
    k->Backspace();
    EXPECT_EQ(k->text(), "hé");
    k->TypeText("éééé");
    EXPECT_EQ(k->text(), "hééé");
}

TEST(TouchScreenKeyboardTest, DesktopTypingReachesTheVisibleKeyboardAndTakesItsKeys) {
    Scene scene;
    Input& input = scene.AddSystem<Input>();
    scene.AddSystem<EventSystem>();
    scene.Start();
    auto k = TouchScreenKeyboard::Open(scene, "");
    input.QueueText("pass");
    // Queued in the same frame as the text, the backspace applies after it and removes the last s.
    input.QueueKey(Key::Backspace, true);
    scene.RunFrame();
    EXPECT_EQ(k->text(), "pas");
    input.QueueKey(Key::Enter, true);
    scene.RunFrame();
    EXPECT_EQ(k->status(), Status::Done);
    EXPECT_FALSE(input.GetKeyDown(Key::Enter)) << "the keyboard consumed Enter";

    auto other = TouchScreenKeyboard::Open(scene, "");
    input.QueueKey(Key::Back, true);
    scene.RunFrame();
    EXPECT_EQ(other->status(), Status::Canceled);
    EXPECT_FALSE(input.GetKeyDown(Key::Back));
    // Back is still held from the cancel above, so it must be released before it can go down
    // again. The release and the new press take effect in successive frames, hence two RunFrame
    // calls.
    input.QueueKey(Key::Back, false);
    input.QueueKey(Key::Back, true);
    scene.RunFrame();
    scene.RunFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::Back)) << "with no keyboard open the game gets Back";
}

}  // namespace
}  // namespace engine
