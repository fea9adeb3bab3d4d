/*
 * Drives the UI through the verbs of an automation registry and checks what the scene, the input
 * and the reported state show afterwards. The fixture registers the verbs for its scene, and Call
 * hands the registry a verb with a JSON array of arguments. Verbs such as tap and key run the
 * frames they need, so results are checked right after the call. Presses, drags and key_down stay
 * held between calls, so later calls depend on earlier ones. A bad call throws an AutomationError,
 * which ErrorOf turns into text for comparison.
 */
#include "engine/ui/UiAutomation.h"

#include "UiFixture.h"
#include "engine/automation/AutomationError.h"
#include "engine/automation/AutomationRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventForwarder.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchScreenKeyboard.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace engine::test {
namespace {

using nlohmann::json;

// Counts the frames in which the back key went down, as the game's back-key handling sees them.
class BackKeyWatcher : public Component {
  public:
    void Update() override {
        // GetKeyDown is true only in the frame the key goes down, so a key held for several frames
        // still counts once.
        if (scene().GetSystem<Input>()->GetKeyDown(Key::Back)) ++presses;
    }
    int presses = 0;
};

class UiAutomationTest : public UiFixture {
  protected:
    UiAutomationTest() { RegisterUiAutomation(scene, registry); }
    // The default is an empty array, not null, so a verb without arguments still gets a list. A
    // braced list of plain values at the call site becomes a JSON array as well.
    json Call(const std::string& verb, json args = json::array()) { return registry.Call(verb, args); }
    std::string ErrorOf(const std::string& verb, json args) {
        try {
            Call(verb, std::move(args));
        } catch (const AutomationError& e) {
            // Only AutomationError is caught, so any other exception escapes and fails the test. A
            // call that succeeds gives "no error", which contains none of the expected messages.
            return e.what();
        }
        return "no error";
    }
    Button& MakeButton(const std::string& name, float x, float y) {
        GameObject& o = Panel(name, x, y, 200, 100).gameObject();
        auto& button = o.AddComponent<Button>();
        // The name is captured by copy, because the parameter is a reference that may be gone by
        // the time of the click.
        button.onClick.Subscribe([this, name] { clicks.push_back(name); });
        return button;
    }
    AutomationRegistry registry;
    std::vector<std::string> clicks;
};

TEST_F(UiAutomationTest, TapClicksThroughTheRealHitTestOverTwoFrames) {
    MakeButton("Play", 100, 100);
    const auto before = scene.time().frameCount();
    const json result = Call("tap", {"Canvas/Play"});
    // The verb runs its frames itself; a caller that also counts frames has to allow for these
    // two.
    EXPECT_EQ(scene.time().frameCount() - before, 2);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
    EXPECT_EQ(result["hit"], "Canvas/Play");
    EXPECT_EQ(result["covered"], false);

    // Added later, this panel lies in front of the button and covers the whole screen. The tap
    // must still go through as a real one and report what it hit, without raising an error.
    Panel("Blocker", 0, 0, 1920, 1080);
    const json covered = Call("tap", {"Canvas/Play"});
    EXPECT_EQ(clicks.size(), 1u) << "the blocker took the tap";
    EXPECT_EQ(covered["covered"], true);
    EXPECT_EQ(covered["hit"], "Canvas/Blocker");
}

TEST_F(UiAutomationTest, HeldPedalAndDraggedWheelUseTheirOwnPointers) {
    auto& pedal = Panel("Gas", 1600, 100, 200, 200).gameObject().AddComponent<PointerEventForwarder>();
    auto& wheel = Panel("Wheel", 100, 100, 400, 400).gameObject().AddComponent<PointerEventForwarder>();
    std::vector<std::string> seen;
    pedal.onPointerDown.Subscribe(
        [&](const PointerEventData& e) { seen.push_back("gas down " + std::to_string(e.pointerId)); });
    pedal.onPointerUp.Subscribe(
        [&](const PointerEventData& e) { seen.push_back("gas up " + std::to_string(e.pointerId)); });
    glm::vec2 lastDrag{0.0f};
    wheel.onDrag.Subscribe([&](const PointerEventData& e) { lastDrag = e.canvasPosition; });
    wheel.onPointerUp.Subscribe(
        [&](const PointerEventData& e) { seen.push_back("wheel up " + std::to_string(e.pointerId)); });

    // The press is left held on purpose, so that the drag below has to pick another pointer.
    const int gasId = Call("press", {"Canvas/Gas"})["pointer"];
    const json drag = Call("drag", {"Canvas/Wheel", 150, 50});
    const int wheelId = drag["pointer"];
    EXPECT_NE(gasId, wheelId);
    // The wheel spans 100 to 500 both ways, so the drag starts at its centre (300, 300) and 150,
    // 50 takes it to (450, 350).
    EXPECT_EQ(lastDrag, glm::vec2(450, 350));
    EXPECT_TRUE(input.GetPointerHeld(gasId));
    EXPECT_TRUE(input.GetPointerHeld(wheelId));

    const json ui = registry.State()["ui"];
    EXPECT_EQ(ui["pointers"].size(), 2u);
    // The wheel was pressed second and is entry 1; the pedal is held without being dragged.
    EXPECT_EQ(ui["pointers"][1]["dragging"], true);

    Call("drag", {"Canvas/Wheel", -50, 0});  // continues with the held pointer
    // The offset counts from where the pointer was: (450, 350) less 50 is (400, 350). A new drag
    // from the centre would have ended at (250, 300).
    EXPECT_EQ(lastDrag, glm::vec2(400, 350));
    // Release finds the pointer by the object it holds, so the two can be let go in any order,
    // here the later one first.
    EXPECT_EQ(Call("release", {"Canvas/Wheel"}), wheelId);
    EXPECT_EQ(Call("release", {"Canvas/Gas"}), gasId);
    EXPECT_EQ(seen, (std::vector<std::string>{"gas down " + std::to_string(gasId),
                                              "wheel up " + std::to_string(wheelId),
                                              "gas up " + std::to_string(gasId)}));
}

TEST_F(UiAutomationTest, KeysTextAndQueries) {
    auto& watcher = scene.CreateObject("Watcher").AddComponent<BackKeyWatcher>();
    Call("key", {"back"});
    EXPECT_EQ(watcher.presses, 1);
    // The key verb also lets the key go, whereas key_down leaves it held until key_up.
    EXPECT_FALSE(input.GetKey(Key::Back));
    Call("key_down", {"left"});
    EXPECT_TRUE(input.GetKey(Key::Left));
    Call("key_up", {"left"});
    EXPECT_FALSE(input.GetKey(Key::Left));
    Call("tilt", {0.3, 0, -0.95});
    EXPECT_FLOAT_EQ(input.acceleration().x, 0.3f);

    GameObject& hud = Box("Hud", 0, 0, 100, 100).gameObject();
    Box("Timer", 0, 0, 100, 100, &hud).gameObject().AddComponent<Text>("01:15");
    // The Hud object has no Text of its own, so the verb has to look below it.
    EXPECT_EQ(Call("text", {"Canvas/Hud"}), "01:15") << "the first Text among the children";
    EXPECT_EQ(Call("exists", {"Canvas/Hud/Timer"}), true);
    hud.SetActive(false);
    EXPECT_EQ(Call("text", {"Canvas/Hud/Timer"}), "01:15");
    // The timer's own active flag was never changed; the hidden parent alone makes the answer
    // false. Its text can still be read.
    EXPECT_EQ(Call("active", {"Canvas/Hud/Timer"}), false);
    // A missing path is a plain false for these two queries, while tap treats it as an error.
    EXPECT_EQ(Call("active", {"Canvas/Nothing"}), false);
    EXPECT_EQ(Call("exists", {"Canvas/Nothing"}), false);
}

TEST_F(UiAutomationTest, BadCallsNameTheProblem) {
    // The button exists but is inactive, which separates that error from a missing path. The drag
    // cases use it too and expect the complaint about dx, so a bad number is reported ahead of the
    // inactive object.
    MakeButton("Play", 100, 100).gameObject().SetActive(false);
    struct Case {
        const char* verb;
        json args;
        const char* message;
    };
    // 1e39 is finite as a double but above the largest float, about 3.4e38, so it must be refused
    // before it is narrowed to infinity. The unknown key appears twice to check both ends of its
    // message without pinning the list of keys between them.
    const Case cases[] = {
        {"tap",
         {"Canvas/Missing"},
         "tap(path[, pointerId]): argument 1 'path': no object at path 'Canvas/Missing'"},
        {"tap", {"Canvas/Play"}, "argument 1 'path': the object at 'Canvas/Play' is inactive"},
        {"tap", json::array(), "tap(path[, pointerId]): argument 1 'path': expected a string, got nothing"},
        {"press", {"Canvas", -1}, "argument 2 'pointerId': expected an integer >= 0, got -1"},
        {"release", {"Canvas/Play"}, "no pointer is held"},
        {"drag", {"Canvas/Play", "x", 0}, "argument 2 'dx': expected a finite number, got 'x'"},
        {"drag",
         {"Canvas/Play", std::nan(""), 0},
         "drag(path, dx, dy[, pointerId]): argument 2 'dx': expected a finite number, got nan"},
        {"tilt", {0, INFINITY, 0}, "tilt(x, y, z): argument 2 'y': expected a finite number, got inf"},
        {"tilt", {0, 0, 1e39}, "tilt(x, y, z): argument 3 'z': expected a finite number, got 1e+39"},
        {"key", {"hyperspace"}, "key(name): argument 1 'name': expected a key (back"},
        {"key", {"hyperspace"}, "got 'hyperspace'"},
        {"text", {"Canvas"}, "text(path): argument 1 'path': no Text on 'Canvas'"},
        {"keyboard_type", {"abc"}, "keyboard_type(text): no on-screen keyboard is open"},
        {"keyboard_open", {"Name", "yes"}, "keyboard_open(placeholder[, secure]): argument 2 'secure'"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.verb, c.args);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.verb << ": " << error;
        const std::string call = c.verb + std::string("(");
        // The second search starts at index 1 to skip the match at the front. It fails when the
        // prefix is added twice, once by the verb and once by whatever calls it.
        EXPECT_TRUE(error.starts_with(call) && error.find(call, 1) == std::string::npos)
            << "the verb is named once, first: " << error;
    }
}

TEST_F(UiAutomationTest, StateShowsScreenAndTheKeyboardMaskedWhenSecure) {
    const json before = registry.State()["ui"];
    EXPECT_EQ(before["screen"]["width"], 1920);
    EXPECT_EQ(before["canvasScale"], 1.0);
    EXPECT_TRUE(before["keyboard"].is_null());

    // The returned keyboard is not kept, yet the verbs below must still find it open.
    TouchScreenKeyboard::Open(scene, "", TouchScreenKeyboard::Type::Default, false, false, true);
    Call("keyboard_type", {"s3cret"});
    json ui = registry.State()["ui"];
    EXPECT_EQ(ui["keyboard"]["status"], "Visible");
    // One asterisk stands for each of the six characters, so the state gives away the length but
    // not the text.
    EXPECT_EQ(ui["keyboard"]["text"], "******");
    Call("keyboard_submit");
    // A finished keyboard stays in the state with its result; null is only reported here before
    // any was opened.
    EXPECT_EQ(registry.State()["ui"]["keyboard"]["status"], "Done");

    // Opening through the verb replaces the finished keyboard. Without the optional second
    // argument it is not secure, so its text is reported as typed.
    Call("keyboard_open", {"Your name"});
    Call("keyboard_type", {"Ann"});
    // The state is a snapshot, so it has to be fetched again to see the new keyboard.
    ui = registry.State()["ui"];
    EXPECT_EQ(ui["keyboard"]["status"], "Visible");
    EXPECT_EQ(ui["keyboard"]["placeholder"], "Your name");
    EXPECT_EQ(ui["keyboard"]["secure"], false);
    EXPECT_EQ(ui["keyboard"]["text"], "Ann");
}

}  // namespace
}  // namespace engine::test
