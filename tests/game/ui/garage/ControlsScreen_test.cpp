// The control settings: each row shows the stored setting without saving it again, a choice is saved
// and ringed, Back returns to the screen that opened it, and a row of an unknown group refuses to start.

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/ui/ToggleGroupHandler.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using Method = SettingsData::InputMethod;
using Size = SettingsData::InputSize;

// The tests open the control settings in a full game scene, tap toggles by name, and compare the
// toggles with the store's settings and the saved "SettingsData" text. Option finds a toggle,
// Choose taps it, and Chosen reads all the options in the order of this list. Expected lists must
// therefore name the method first, then the size, then the hand. The rows are read only after a
// frame has run on the opened screen. The last test builds a row of its own instead.
const std::vector<std::string> kOptions = {"Wheel", "Arrows", "Tilt", "Small", "Medium", "Large",
                                           "Right Hand", "Left Hand"};

// Throws instead of returning null, so a renamed or moved toggle stops the test with the path it
// looked for.
engine::Toggle& Option(GameScene& game, const std::string& name) {
    engine::GameObject* object = game.scene.FindByPath("Canvas/Screens/Controls/" + name);
    engine::Toggle* toggle = object ? object->GetComponent<engine::Toggle>() : nullptr;
    if (!toggle) throw std::runtime_error("no toggle at Canvas/Screens/Controls/" + name);
    return *toggle;
}

// The options that are on, and those whose ring shows: they must be the same.
std::vector<std::string> Chosen(GameScene& game) {
    std::vector<std::string> on;
    for (const std::string& name : kOptions) {
        engine::Toggle& toggle = Option(game, name);
        // The ring is the toggle's graphic. A toggle without one counts as having no ring, so it
        // fails here only when it is on.
        EXPECT_EQ(toggle.graphic() && toggle.graphic()->enabled(), toggle.isOn()) << name << ": ring and state differ";
        if (toggle.isOn()) on.push_back(name);
    }
    return on;
}

// As the player taps it: it must be shown and interactable.
void Choose(GameScene& game, const std::string& name) {
    engine::Toggle& toggle = Option(game, name);
    // OnPointerClick is called directly below, past the usual hit testing, so this check keeps a
    // test from choosing an option that is hidden or disabled.
    if (!toggle.gameObject().activeInHierarchy() || !toggle.IsInteractable())
        throw std::runtime_error("the player cannot choose " + name);
    engine::PointerEventData tap;
    toggle.OnPointerClick(tap);
}

// The settings to put in the store and the options they must turn on. The chosen list needs three
// entries, because the trace message reads indexes 0 to 2.
struct StoredCase {
    Method method;
    Size size;
    bool rightHand;
    std::vector<std::string> chosen;
};

TEST(ControlsScreenTest, TheRowsShowTheStoredSettingsWithoutSavingThemAgain) {
    const StoredCase cases[] = {
        {Method::Tilt, Size::Small, true, {"Tilt", "Small", "Right Hand"}},
        {Method::Arrows, Size::Large, false, {"Arrows", "Large", "Left Hand"}},
        {Method::SteeringWheel, Size::Medium, false, {"Wheel", "Medium", "Left Hand"}},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.chosen[0] + " " + c.chosen[1] + " " + c.chosen[2]);
        GameScene game;
        game.store->settings.inputMethod = c.method;
        game.store->settings.inputsSize = c.size;
        game.store->settings.isInputHandRight = c.rightHand;
        // Removed after the scene has started and just before the screen opens, so if the key is
        // there afterwards, opening the screen wrote it.
        game.prefs->inner.DeleteKey("SettingsData");
        game.Click("Garage/Settings");
        game.Frames(1);
        EXPECT_EQ(game.Current(), "changeControlsScreen");
        EXPECT_EQ(Chosen(game), c.chosen);
        EXPECT_FALSE(game.prefs->inner.HasKey("SettingsData")) << "showing a setting saved it";
    }
}

