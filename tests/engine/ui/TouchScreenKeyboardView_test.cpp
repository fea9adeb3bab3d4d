// The keyboard's prompt: shown exactly while a keyboard is visible, its entry masked for secure text
// with a blinking caret and the placeholder while empty, and OK / Cancel answering the keyboard through
// the real hit test, above a canvas whose own button must not get the taps.
#include "engine/ui/TouchScreenKeyboardView.h"

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchScreenKeyboard.h"

#include <memory>
#include <string>

namespace engine::test {
namespace {

using Status = TouchScreenKeyboard::Status;

// Two canvases are in play: the fixture's own, with the game's button, and the keyboard's above
// it. gameClicks counts the taps that get through to the lower one.
class TouchScreenKeyboardViewTest : public UiFixture {
  protected:
    TouchScreenKeyboardViewTest() {
        // The game's canvas below: a button covering the screen, which the prompt must keep from taps.
        Panel("Play", 0, 0, 1920, 1080).gameObject().AddComponent<Button>().onClick.Subscribe([this] {
            ++gameClicks;
        });
        // The batch object lives to the end of the constructor, so the view's prompt, entry and
        // placeholder are all set before it closes.
        auto batch = scene.BeginBatch();
        GameObject& root = scene.CreateObject("Keyboard");
        // The higher sort order puts this canvas in front, so its graphics are hit before the
        // full-screen game button.
        root.AddComponent<Canvas>().SetSortOrder(10);
        view = &root.AddComponent<TouchScreenKeyboardView>();
        GameObject& prompt = scene.CreateObject("Prompt", &root);
        auto& full = prompt.AddComponent<RectTransform>();
        // Anchors at opposite corners with a zero size delta stretch the prompt over the whole
        // canvas, so its backdrop leaves no gap for a tap.
        full.SetAnchors({0, 0}, {1, 1});
        full.SetSizeDelta({0, 0});
        prompt.AddComponent<Image>();  // the backdrop
        entry = &Box("Entry", 500, 600, 900, 100, &prompt).gameObject().AddComponent<Text>();
        // The hint has the same rectangle as the entry, so it appears where the typed text will
        // go.
        hint = &Box("Placeholder", 500, 600, 900, 100, &prompt).gameObject().AddComponent<Text>();
        // The buttons call the view, not a keyboard, so the same two serve whichever keyboard is
        // open when they are tapped.
        Panel("OK", 1200, 300, 400, 130, &prompt)
            .gameObject()
            .AddComponent<Button>()
            .onClick.Subscribe([this] { view->Submit(); });
        Panel("Cancel", 300, 300, 400, 130, &prompt)
            .gameObject()
            .AddComponent<Button>()
            .onClick.Subscribe([this] { view->Cancel(); });
        view->prompt = &prompt;
        view->entry = entry;
        view->placeholder = hint;
        // The limit counts the ellipsis but not the caret: nine characters become an ellipsis and
        // seven bullets, eight places, with the caret after them.
        view->shownCharacters = 8;
    }

    // The lookup has to find the prompt while it is hidden too, since its result is dereferenced
    // without a check.
    bool PromptShown() { return scene.FindByPath("Keyboard/Prompt")->activeSelf(); }
    bool HintShown() { return hint->gameObject().activeSelf(); }

