// What a press shows and sounds like: a held control is drawn at its pressed scale without its own
// scale, layout or hit area changing, and a click plays the control's sound as a one-shot.
#include "UiFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/scenedata/TypeTableFixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {
namespace {

// Each test gets its own scene, audio system and counters. Nothing sets clicks or the play count
// back within a test, so the expected values are running totals across all presses and loop
// rounds.
class PressFeedbackTest : public UiFixture {
  protected:
    // The audio member is a reference and has to be bound here. The scene belongs to the base
    // class, so it exists before Install uses it.
    PressFeedbackTest() : audio(AudioSystem::Install(scene)) {}
    // The listener pause is process-wide: a test that sets it must not leave it for the next.
    ~PressFeedbackTest() override { AudioListener::SetPause(false); }

    // A 200 x 100 button at (100, 100) with a label child, drawn at 0.96 while held.
    Button& MakeButton(glm::vec2 localScale = {1, 1}) {
        RectTransform& rect = Panel("Play", 100, 100, 200, 100);
        rect.SetLocalScale(localScale);
        // The label covers the button's whole rectangle, so both graphics share the same corners
        // and one expected point serves for both. It is a child, so it can shrink only by
        // following its parent.
        Box("Label", 0, 0, 200, 100, &rect.gameObject()).gameObject().AddComponent<Text>();
        auto& button = rect.gameObject().AddComponent<Button>();
        button.pressedScale = 0.96f;
        button.clickSound = click;
        // Every button made this way adds to the same counter, whichever button was clicked.
        button.onClick.Subscribe([this] { ++clicks; });
        return button;
    }
    // The canvas-space matrix each graphic is drawn through, by object name.
    std::map<std::string, glm::mat3> DrawMatrices() {
        std::vector<DrawItem> items;
        AppendDrawList(canvas, items);
        std::map<std::string, glm::mat3> out;
        // Entries are keyed by object name, so a second graphic of the same name would overwrite
        // the first. Tests that make a button in a loop destroy the old one before the next round.
        for (const DrawItem& item : items) out[item.graphic->gameObject().name()] = item.DrawMatrix();
        return out;
    }
    std::size_t Plays() const {
        // The lookup goes by clip name, which must stay the same as the name given to the click
        // member. The cast to a reference throws std::bad_cast if the installed backend is of
        // another type, so a wrong setup cannot pass as zero plays.
        return dynamic_cast<const HeadlessAudioBackend&>(audio.backend()).plays("click");
    }

    AudioSystem& audio;
    std::shared_ptr<const AudioClip> click = std::make_shared<AudioClip>("click", 0.25);
    int clicks = 0;
};

// The third component of 1 lets the matrix's translation take effect. The result is cut to two
// components without a division, which is right for affine matrices only.
glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
    return glm::vec2(m * glm::vec3(p, 1.0f));
}

TEST_F(PressFeedbackTest, AHeldControlIsDrawnSmallerAboutItsCentreAndItsOwnScaleIsLeftAlone) {
    // The HUD mirrors and enlarges its controls through localScale; the press must compose with that.
    for (const glm::vec2 localScale : {glm::vec2(1, 1), glm::vec2(-1.2f, 1.2f)}) {
        SCOPED_TRACE(::testing::Message() << "localScale " << localScale.x << ", " << localScale.y);
        Button& button = MakeButton(localScale);
        // The centre and corner are read from the rect, not written as numbers, because the second
        // round's mirrored scale of 1.2 changes where they lie.
        auto& rect = *button.GetComponent<RectTransform>();
        const Transform& transform = button.gameObject().transform();
        // This is a copy, while transform above is a reference. The later comparisons therefore
        // set the live scale against the one from before the press.
        const glm::vec3 ownScale = transform.localScale();
        const auto released = DrawMatrices();
        const glm::vec2 centre = rect.CanvasRect().center();
        const glm::vec2 corner = rect.CanvasCorners()[0];

        // The pointer stays down until the Ended call below, so everything checked between the two
        // sees a held button.
        Pointer(1, TouchPhase::Began, centre);
        const auto held = DrawMatrices();
        for (const char* name : {"Play", "Label"}) {
            SCOPED_TRACE(name);
            const glm::mat3& toCanvas = held.at(name);
            // The inverse of the released matrix takes the corner back to the graphic's own space,
            // and the held matrix then draws that same point. Whatever localScale does is in both
            // matrices, so the only difference left is the press.
            const glm::vec2 local = glm::vec2(glm::inverse(released.at(name)) * glm::vec3(corner, 1.0f));
            // At localScale 1 the centre is (200, 150). A corner at (100, 100) lies (-100, -50)
            // from it, which becomes (-96, -48) at 0.96, so it must be drawn at (104, 102). A
            // shrink about any other point, such as a corner, would miss this.
            EXPECT_NEAR(glm::distance(Apply(toCanvas, local), centre + 0.96f * (corner - centre)), 0.0f, 1e-3f)
                << "the label shrinks with its button, towards the same centre";
        }
        EXPECT_EQ(transform.localScale(), ownScale);
        EXPECT_EQ(rect.CanvasRect().center(), centre) << "layout does not see the press";

        Pointer(1, TouchPhase::Ended, centre);
        // The maps are compared without a tolerance, so even a rounding remnant of 0.96 in either
        // matrix would fail.
        EXPECT_EQ(DrawMatrices(), released) << "exactly as before the press";
        EXPECT_EQ(transform.localScale(), ownScale);
        // Destroyed objects go at the end of the frame, so one frame must run before the next
        // round. Otherwise two buttons named Play would share a key in DrawMatrices.
        scene.Destroy(button.gameObject());
        scene.RunFrame();
    }
}

