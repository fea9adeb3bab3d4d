/*
 * Feeds raw pointer, key and screen events to Input and checks the state that game code polls.
 * Queued events change nothing until the scene runs a frame; the frame applies them in order and
 * sets the down and up edges, which the next frame clears. Each test therefore queues, runs a
 * frame and then asks. An event that would cancel an edge from the same frame is held back for the
 * next one.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

// Members are initialised in declaration order, so scene must stay above input, which refers to a
// system the scene creates. The scene starts once that system has been added.
class InputTest : public ::testing::Test {
  protected:
    InputTest() : input(scene.AddSystem<Input>()) { scene.Start(); }
    void Frame() { scene.RunFrame(); }

    Scene scene;
    Input& input;
};

TEST_F(InputTest, PointerPressAndReleaseEachHoldForExactlyOneFrame) {
    input.QueuePointer(3, TouchPhase::Began, {100, 200});
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).id, 3);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.GetPointerDown(3));
    EXPECT_TRUE(input.GetPointerHeld(3));
    EXPECT_FALSE(input.GetPointerUp(3));

    // With nothing queued the down edge ends, the pointer stays held and its phase falls back to
    // Stationary.
    Frame();
    EXPECT_FALSE(input.GetPointerDown(3));
    EXPECT_TRUE(input.GetPointerHeld(3));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);

    input.QueuePointer(3, TouchPhase::Moved, {110, 190});
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured from the previous position, (110 - 100, 190 - 200), while
    // pressPosition keeps the point where the touch began.
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(10, -10));
    EXPECT_EQ(input.GetTouch(0).pressPosition, glm::vec2(100, 200));

    input.QueuePointer(3, TouchPhase::Ended, {110, 190});
    Frame();
    EXPECT_TRUE(input.GetPointerUp(3));
    EXPECT_FALSE(input.GetPointerHeld(3));
    ASSERT_EQ(input.touchCount(), 1);  // a lifted touch is listed in the frame it ended
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);

    // One frame after the release the touch leaves the list, so index 0 is out of range and
    // throws. The last position can still be asked for by pointer id.
    Frame();
    EXPECT_FALSE(input.GetPointerUp(3));
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(input.pointerPosition(3), glm::vec2(110, 190));
    EXPECT_THROW(input.GetTouch(0), std::out_of_range);
}

// A tap that begins and ends between two frames must still be seen as a press and then a release.
// Frame 1 applies Began and stops at Ended, leaving three events. Frame 2 applies Ended and the
// key press, then stops at the key release. Frame 3 applies that release and the queue is empty.
// Holding back everything behind the blocked event keeps the original order across pointers and
// keys.
TEST_F(InputTest, EventsThatWouldUndoThisFramesTransitionWaitWithEverythingAfterThem) {
    input.QueuePointer(1, TouchPhase::Began, {10, 10});
    input.QueuePointer(1, TouchPhase::Ended, {10, 10});
    input.QueueKey(Key::Back, true);
    input.QueueKey(Key::Back, false);
    Frame();
    EXPECT_TRUE(input.GetPointerDown(1));
    EXPECT_FALSE(input.GetKey(Key::Back)) << "queued after the deferred release, so it waits too";
    EXPECT_EQ(input.queuedEventCount(), 3u);
    Frame();
    EXPECT_TRUE(input.GetPointerUp(1));
    EXPECT_TRUE(input.GetKeyDown(Key::Back));
    Frame();
    EXPECT_TRUE(input.GetKeyUp(Key::Back));
    EXPECT_FALSE(input.GetKey(Key::Back));
    EXPECT_EQ(input.queuedEventCount(), 0u);
}

TEST_F(InputTest, KeysDownAndUpHoldForOneFrameAndRepeatsAreIgnored) {
    input.QueueKey(Key::Left, true);
    // A press of a key already held is no transition: it neither blocks the queue nor adds an
    // edge, so Space behind it still arrives in this frame.
    input.QueueKey(Key::Left, true);  // auto-repeat
    input.QueueKey(Key::Space, true);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::Left));
    EXPECT_TRUE(input.GetKey(Key::Left));
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    // Consuming hides only the press edge from later readers in the frame; the key still counts as
    // held.
    input.ConsumeKeyDown(Key::Space);
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    EXPECT_TRUE(input.GetKey(Key::Space));
    // The repeat has left no second press behind, so the down edge is gone while the key stays
    // held.
    Frame();
    EXPECT_FALSE(input.GetKeyDown(Key::Left));
    EXPECT_TRUE(input.GetKey(Key::Left));
    input.QueueKey(Key::Left, false);
    Frame();
    EXPECT_TRUE(input.GetKeyUp(Key::Left));
    EXPECT_FALSE(input.GetKey(Key::Left));
    Frame();
    EXPECT_FALSE(input.GetKeyUp(Key::Left));
}

TEST_F(InputTest, PointersAreTrackedSeparately) {
    input.QueuePointer(1, TouchPhase::Began, {10, 10});
    Frame();
    input.QueuePointer(2, TouchPhase::Began, {500, 10});
    // Queued after pointer 2's press, yet both apply in one frame: a transition of one pointer
    // doesn't hold up another.
    input.QueuePointer(1, TouchPhase::Moved, {20, 10});
    Frame();
    ASSERT_EQ(input.touchCount(), 2);
    // Pointer 1 keeps index 0 although pointer 2's event came first in the queue.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
    // Cancelling counts as a release and is listed for one frame like Ended. After that pointer 2
    // moves up to index 0, so an index doesn't identify a touch across frames; the id does.
    input.QueuePointer(1, TouchPhase::Cancelled, {20, 10});
    Frame();
    EXPECT_TRUE(input.GetPointerUp(1));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Cancelled);
    EXPECT_TRUE(input.GetPointerHeld(2));
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).id, 2);
}

// A move without a press creates a pointer that is known but not held, so it is found by id and is
// not counted as a touch.
TEST_F(InputTest, AMouseMovingWhileUpHoversAndStaysAfterAClick) {
    input.QueuePointer(0, TouchPhase::Moved, {50, 60});
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
    ASSERT_NE(input.FindPointer(0), nullptr);
    EXPECT_FALSE(input.FindPointer(0)->held);

    input.QueuePointer(0, TouchPhase::Began, {50, 60});
    Frame();
    input.QueuePointer(0, TouchPhase::Ended, {50, 60});
    Frame();
    // The previous frame still lists the ended touch; this one drops it from the touches but keeps
    // the hovering pointer.
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
    ASSERT_NE(input.FindPointer(0), nullptr) << "the mouse keeps hovering after the button goes up";

    // Unlike Ended, Cancelled removes the pointer altogether, even when no button was down.
    input.QueuePointer(0, TouchPhase::Cancelled, {50, 60});  // left the window
    Frame();
    EXPECT_EQ(input.FindPointer(0), nullptr);
}

TEST_F(InputTest, KeyNamesRoundTrip) {
    // Relies on the Key values running from 0 to kKeyCount - 1 without gaps.
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_EQ(KeyFromName("escape"), Key::Back);
    // An unknown name gives no key at all, so callers have to handle the empty result.
    EXPECT_EQ(KeyFromName("nope"), std::nullopt);
}

TEST_F(InputTest, ScreenAndSensorDefaultsAndBadScreenIsIgnored) {
    EXPECT_EQ(input.screenWidth(), 1920);
    EXPECT_EQ(input.screenHeight(), 1080);
    EXPECT_EQ(input.dpi(), 160.0f);
    EXPECT_EQ(input.acceleration(), glm::vec3(0, 0, -1));
    EXPECT_FALSE(input.gyroEnabled());

    // Clears earlier lines, so the message checked below comes from the refused call.
    Log::Memory().Take();
    // A width of 0 is refused with a log line and the old width stays in force.
    input.SetScreen(0, 720, 200.0f);
    EXPECT_EQ(input.screenWidth(), 1920);
    const auto lines = Log::Memory().Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().text.find("SetScreen"), std::string::npos);

    input.SetScreen(1280, 720, 320.0f);
    EXPECT_EQ(input.screenWidth(), 1280);
    EXPECT_EQ(input.dpi(), 320.0f);
}

}  // namespace
}  // namespace engine
