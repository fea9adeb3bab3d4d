// The developer prompt on the back screen's title: the tap count, the keyboard it opens, the lock after
// the tolerated wrong passwords, the right password, and a password setting that is absent or malformed.

#include "tests/game/ui/dev/DevFixture.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

const std::string kLocked = "Too many incorrect passwords!";
const std::string kOpened = "Test Suite Opened?";

TEST(DeveloperPrompt, EveryTwentiethTapOpensThePasswordKeyboard) {
    DevScene dev;
    dev.Tap(19);
    EXPECT_EQ(dev.Keyboard(), nullptr);
    EXPECT_EQ(dev.Take().notices, 0);
    EXPECT_EQ(dev.activator->TotalTaps, 19);

    dev.Tap(1);
    const engine::TouchScreenKeyboard* keyboard = dev.Keyboard();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->text(), "");
    const auto& o = keyboard->options();
    EXPECT_EQ(o.type, engine::TouchScreenKeyboard::Type::Default);
    EXPECT_FALSE(o.autocorrection);
    EXPECT_FALSE(o.multiline);
    EXPECT_TRUE(o.secure);
    EXPECT_TRUE(o.alert);
    EXPECT_EQ(o.placeholder, "Enter developer mode password..");
    EXPECT_EQ(dev.Take().notices, 1);  // "prompt_triggered"
    EXPECT_EQ(dev.activator->TotalTaps, 0);

    // Dismissed without an answer: nothing is counted, and taps 21 to 39 ask nothing.
    dev.Keyboard()->Cancel();
    dev.game.Frames(1);
    dev.Tap(19);
    EXPECT_EQ(dev.Keyboard(), nullptr);
    EXPECT_EQ(dev.Take().notices, 0);
    dev.Tap(1);
    EXPECT_NE(dev.Keyboard(), nullptr);
    EXPECT_EQ(dev.Take().notices, 1);
    EXPECT_EQ(dev.activator->PasswordAttempts, 0);
}

TEST(DeveloperPrompt, TheFourthWrongPasswordLocksThePrompt) {
    DevScene dev({.settings = {DevScene::HashSetting()}});
    for (int attempt = 1; attempt <= 4; ++attempt) {
        dev.Tap(20);
        ASSERT_NE(dev.Keyboard(), nullptr) << "prompt " << attempt;
        EXPECT_EQ(dev.Message(), "");
        dev.Enter("wrong000");
        EXPECT_EQ(dev.activator->PasswordAttempts, attempt);
        EXPECT_EQ(dev.Take().notices, 2) << "prompt_triggered, incorrect_password";
        EXPECT_EQ(dev.activator->Keyboard, nullptr);
    }
    dev.Tap(20);
    EXPECT_EQ(dev.Keyboard(), nullptr);
    EXPECT_EQ(dev.Message(), kLocked);
    EXPECT_EQ(dev.game.box->message(), "Bruteforce prevention activated! Restart the app to try again");
    EXPECT_EQ(dev.Take().notices, 1) << "the locked prompt still reports prompt_triggered";
    EXPECT_EQ(dev.activator->TotalTaps, 0);
    EXPECT_EQ(dev.activator->PasswordAttempts, 4);
}

TEST(DeveloperPrompt, TheRightPasswordAfterThreeWrongOnesOpensTheTestSuiteAndTheDeveloperScreen) {
    DevScene dev({.settings = {DevScene::HashSetting()}, .ads = true});
    for (int i = 0; i < 3; ++i) dev.WrongPrompt();
    dev.Take();
    EXPECT_FALSE(dev.game.network->testSuite().isOpen());
    engine::GameObject* entry = dev.game.scene.FindByPath("Canvas/Screens/Backscreen/Developer");
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->activeSelf());

    dev.Tap(20);
    dev.Enter(DevScene::kPassword);
    dev.game.Frames(2);  // the ad manager shows the suite from its main-thread queue
    EXPECT_TRUE(dev.game.network->testSuite().isOpen());
    EXPECT_EQ(dev.Message(), kOpened);
    const DevScene::Lines lines = dev.Take();
    EXPECT_EQ(lines.notices, 1) << "only prompt_triggered";
    EXPECT_NE(std::find(lines.adCalls.begin(), lines.adCalls.end(), "DestroyBannerAd(False)"), lines.adCalls.end());
    EXPECT_EQ(dev.activator->PasswordAttempts, 3);
    EXPECT_EQ(dev.activator->Keyboard, nullptr);

    // The developer entry stays for the run: it opens the developer screen over the back screen, and
    // the screen's Back returns there.
    // The test suite lies over the game until the player closes it, the message under it after.
    dev.game.network->CloseTestSuite();
    dev.game.Frames(2);
    dev.game.Click("Message Box/Card/OK");
    dev.game.Click("Backscreen/Developer");
    EXPECT_EQ(dev.game.Current(), "Canvas/Screens/Developer");
    EXPECT_EQ(dev.game.Stack(), (std::vector<std::string>{"garageScreen", "backscreen"}));
    const auto opened = dev.Take().adCalls;
    EXPECT_NE(std::find(opened.begin(), opened.end(), "HideBannerAd(False)"), opened.end());
    dev.game.Click("Developer/Back");
    EXPECT_EQ(dev.game.Current(), "backscreen");
    dev.game.Click("Backscreen/Card/Stay");
    EXPECT_EQ(dev.game.Current(), "garageScreen");
    dev.game.PressBack();
    EXPECT_TRUE(entry->activeInHierarchy());
}

// Without a usable hash nothing typed is right; a malformed one is reported once, and neither it nor what
// was typed reaches the log.
TEST(DeveloperPrompt, WithoutAUsableHashEveryPasswordIsWrong) {
    const std::string good = DevScene::HashSetting();
    const std::string value = good.substr(good.find('=') + 1);
    struct Case {
        const char* name;
        std::vector<std::string> settings;
        bool reported;
    };
    const Case cases[] = {
        {"none configured", {}, false},
        {"another scheme", {good.substr(0, good.find('=') + 1) + "pbkdf2-sha1" + value.substr(13)}, true},
        {"hash cut short", {good.substr(0, good.size() - 2)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DevScene dev({.settings = c.settings, .ads = true});
        for (int attempt = 1; attempt <= 2; ++attempt) {
            dev.Tap(20);
            dev.Enter(DevScene::kPassword);
            EXPECT_EQ(dev.activator->PasswordAttempts, attempt);
        }
        dev.game.Frames(2);
        EXPECT_FALSE(dev.game.network->testSuite().isOpen());
        EXPECT_EQ(dev.Message(), "");
        const DevScene::Lines later = dev.Take();
        int reports = 0;
        std::vector<std::string> warnings = dev.started.others;
        warnings.insert(warnings.end(), later.others.begin(), later.others.end());
        for (const std::string& line : warnings)
            reports += line.find(DeveloperPassword::kSettingKey) != std::string::npos;
        EXPECT_EQ(reports, c.reported ? 1 : 0);
        std::vector<std::string> lines = dev.started.all;
        lines.insert(lines.end(), later.all.begin(), later.all.end());
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find(DevScene::kPassword), std::string::npos) << line;
            EXPECT_EQ(line.find(value.substr(20, 24)), std::string::npos) << line;
        }
    }
}

}  // namespace
}  // namespace game::testing