TEST_F(PressFeedbackTest, APressNearTheEdgeStillClicksAndOneDraggedOffDoesNotButBothEndUnscaled) {
    Button& button = MakeButton();
    const auto& rect = *button.GetComponent<RectTransform>();
    // Inside the button, outside its drawn size while held: hit tests must ignore the press scale.
    const glm::vec2 edge{101, 101};
    // Held at 0.96, the button is drawn over x 104 to 296 and y 102 to 198, while its rectangle
    // stays 100 to 300 by 100 to 200. The point (101, 101) lies between the two, so a hit test on
    // the drawn size would lose the release and with it the click.
    Pointer(1, TouchPhase::Began, edge);
    EXPECT_EQ(rect.drawScale(), 0.96f);
    Pointer(1, TouchPhase::Ended, edge);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rect.drawScale(), 1.0f);

    // This press starts at the centre and ends outside, so both totals must stay at the 1 left by
    // the first press.
    Pointer(1, TouchPhase::Began, {200, 150});
    Pointer(1, TouchPhase::Moved, {600, 600});
    EXPECT_EQ(rect.drawScale(), 0.96f) << "the press is still held, as the tint shows";
    Pointer(1, TouchPhase::Ended, {600, 600});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rect.drawScale(), 1.0f);
    EXPECT_EQ(Plays(), 1u) << "only a click sounds";
}

