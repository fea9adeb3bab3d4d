/*
 * Checks which object a pointer position hits and which events objects then receive, and in what
 * order, for presses, clicks, drags and hovering. Tests that care about order put a Recorder on
 * their objects; it appends lines to the fixture's log, and Take or TakePresses reads and empties
 * that log between steps, so an expectation covers what happened since the previous read. Tests
 * that need a button's click or the event data subscribe to Button or PointerEventForwarder
 * instead. Events are handled while a frame runs, so input has to be queued before the frame that
 * should see it.
 */
#include "engine/ui/EventSystem.h"

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventForwarder.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace engine::test {
namespace {

// Writes every event it gets as "object:event:pointer" into a shared log.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
  public:
    // Keeps a reference, so the vector must outlive the last event delivered to this component.
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void OnPointerDown(PointerEventData& e) override { Write("down", e); }
    void OnPointerUp(PointerEventData& e) override { Write("up", e); }
    void OnPointerClick(PointerEventData& e) override { Write("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Write("begin", e); }
    void OnDrag(PointerEventData& e) override { Write("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Write("end", e); }
    void OnPointerEnter(PointerEventData& e) override { Write("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Write("exit", e); }

  private:
    // Builds lines such as "Target:down:1". The object's name is the sole clue to the receiver, so
    // recorded objects in one test need distinct names.
    void Write(const char* what, const PointerEventData& e) {
        log_.push_back(gameObject().name() + ":" + what + ":" + std::to_string(e.pointerId));
    }
    std::vector<std::string>& log_;
};

// Destroys its object from Update, after the frame's pointer events, as game logic would.
class DestroyInUpdate : public Component {
  public:
    void Update() override { scene().Destroy(gameObject()); }
};

class EventSystemTest : public UiFixture {
  protected:
    // Swapping with an empty vector hands over the lines and leaves the log empty for the next
    // step.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }
    // Recorded events other than enter/exit.
    std::vector<std::string> TakePresses() {
        std::vector<std::string> out;
        // Take has already emptied the log, so the enter and exit lines dropped here are gone and
        // a later Take will not return them. The colons on both sides make the search match the
        // event field and not an object whose name merely contains "enter".
        for (const std::string& line : Take()) {
            if (line.find(":enter:") == std::string::npos && line.find(":exit:") == std::string::npos)
                out.push_back(line);
        }
        return out;
    }
    // Shared by the recorders of a test, so lines from different objects stay in the order they
    // were delivered.
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

TEST_F(EventSystemTest, HitTestPicksTheLastDrawnTarget) {
    GameObject& back = Panel("Back", 0, 0, 400, 400).gameObject();
    GameObject& child = Panel("Child", 50, 50, 100, 100, &back).gameObject();
    GameObject& front = Panel("Front", 300, 300, 400, 400).gameObject();
    // (75, 75) lies in both Back and Child, and (350, 350) in the 100x100 corner where Front
    // overlaps Back, so drawing order has to decide both.
    EXPECT_EQ(HitAt({75, 75}), &child) << "children are drawn after their parent";
    EXPECT_EQ(HitAt({350, 350}), &front) << "later siblings are drawn on top";
    EXPECT_EQ(HitAt({200, 200}), &back);
    EXPECT_EQ(HitAt({900, 900}), nullptr);

    // A canvas of higher sort order is on top even though it was created later... or earlier.
    GameObject& overlayRoot = scene.CreateObject("Overlay");
    // Popup covers the point where Child was hit. With the overlay at 5, the fixture's canvas wins
    // at order 10 and loses at 0, so the result follows the sort order and not the order of
    // creation.
    overlayRoot.AddComponent<Canvas>().SetSortOrder(5);
    overlayRoot.AddComponent<RectTransform>();
    GameObject& popup = Panel("Popup", 0, 0, 200, 200, &overlayRoot).gameObject();
    canvas.SetSortOrder(10);
    EXPECT_EQ(HitAt({75, 75}), &child);
    canvas.SetSortOrder(0);
    EXPECT_EQ(HitAt({75, 75}), &popup);
}

TEST_F(EventSystemTest, HitTestIgnoresInactiveDisabledAndNonRaycastGraphics) {
    GameObject& back = Panel("Back", 0, 0, 400, 400).gameObject();
    GameObject& front = Panel("Front", 0, 0, 400, 400).gameObject();
    // Front covers Back exactly, so Back is hit only when Front is skipped. Each switch is
    // restored before the next one is tried, which leaves a single reason for every result.
    auto check = [&](const char* what) { EXPECT_EQ(HitAt({10, 10}), &back) << what; };

    front.SetActive(false);
    check("inactive object");
    front.SetActive(true);
    front.GetComponent<Image>()->SetRaycastTarget(false);
    check("raycastTarget off");
    front.GetComponent<Image>()->SetRaycastTarget(true);
    front.GetComponent<Image>()->SetEnabled(false);
    check("disabled graphic");
    front.GetComponent<Image>()->SetEnabled(true);
    front.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    check("CanvasGroup letting rays through");
    front.GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
    // With everything restored Front is hit again, which shows that the switches, not the layout,
    // let Back through above.
    EXPECT_EQ(HitAt({10, 10}), &front);
}

TEST_F(EventSystemTest, PressAndReleaseOverTheSameObjectIsAClick) {
    GameObject& target = Panel("Target", 100, 100, 200, 100).gameObject();
    target.AddComponent<Recorder>(log);
    Tap(1, {150, 150});
    // The release is delivered before the click it completes.
    EXPECT_EQ(TakePresses(), (Lines{"Target:down:1", "Target:up:1", "Target:click:1"}));
}

TEST_F(EventSystemTest, DraggingOutAndReleasingElsewhereIsNoClick) {
    GameObject& target = Panel("Target", 100, 100, 200, 100).gameObject();
    target.AddComponent<Recorder>(log);
    Pointer(1, TouchPhase::Began, {150, 150});
    Pointer(1, TouchPhase::Moved, {155, 150});  // within the drag threshold: no drag yet
    EXPECT_EQ(TakePresses(), (Lines{"Target:down:1"}));
    // One long move both starts the drag and delivers its first step. Target ends at x 300, so at
    // 600 nothing is hovered, yet the drag events still go to the object that was pressed.
    Pointer(1, TouchPhase::Moved, {600, 150});
    EXPECT_EQ(TakePresses(), (Lines{"Target:begin:1", "Target:drag:1"}));
    EXPECT_EQ(events.hoveredObject(1), nullptr);
    Pointer(1, TouchPhase::Ended, {600, 150});
    // The release comes before the end of the drag, and no click follows.
    EXPECT_EQ(TakePresses(), (Lines{"Target:up:1", "Target:end:1"}));
}

TEST_F(EventSystemTest, AButtonWithoutDragHandlerGivesNoClickWhenReleasedOutside) {
    GameObject& buttonObject = Panel("Button", 100, 100, 200, 100).gameObject();
    auto& button = buttonObject.AddComponent<Button>();
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });
    // The release point lies outside the button, so the count stays 0. The tap afterwards shows
    // that the lost click leaves the button usable, and the last tap that a non-interactable
    // button ignores clicks.
    Pointer(1, TouchPhase::Began, {150, 150});
    Pointer(1, TouchPhase::Moved, {900, 900});
    Pointer(1, TouchPhase::Ended, {900, 900});
    EXPECT_EQ(clicks, 0);
    Tap(1, {150, 150});
    EXPECT_EQ(clicks, 1);
    button.SetInteractable(false);
    Tap(1, {150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestParentWithAHandler) {
    GameObject& buttonObject = Panel("Button", 100, 100, 200, 100).gameObject();
    auto& button = buttonObject.AddComponent<Button>();
    // The label covers the whole button and is itself the hit target, as the last check confirms,
    // so the click can reach the Button only by going up to the parent.
    GameObject& label = Box("Label", 0, 0, 200, 100, &buttonObject).gameObject();
    label.AddComponent<Text>("Play");
    int clicks = 0;
    button.onClick.Subscribe([&] { ++clicks; });
    Tap(1, {150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(HitAt({150, 150}), &label);
}

TEST_F(EventSystemTest, TwoPointersWorkTwoObjectsAtOnce) {
    GameObject& pedal = Panel("Pedal", 1500, 100, 200, 200).gameObject();
    GameObject& wheel = Panel("Wheel", 100, 100, 400, 400).gameObject();
    auto& pedalEvents = pedal.AddComponent<PointerEventForwarder>();
    auto& wheelEvents = wheel.AddComponent<PointerEventForwarder>();
    std::vector<std::string> seen;
    // Makes a subscriber that adds the pointer id to its own label. The label is captured by value
    // because the returned lambda outlives this call; seen is captured by reference so that the
    // subscribers share one ordered list.
    auto record = [&](const char* what) {
        return
            [&seen, what](const PointerEventData& e) { seen.push_back(what + std::to_string(e.pointerId)); };
    };
    pedalEvents.onPointerDown.Subscribe(record("pedal down "));
    pedalEvents.onPointerUp.Subscribe(record("pedal up "));
    wheelEvents.onPointerDown.Subscribe(record("wheel down "));
    wheelEvents.onDrag.Subscribe(record("wheel drag "));
    wheelEvents.onPointerUp.Subscribe(record("wheel up "));

    Pointer(1, TouchPhase::Began, {1600, 200});
    Pointer(2, TouchPhase::Began, {300, 300});
    // Two moves give two drag lines, the first of which also starts the drag. Pointer 1 stays
    // pressed on the pedal and is not dragging, so press and drag state are kept per pointer.
    Pointer(2, TouchPhase::Moved, {350, 300});
    Pointer(2, TouchPhase::Moved, {400, 300});
    EXPECT_TRUE(input.GetPointerHeld(1));
    EXPECT_EQ(events.pressedObject(1), &pedal);
    EXPECT_TRUE(events.isDragging(2));
    EXPECT_FALSE(events.isDragging(1));
    Pointer(2, TouchPhase::Ended, {400, 300});
    Pointer(1, TouchPhase::Ended, {1600, 200});
    EXPECT_EQ(seen, (Lines{"pedal down 1", "wheel down 2", "wheel drag 2", "wheel drag 2", "wheel up 2",
                           "pedal up 1"}));
}

TEST_F(EventSystemTest, EventDataCarriesPressPositionDeltaAndCanvasPosition) {
    // Positions are queued here directly in screen pixels. Screen y runs down and canvas y up, so
    // the press at (400, 1800) is canvas (200, (2160 - 1800) / 2) = (200, 180), inside Target.
    input.SetScreen(3840, 2160, 320.0f);  // canvas scale 2
    GameObject& target = Panel("Target", 100, 100, 400, 400).gameObject();
    auto& forwarder = target.AddComponent<PointerEventForwarder>();
    PointerEventData last;
    forwarder.onDrag.Subscribe([&](const PointerEventData& e) { last = e; });
    input.QueuePointer(4, TouchPhase::Began, {400, 1800});
    // The press gets a frame of its own, so the delta of the next event is measured from it: (440
    // - 400, 1790 - 1800).
    scene.RunFrame();
    input.QueuePointer(4, TouchPhase::Moved, {440, 1790});
    scene.RunFrame();
    EXPECT_EQ(last.pointerId, 4);
    EXPECT_EQ(last.position, glm::vec2(440, 1790));
    EXPECT_EQ(last.delta, glm::vec2(40, -10));
    EXPECT_EQ(last.pressPosition, glm::vec2(400, 1800));
    // Position and delta stay in screen pixels; this one is converted: 440 / 2 = 220 and (2160 -
    // 1790) / 2 = 185.
    EXPECT_EQ(last.canvasPosition, glm::vec2(220, 185));
    EXPECT_EQ(last.canvas, &canvas);
}

TEST_F(EventSystemTest, EnterAndExitFollowThePointerAcrossNestedObjects) {
    GameObject& outer = Panel("Outer", 0, 0, 400, 400).gameObject();
    GameObject& inner = Panel("Inner", 100, 100, 100, 100, &outer).gameObject();
    outer.AddComponent<Recorder>(log);
    inner.AddComponent<Recorder>(log);
    Pointer(0, TouchPhase::Moved, {50, 50});  // a hovering mouse
    EXPECT_EQ(Take(), (Lines{"Outer:enter:0"}));
    Pointer(0, TouchPhase::Moved, {150, 150});
    EXPECT_EQ(Take(), (Lines{"Inner:enter:0"})) << "still inside Outer: no exit from it";
    // Leaving both objects in one move reports the child's exit before its parent's.
    Pointer(0, TouchPhase::Moved, {900, 900});
    EXPECT_EQ(Take(), (Lines{"Inner:exit:0", "Outer:exit:0"}));
}

TEST_F(EventSystemTest, DestroyingTheHoveredChildKeepsItsParentsEnteredUntilThePointerLeaves) {
    struct Case {
        const char* what;
        glm::vec2 next;
        Lines events;
    };
    // Both cases start at (100, 100), inside Inner and Outer. The first then moves to Sibling,
    // still within Outer, so Outer gets neither an exit nor a second enter. The second leaves
    // Outer, which must then get its exit although the child that was hovered no longer exists.
    for (const Case& c : {Case{"onto a sibling", {300, 100}, {"Sibling:enter:0"}},
                          Case{"off everything", {900, 900}, {"Outer:exit:0"}}}) {
        SCOPED_TRACE(c.what);
        GameObject& outer = Panel("Outer", 0, 0, 400, 400).gameObject();
        GameObject& inner = Panel("Inner", 0, 0, 200, 200, &outer).gameObject();
        GameObject& sibling = Panel("Sibling", 200, 0, 200, 200, &outer).gameObject();
        outer.AddComponent<Recorder>(log);
        inner.AddComponent<Recorder>(log);
        sibling.AddComponent<Recorder>(log);
        Pointer(0, TouchPhase::Moved, {100, 100});
        EXPECT_EQ(Take(), (Lines{"Inner:enter:0", "Outer:enter:0"}));
        // Added after the pointer has entered, so the object is hovered when it goes. No exit line
        // is expected from Inner, since it is destroyed before the next move.
        inner.AddComponent<DestroyInUpdate>();  // gone after this frame's pointer events
        scene.RunFrame();
        Pointer(0, TouchPhase::Moved, c.next);
        EXPECT_EQ(Take(), c.events) << "Outer keeps the pointer until it leaves Outer";
        // Moves the pointer away, removes the objects and empties the log, so the next case can
        // reuse the names and positions with nothing left over.
        Pointer(0, TouchPhase::Moved, {900, 900});
        scene.Destroy(outer);
        scene.RunFrame();
        Take();
    }
}

// EventSystem depends on Input having been added before it. The wrong order does not stop the
// frame from running; it shows up as a log message.
TEST_F(EventSystemTest, ReportsWhenAddedBeforeInput) {
    Scene wrongOrder;
    wrongOrder.AddSystem<EventSystem>();
    wrongOrder.AddSystem<Input>();
    // Drops messages logged earlier, so that a match below must come from this frame.
    Log::Memory().Take();
    wrongOrder.RunFrame();
    bool reported = false;
    for (const LogLine& line : Log::Memory().Take())
        reported |= line.text.find("add the Input system") != std::string::npos;
    EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace engine::test
