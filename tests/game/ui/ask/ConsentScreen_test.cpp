// The consent screen through the shipped scene, pressed as the player presses it: what the switch shows,
// that only Submit hands the choice on (stored, and on the ad manager), and that the panel's button
// never changes the choice.

#include "engine/ui/Image.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

const std::string kScreen = "Canvas/Screens/Consent/Card/";

// What the player sees of the choice and of the panel.
struct Look {
    std::string submit;
    std::string explanation;
    bool tick = false;
    glm::ivec4 colour{};  // bytes
    bool operator==(const Look&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Look& l) {
    return out << "{" << l.submit << " | " << l.explanation << " | tick " << l.tick << " | " << l.colour.r
               << "," << l.colour.g << "," << l.colour.b << "," << l.colour.a << "}";
}

const Look kOn{
    "<color=yellow>Agree & Continue</color>\nPersonalised",
    "Awesome! Personalisation is currently enabled, this allows us to deliver relevant personalised "
    "content and improve the game!",
    true,
    {14, 103, 0, 255}};
const Look kOff{
    "<color=yellow>Decline & Continue</color>\nUnpersonalised",
    "Oh no! Personalisation is currently disabled, content delivered to you won't be personalised; "
    "negatively affecting your experience!",
    false,
    {133, 6, 0, 255}};
const std::string kManage = "<color=yellow>Manage</color>\nPreferences";
const std::string kClose = "<color=yellow>Close</color>\nPreferences";

engine::GameObject& Object(GameScene& game, const std::string& path) {
    engine::GameObject* object = game.scene.FindByPath(kScreen + path);
    if (!object) throw std::runtime_error("no object Consent/Card/" + path);
    return *object;
}

std::string Caption(GameScene& game, const std::string& path) {
    return Object(game, path).GetComponent<engine::Text>()->text();
}

Look LookOf(GameScene& game) {
    const glm::vec4 c = Object(game, "Preferences/Switch").GetComponent<engine::Image>()->color();
    return {Caption(game, "Continue"), Caption(game, "Preferences/Text"),
            Object(game, "Preferences/Switch/Check").activeSelf(), glm::ivec4(glm::round(c * 255.0f))};
}

bool PanelShown(GameScene& game) {
    return Object(game, "Preferences").activeInHierarchy();
}

// A player who has not granted personalisation yet: the consent screen is the first one.
GameSceneOptions NotGranted() {
    return {.seed = [](engine::Preferences& prefs) { prefs.SetInt(AdMob_Manager::PREF_PERSONALISATION, 0); }};
}

// The switch pressed 0, 1 or 2 times, then Submit: the choice is stored and on the ad manager, the garage
// opens, and the next start asks again only after a decline.
TEST(ConsentScreen, TheSwitchPressesDecideWhatSubmitGrants) {
    for (const int presses : {0, 1, 2}) {
        SCOPED_TRACE(std::to_string(presses) + " presses");
        const bool granted = presses % 2 == 0;
        int stored = -1;
        {
            GameScene game(NotGranted());
            ASSERT_EQ(game.Current(), "gdprScreen");
            game.Click("Consent/Card/Manage");
            for (int i = 0; i < presses; ++i) game.Click("Consent/Card/Preferences/Switch");
            EXPECT_EQ(LookOf(game), granted ? kOn : kOff);
            EXPECT_FALSE(game.ads->isGrantedPersonalisation) << "nothing is granted before Submit";
            game.Click("Consent/Card/Continue");
            EXPECT_EQ(game.Current(), "garageScreen");
            EXPECT_EQ(game.ads->isGrantedPersonalisation, granted);
            stored = game.prefs->inner.GetInt(AdMob_Manager::PREF_PERSONALISATION, -1);
            EXPECT_EQ(stored, granted ? 1 : 0);
        }
        GameScene next({.seed = [stored](engine::Preferences& prefs) {
            prefs.SetInt(AdMob_Manager::PREF_PERSONALISATION, stored);
        }});
        EXPECT_EQ(next.Current(), granted ? "garageScreen" : "gdprScreen");
    }
}

// The screen as built shows the default choice; Manage opens and closes the panel and turns its caption,
// and opening or closing it leaves the choice (and its look) as it was.
TEST(ConsentScreen, ThePanelOpensAndClosesWithoutTouchingTheChoice) {
    GameScene game(NotGranted());
    EXPECT_FALSE(PanelShown(game));
    EXPECT_EQ(Caption(game, "Manage"), kManage);
    EXPECT_EQ(LookOf(game), kOn);

    game.Click("Consent/Card/Manage");
    EXPECT_TRUE(PanelShown(game));
    EXPECT_EQ(Caption(game, "Manage"), kClose);
    EXPECT_EQ(LookOf(game), kOn);

    game.Click("Consent/Card/Preferences/Switch");
    game.Click("Consent/Card/Manage");
    EXPECT_FALSE(PanelShown(game));
    EXPECT_EQ(Caption(game, "Manage"), kManage);
    game.Click("Consent/Card/Manage");
    EXPECT_EQ(LookOf(game), kOff);
    game.Click("Consent/Card/Manage");

    game.Click("Consent/Card/Continue");
    EXPECT_FALSE(game.ads->isGrantedPersonalisation);
}

}  // namespace
}  // namespace game::testing