TEST_F(PressFeedbackTest, AClickSoundsOnceToItsEndEvenWhenItClosesItsScreenAndTheGameIsPaused) {
    Button& button = MakeButton();
    GameObject& screen = button.gameObject();
    // This second subscriber hides the button in the middle of its own click, so a sound that
    // needed an active button would be cut off or never start.
    button.onClick.Subscribe([&screen] { screen.SetActive(false); });
    // The pause is set before the tap, so the sound has to start during the pause as well as last
    // through it.
    AudioListener::SetPause(true);
    Tap(1, {200, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Plays(), 1u);
    const auto& backend = dynamic_cast<const HeadlessAudioBackend&>(audio.backend());
    scene.RunFrame();
    // Plays counts the sounds started, while voiceCount tells which still run. Both are needed to
    // show that the click was not cut short.
    EXPECT_EQ(backend.voiceCount(), 1u) << "the hidden button's click goes on";
    // At 60 frames a second this is half a second, twice the clip's 0.25, so a voice left after it
    // would be stuck.
    for (int i = 0; i < 30; ++i) scene.RunFrame();
    EXPECT_EQ(backend.voiceCount(), 0u) << "through the pause, to its end";
}

TEST_F(PressFeedbackTest, AControlThatCannotBeUsedNeitherShrinksNorClicks) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*disable)(Button&);
    };
    const Case cases[] = {
        {"not interactable", [](Button& b) { b.SetInteractable(false); }},
        {"under a group that forbids it",
         [](Button& b) { b.gameObject().AddComponent<CanvasGroup>().SetInteractable(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Button& button = MakeButton();
        // The control is disabled before the press, so this covers a press that never takes hold,
        // not one cancelled halfway.
        c.disable(button);
        Pointer(1, TouchPhase::Began, {200, 150});
        EXPECT_EQ(button.GetComponent<RectTransform>()->drawScale(), 1.0f);
        Pointer(1, TouchPhase::Ended, {200, 150});
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(Plays(), 0u);
        scene.Destroy(button.gameObject());
        scene.RunFrame();
    }
}

// A control works out whether it may be pressed only when a group or a parent changed, not every frame:
// each change anywhere above it must still show by the next frame (a destroyed group goes at the end of
// the frame it is destroyed in).
TEST_F(PressFeedbackTest, TheDisabledLookFollowsEveryChangeOfTheGroupsAboveByTheNextFrame) {
    Button& button = MakeButton();
    RectTransform& screen = Panel("Screen", 0, 0, 800, 600);
    RectTransform& locked = Panel("Locked", 0, 0, 800, 600);
    // This panel starts beside the button's screen, not above it, so its lock has no effect until
    // a later step moves the button under it.
    locked.gameObject().AddComponent<CanvasGroup>().SetInteractable(false);
    button.transform().SetParent(&screen.transform());
    scene.RunFrame();
    // The expected tint is computed as colour times multiplier, because shows compares for exact
    // equality.
    const glm::vec4 normal = button.colors().normalColor * button.colors().colorMultiplier;
    const glm::vec4 disabled = button.colors().disabledColor * button.colors().colorMultiplier;
    const Image& look = *button.GetComponent<Image>();
    // Only red, green and blue are compared; alpha is left out.
    auto shows = [&](const glm::vec4& c) { return glm::vec3(look.tint()) == glm::vec3(c); };
    ASSERT_TRUE(shows(normal));
    // If the two looks had the same red, green and blue, every step below would pass whatever the
    // control did.
    ASSERT_NE(glm::vec3(normal), glm::vec3(disabled));

    CanvasGroup& group = screen.gameObject().AddComponent<CanvasGroup>();
    struct Step {
        const char* what;
        std::function<void()> change;
        bool usable;
    };
    // The steps build on each other and their order matters. Switching the group off leaves its
    // interactable flag false, so switching it on again must forbid the button without another
    // SetInteractable call. Likewise the lock can only be removed with effect once the button has
    // moved under it.
    const Step steps[] = {
        {"its screen's group forbids it", [&] { group.SetInteractable(false); }, false},
        {"the group is switched off", [&] { group.SetEnabled(false); }, true},
        {"on again", [&] { group.SetEnabled(true); }, false},
        {"allowed again", [&] { group.SetInteractable(true); }, true},
        {"moved under a locked panel", [&] { button.transform().SetParent(&locked.transform()); }, false},
        {"the lock is removed", [&] { scene.Destroy(*locked.gameObject().GetComponent<CanvasGroup>()); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Two frames are needed for the last step: the destroyed group is still there during the
        // first and gone in the second.
        scene.RunFrame();
        scene.RunFrame();
        EXPECT_TRUE(shows(step.usable ? normal : disabled));
        // The look and the answer are checked separately, since a tint that was not refreshed
        // could disagree with IsInteractable.
        EXPECT_EQ(button.IsInteractable(), step.usable);
    }
}

TEST_F(PressFeedbackTest, AToggleClicksTooAndAControlWithoutASoundIsSilent) {
    auto& toggle = Panel("Option", 500, 100, 100, 100).gameObject().AddComponent<Toggle>();
    toggle.clickSound = click;
    Tap(1, {550, 150});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(Plays(), 1u);

    // The reset drops only this button's hold on the clip; the fixture and the toggle keep theirs.
    MakeButton().clickSound.reset();
    Tap(1, {200, 150});
    EXPECT_EQ(clicks, 1);
    // The total is still the toggle's one play, although the silent button did click.
    EXPECT_EQ(Plays(), 1u);
}

using PressFeedbackDataTest = TypeTableFixture;

TEST_F(PressFeedbackDataTest, ScenesNameTheSoundByFileAndRefuseAScaleThatHidesOrFlips) {
    const auto tops = Load(R"({"name": "Go", "components": {"Image": {},
        "Button": {"pressedScale": 0.96, "clickSound": "sounds/click.wav"}}})");
    const auto& button = *tops.at(0)->GetComponent<Button>();
    EXPECT_EQ(button.pressedScale, 0.96f);
    // An ASSERT stops the test here when no clip was set, before the next line would dereference
    // null.
    ASSERT_TRUE(button.clickSound);
    EXPECT_TRUE(button.clickSound->loaded());
    // Only the end of the name is compared, so a folder in front of the scene's relative path is
    // allowed.
    EXPECT_THAT(Inspect(button, "clickSound").get<std::string>(), ::testing::EndsWith("sounds/click.wav"));

    // Zero would shrink the held control to nothing and -0.96 would mirror it. Zero is also the
    // boundary, so a check that let it through would fail here.
    for (const char* scale : {"0", "-0.96"}) {
        EXPECT_THAT(ErrorOf(std::string(R"({"name": "A", "components": {"Button": {"pressedScale": )") + scale +
                            "}}}"),
                    ::testing::HasSubstr("Button.pressedScale: expected a scale above 0"));
    }
    // A sound that cannot be loaded must be an error naming the component and field, not a control
    // that is silently mute.
    EXPECT_THAT(ErrorOf(R"({"name": "A", "components": {"Toggle": {"clickSound": "sounds/none.wav"}}})"),
                ::testing::HasSubstr("Toggle.clickSound"));
}

}  // namespace
}  // namespace engine::test