TEST(ControlsScreenTest, AChoiceIsSavedAndRingedAndTheOthersOfItsRowLetGo) {
    GameScene game;
    game.Click("Garage/Settings");
    game.Frames(1);
    // The starting choice matters: each of the three taps below picks a different option of its
    // row, so each has to change both the toggles and the settings.
    ASSERT_EQ(Chosen(game), (std::vector<std::string>{"Wheel", "Medium", "Right Hand"}));

    Choose(game, "Tilt");
    Choose(game, "Large");
    Choose(game, "Left Hand");
    EXPECT_EQ(Chosen(game), (std::vector<std::string>{"Tilt", "Large", "Left Hand"}));
    EXPECT_EQ(game.store->settings.inputMethod, Method::Tilt);
    EXPECT_EQ(game.store->settings.inputsSize, Size::Large);
    EXPECT_FALSE(game.store->settings.isInputHandRight);
    // Taken once all three choices are in, so the repeated tap is compared with the complete saved
    // text.
    const std::string saved = game.prefs->inner.GetString("SettingsData");

    Choose(game, "Tilt");  // the chosen one again: it stays chosen and nothing changes
    EXPECT_EQ(Chosen(game), (std::vector<std::string>{"Tilt", "Large", "Left Hand"}));
    EXPECT_EQ(game.prefs->inner.GetString("SettingsData"), saved);
}

TEST(ControlsScreenTest, BackReturnsToTheScreenThatOpenedIt) {
    {
        SCOPED_TRACE("from the garage");
        GameScene game;
        game.Click("Garage/Settings");
        EXPECT_EQ(game.Current(), "changeControlsScreen");
        game.Click("Controls/Back");
        EXPECT_EQ(game.Current(), "garageScreen");
    }
    {
        SCOPED_TRACE("from the pause screen");
        // A new scene for the second way in, so a return target remembered from the garage cannot
        // make this case pass.
        GameScene game;
        game.Play(1);
        game.PressBack();
        ASSERT_EQ(game.Current(), "pauseScreen");
        game.Click("Pause/Card/Controls");
        EXPECT_EQ(game.Current(), "changeControlsScreen");
        game.Click("Controls/Back");
        EXPECT_EQ(game.Current(), "pauseScreen");
        EXPECT_TRUE(game.session->IsPaused) << "the level waits behind the settings";
        // Back only uncovers the pause screen; it takes Resume to end the pause and return to the
        // road.
        game.Click("Pause/Card/Resume");
        EXPECT_EQ(game.Current(), "inGameScreen");
        EXPECT_FALSE(game.session->IsPaused);
    }
}

TEST(ControlsScreenTest, ARowOfAnUnknownGroupFailsToStartAndLeavesItsToggles) {
    GameScene game;
    engine::GameObject& row = game.scene.CreateObject("Odd Row");
    row.AddComponent<engine::ToggleGroup>();
    engine::GameObject& option = game.scene.CreateObject("Option", &row);
    auto& toggle = option.AddComponent<engine::Toggle>();
    // The handler can be given its toggles and group after it is added, because it does not start
    // until the frame run below.
    auto& handler = row.AddComponent<ToggleGroupHandler>();
    handler.toggles = {&toggle};
    handler.group = static_cast<ToggleGroupHandler::ControlsToggleGroup>(7);
    // Drops what the scene logged while starting, so the single warning counted below comes from
    // this row.
    engine::Log::Memory().Take();
    game.Frames(1);
    EXPECT_FALSE(handler.enabled());
    const std::vector<std::string> warnings = GameScene::TakeWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    // The warning has to name both the group's number and the row's object, so that the faulty row
    // can be found in the scene.
    EXPECT_NE(warnings[0].find("unknown group 7"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("Odd Row"), std::string::npos) << warnings[0];
}

}  // namespace
}  // namespace game::testing
