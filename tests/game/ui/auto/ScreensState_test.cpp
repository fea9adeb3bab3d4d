// What scripts read of the screens (state().screens): every screen by its name, its texts as a player
// reads them in hierarchy order, its controls with what a player can do with them.

#include "engine/automation/AutomationRegistry.h"
#include "engine/ui/Toggle.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace game::testing {
namespace {

using nlohmann::json;

// Builds one small screen inside a full game scene and checks how the automation state describes
// it, closed and open, along with the game's own screens and the message box. The fixture's
// constructor lays out the probe with cases for text filtering and label lookup; the tests then
// change the scene and read it back through Screens(). What that returns is a JSON snapshot, so a
// test has to ask again after changing anything. The expected arrays are compared element by
// element, which ties them to the order in which the constructor creates the objects.
class PlainScreen : public UIScreenHandler {};

class ScreensStateTest : public ::testing::Test {
  protected:
    // A screen beside the game's: a title, an empty and a switched-off text, a hidden part with a text
    // and a button, and a card with a labelled toggle, a slider, a disabled button and a button whose
    // figure is on a child.
    ScreensStateTest() {
        engine::GameObject& root = Child("Probe", game.ui->gameObject());
        // Off until a test opens it, which is why every control of the closed screen reads
        // "active": false, even those reported as "shown".
        root.SetActive(false);
        probe = &root.AddComponent<PlainScreen>();
        Child("Title", root).AddComponent<engine::Text>("Hello <b>there</b>");
        Child("Empty", root).AddComponent<engine::Text>("");
        Child("Muted", root).AddComponent<engine::Text>("not drawn").SetEnabled(false);
        engine::GameObject& hidden = Child("Hidden", root);
        Child("Note", hidden).AddComponent<engine::Text>("secret");
        Child("Go", hidden).AddComponent<engine::Button>();
        hidden.SetActive(false);
        engine::GameObject& card = Child("Card", root);
        engine::GameObject& sound = Child("Sound", card);
        sound.AddComponent<engine::Toggle>().SetIsOn(true);
        // A child without text ahead of the label: the toggle's label has to be found past it, not
        // simply on the first child.
        Child("Icon", sound);
        Child("Label", sound).AddComponent<engine::Text>("Sound");
        // 0.25 has an exact binary form, so the float compares equal to the 0.25 parsed from JSON;
        // a value such as 0.1 would not.
        Child("Volume", card).AddComponent<engine::Slider>().SetValue(0.25F);
        auto& ok = Child("OK", card).AddComponent<engine::Button>();
        ok.gameObject().AddComponent<engine::Text>("OK");
        ok.SetInteractable(false);
        engine::GameObject& buy = Child("Buy", card);
        buy.AddComponent<engine::Button>();
        // The button's own text is empty, so its label must come from the child: "2,500", not "".
        buy.AddComponent<engine::Text>("");
        Child("Figure", buy).AddComponent<engine::Text>("2,500");
    }

    engine::GameObject& Child(const std::string& name, engine::GameObject& parent) {
        return game.scene.CreateObject(name, &parent);
    }
    json Screens() { return game.scene.services().Get<engine::AutomationRegistry>()->State()["screens"]; }