    TouchScreenKeyboardView* view = nullptr;
    Text* entry = nullptr;
    Text* hint = nullptr;
    int gameClicks = 0;
};

TEST_F(TouchScreenKeyboardViewTest, ShowsTheVisibleKeyboardMaskedWithABlinkingCaretAndHidesAfter) {
    scene.RunFrame();
    EXPECT_FALSE(PromptShown()) << "no keyboard, no prompt";

    // The sixth argument asks for masked entry and the last is the placeholder.
    auto password = TouchScreenKeyboard::Open(scene, "", TouchScreenKeyboard::Type::Default, false, false,
                                              true, false, "Password");
    scene.RunFrame();
    ASSERT_TRUE(PromptShown());
    EXPECT_EQ(entry->text(), "|");
    EXPECT_TRUE(HintShown());
    EXPECT_EQ(hint->text(), "Password");

    // Queued text reaches the keyboard in the next frame. The accented letter makes seven bytes of
    // six characters, so masking by bytes would show one bullet too many.
    input.QueueText("s3cr\xc3\xa9t");  // six characters, one of them two bytes
    scene.RunFrame();
    EXPECT_EQ(entry->text(), "\u2022\u2022\u2022\u2022\u2022\u2022|") << "one bullet a character";
    EXPECT_FALSE(HintShown());

    // Blinks on real time: off after half a second, back on after a keystroke.
    const double typedAt = scene.time().realtimeSinceStartup();
    while (scene.time().realtimeSinceStartup() < typedAt + 0.6) scene.RunFrame();
    // The wait of 0.6 s ends just past the half second at which the caret goes off.
    EXPECT_EQ(entry->text(), "\u2022\u2022\u2022\u2022\u2022\u2022 ") << "a space keeps the caret's place";
    EXPECT_EQ(entry->alignment(), TextAnchor::UpperLeft);
    // These three make nine characters, one over the limit, and the keystroke also brings the
    // caret back at once.
    input.QueueText("xyz");
    scene.RunFrame();
    EXPECT_EQ(entry->text(), "\u2026\u2022\u2022\u2022\u2022\u2022\u2022\u2022|")
        << "nine characters show as the last seven after an ellipsis";
    EXPECT_EQ(entry->alignment(), TextAnchor::UpperRight) << "cut text keeps its end, the caret, in view";

    password->Submit();
    scene.RunFrame();
    EXPECT_FALSE(PromptShown());

    // The tags count as ordinary characters: the text has ten, so the ellipsis is followed by the
    // last seven, three of the name and four of the closing tag.
    auto plain = TouchScreenKeyboard::Open(scene, "<b>Ann</b>");
    scene.RunFrame();
    EXPECT_TRUE(PromptShown()) << "a new keyboard shows again";
    EXPECT_EQ(entry->text(), "\u2026Ann</b>|") << "plain text shows as typed, its end when long";
    plain->SetText("Ann");
    scene.RunFrame();
    EXPECT_EQ(entry->text(), "Ann|");
    EXPECT_EQ(entry->alignment(), TextAnchor::UpperLeft) << "text that fits takes the entry's own alignment";
    // Losing focus must hide the prompt just as submitting does.
    plain->LoseFocus();
    scene.RunFrame();
    EXPECT_FALSE(PromptShown());
}

TEST_F(TouchScreenKeyboardViewTest, OkAndCancelAnswerTheKeyboardThroughTheHitTestAndShieldTheGame) {
    // This point lies above the entry and clear of both buttons, so with a prompt open it meets
    // the backdrop alone.
    Tap(1, {960, 900});
    EXPECT_EQ(gameClicks, 1) << "without a prompt the game's button takes taps";

    struct Case {
        const char* button;
        glm::vec2 at;
        Status status;
    };
    // Each point is the centre of its button: OK spans x 1200 to 1600 and y 300 to 430, Cancel x
    // 300 to 700 at the same height.
    const Case cases[] = {{"OK", {1400, 365}, Status::Done}, {"Cancel", {500, 365}, Status::Canceled}};
    for (const Case& c : cases) {
        // Each case opens a fresh keyboard, because the one before has already been answered.
        auto keyboard = TouchScreenKeyboard::Open(scene, "");
        scene.RunFrame();
        Tap(1, {960, 900});
        EXPECT_EQ(keyboard->status(), Status::Visible) << c.button << ": a tap on the backdrop";
        EXPECT_EQ(gameClicks, 1) << c.button << ": the backdrop keeps taps off the game";
        // The hit must be the button itself, not the backdrop it lies on.
        EXPECT_EQ(HitAt(c.at), scene.FindByPath(std::string("Keyboard/Prompt/") + c.button));
        Tap(1, c.at);
        EXPECT_EQ(keyboard->status(), c.status) << c.button;
        EXPECT_FALSE(PromptShown()) << c.button;
    }
    Tap(1, {960, 900});
    // Only the first and last taps count; the four made while a prompt was open must not have
    // reached the game.
    EXPECT_EQ(gameClicks, 2) << "the prompt gone, the game's button takes taps again";
}

}  // namespace
}  // namespace engine::test