    static constexpr const char* kProbe = "Canvas/Screens/Probe";
    GameScene game;
    UIScreenHandler* probe = nullptr;
};

TEST_F(ScreensStateTest, AScreenNotShownReadsAsItWouldWhenOpened) {
    const json view = Screens()["all"][kProbe];
    EXPECT_FALSE(view["current"]);
    EXPECT_FALSE(view["active"]);
    // Four of the seven texts remain: the empty one, the disabled one and the one under the
    // inactive part drop out, and the markup is stripped from the title.
    EXPECT_EQ(view["texts"], json::parse(R"([
        {"path": "Canvas/Screens/Probe/Title", "text": "Hello there"},
        {"path": "Canvas/Screens/Probe/Card/Sound/Label", "text": "Sound"},
        {"path": "Canvas/Screens/Probe/Card/OK", "text": "OK"},
        {"path": "Canvas/Screens/Probe/Card/Buy/Figure", "text": "2,500"}])"));
    // Unlike texts, controls under an inactive part stay listed, with "shown" false. Go's label is
    // empty because it has no text of its own; Note is its sibling, not its child.
    EXPECT_EQ(view["controls"], json::parse(R"([
        {"path": "Canvas/Screens/Probe/Hidden/Go", "kind": "Button", "active": false, "shown": false,
         "interactable": true, "label": ""},
        {"path": "Canvas/Screens/Probe/Card/Sound", "kind": "Toggle", "active": false, "shown": true,
         "interactable": true, "label": "Sound", "isOn": true},
        {"path": "Canvas/Screens/Probe/Card/Volume", "kind": "Slider", "active": false, "shown": true,
         "interactable": true, "label": "", "value": 0.25},
        {"path": "Canvas/Screens/Probe/Card/OK", "kind": "Button", "active": false, "shown": true,
         "interactable": false, "label": "OK"},
        {"path": "Canvas/Screens/Probe/Card/Buy", "kind": "Button", "active": false, "shown": true,
         "interactable": true, "label": "2,500"}])"));
}

TEST_F(ScreensStateTest, TheShownScreenIsTheCurrentOneAndFollowsWhatChanges) {
    game.ui->OpenScreen(probe);
    game.scene.FindByPath("Canvas/Screens/Probe/Card/Sound")->GetComponent<engine::Toggle>()->SetIsOn(false);
    game.scene.FindByPath("Canvas/Screens/Probe/Hidden")->SetActive(true);
    game.scene.FindByPath("Canvas/Screens/Probe/Title")->SetActive(false);
    // Taken after all the changes and kept in a local, because the references below point into it.
    const json screens = Screens();
    EXPECT_EQ(screens["current"], kProbe);
    const json& shown = screens["shown"];
    EXPECT_EQ(shown, screens["all"][kProbe]);
    EXPECT_TRUE(shown["current"]);
    EXPECT_TRUE(shown["active"]);
    // Title is now off and Note has come into view, so the count is still four: Note, Label, OK
    // and Figure. Note comes first, as Hidden precedes Card.
    ASSERT_EQ(shown["texts"].size(), 4U);
    EXPECT_EQ(shown["texts"][0]["text"], "secret");
    const json& go = shown["controls"][0];
    EXPECT_TRUE(go["active"]);
    EXPECT_TRUE(go["shown"]);
    EXPECT_FALSE(shown["controls"][1]["isOn"]);
    EXPECT_TRUE(shown["controls"][1]["active"]);
    EXPECT_FALSE(screens["all"]["garageScreen"]["current"]);
}

TEST_F(ScreensStateTest, EveryScreenOfTheManagerIsThereByTheNameOpenScreenTakes) {
    const json all = Screens()["all"];
    for (const char* name : {"garageScreen", "levelSelectScreen", "loadingScreen", "inGameScreen", "pauseScreen",
                             "changeControlsScreen", "hpRestoreScreen", "levelCompletedScreen", "backscreen",
                             "levelInfoScreen", "gdprScreen", "ratingScreen"}) {
        // Must stop the test on failure: reading an absent key of a const json with operator[] is
        // undefined.
        ASSERT_TRUE(all.contains(name)) << name;
        EXPECT_EQ(game.ui->ScreenNamed(name), game.ui->ScreenNamed(all[name]["path"].get<std::string>())) << name;
    }
    // The developer screen has no field: it goes by its path, as OpenScreen takes it.
    const auto* developer = game.scene.FindByPath("Canvas/Screens/Developer");
    ASSERT_NE(developer, nullptr);
    EXPECT_TRUE(all.contains("Canvas/Screens/Developer"));
    EXPECT_FALSE(all["gdprScreen"]["controls"].empty());
}

TEST_F(ScreensStateTest, TheMessageBoxListsItsControlsWhileItShows) {
    json message = Screens()["message"];
    EXPECT_FALSE(message["visible"]);
    game.box->ShowPopupMessage("Title", "Body");
    message = Screens()["message"];
    EXPECT_TRUE(message["visible"]);
    // Without this an empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(message["controls"].empty());
    for (const json& control : message["controls"]) {
        EXPECT_TRUE(control["active"]) << control;
        // rfind with start position 0 can match only at the beginning, so this tests for a prefix.
        EXPECT_EQ(control["path"].get<std::string>().rfind("Canvas/Screens/Message Box/", 0), 0U) << control;
    }
}

}  // namespace
}  // namespace game::testing
