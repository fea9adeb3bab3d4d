#include "engine/io/Settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/io/ErrorOf.h"
#include "tests/engine/io/TempDir.h"

namespace engine {
namespace {

using testing::ErrorOf;
using ::testing::HasSubstr;

constexpr const char* kScene = R"({
  // tunables of the scene
  "ads": {"bannerUnitId": "banner-1", "interstitialUnitIds": ["i-1", "i-2"], "debugLogging": false},
  "camera": {"smoothFollow": {"distance": 10, "height": 5.5}},
  "clearSavedData": false,
  "startLevel": 1,
  "empty": {}
})";

class SettingsTest : public ::testing::Test {
  protected:
    testing::TempDir dir;
    std::filesystem::path scene = dir / "scene.json";
    Settings settings;

    void SetUp() override {
        testing::WriteFile(scene, kScene);
        settings.LoadFile(scene);
    }
};

TEST_F(SettingsTest, NestedObjectsBecomeDottedKeys) {
    EXPECT_EQ(settings.Keys(),
              (std::vector<std::string>{"ads.bannerUnitId", "ads.debugLogging", "ads.interstitialUnitIds",
                                        "camera.smoothFollow.distance", "camera.smoothFollow.height",
                                        "clearSavedData", "empty", "startLevel"}));
    EXPECT_EQ(settings.GetString("ads.bannerUnitId", ""), "banner-1");
    EXPECT_EQ(settings.GetStringList("ads.interstitialUnitIds", {}),
              (std::vector<std::string>{"i-1", "i-2"}));
    EXPECT_FALSE(settings.GetBool("ads.debugLogging", true));
    EXPECT_EQ(settings.GetInt("startLevel", 0), 1);
    EXPECT_FLOAT_EQ(settings.GetFloat("camera.smoothFollow.distance", 0), 10.0f);  // integers are numbers too
    EXPECT_FLOAT_EQ(settings.GetFloat("camera.smoothFollow.height", 0), 5.5f);
    EXPECT_TRUE(settings.Has("clearSavedData"));
    EXPECT_FALSE(settings.Has("ads"));
    EXPECT_EQ(settings.SourceOf("startLevel"), scene.string());
}

TEST_F(SettingsTest, MissingKeysGiveTheDefaultInCode) {
    EXPECT_EQ(settings.GetInt("missing", 7), 7);
    EXPECT_FLOAT_EQ(settings.GetFloat("camera.smoothFollow.viewHeightRatio", 0.5f), 0.5f);
    EXPECT_TRUE(settings.GetBool("missing", true));
    EXPECT_EQ(settings.GetString("ads.rewardedUnitId", "r-0"), "r-0");
    EXPECT_EQ(settings.GetStringList("missing", {"x"}), (std::vector<std::string>{"x"}));
    EXPECT_EQ(settings.SourceOf("missing"), "");
}

TEST_F(SettingsTest, LaterLayersOverrideEarlierOnes) {
    const std::filesystem::path user = dir / "user.json";
    testing::WriteFile(user, R"({"ads": {"bannerUnitId": "mine"}, "startLevel": 3})");
    EXPECT_TRUE(settings.LoadFileIfPresent(user));
    EXPECT_FALSE(settings.LoadFileIfPresent(dir / "absent.json"));
    settings.Override("startLevel=5");
    settings.Override("ads.debugLogging=true");
    settings.Override("newKey=a=b");

    EXPECT_EQ(settings.GetString("ads.bannerUnitId", ""), "mine");
    EXPECT_EQ(settings.SourceOf("ads.bannerUnitId"), user.string());
    EXPECT_EQ(settings.GetStringList("ads.interstitialUnitIds", {}).size(), 2u);  // untouched sibling
    EXPECT_EQ(settings.GetInt("startLevel", 0), 5);
    EXPECT_EQ(settings.SourceOf("startLevel"), "--set");
    EXPECT_TRUE(settings.GetBool("ads.debugLogging", false));
    EXPECT_EQ(settings.GetString("newKey", ""), "a=b");
}

TEST_F(SettingsTest, OverrideTextIsParsedByTheTypedGetter) {
    settings.Override("i=-42");
    settings.Override("f=1e3");
    settings.Override("b0=0");
    settings.Override("list=a,,b");
    settings.Override("none=");
    EXPECT_EQ(settings.GetInt("i", 0), -42);
    EXPECT_FLOAT_EQ(settings.GetFloat("f", 0), 1000.0f);
    EXPECT_FALSE(settings.GetBool("b0", true));
    EXPECT_EQ(settings.GetStringList("list", {}), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(settings.GetStringList("none", {"x"}).empty());
    EXPECT_EQ(settings.GetString("none", "x"), "");
    EXPECT_THAT(ErrorOf<SettingsError>([&] { settings.Override("noEquals"); }),
                HasSubstr("--set noEquals: expected key=value"));
    EXPECT_THAT(ErrorOf<SettingsError>([&] { settings.Override("=5"); }), HasSubstr("expected key=value"));
}

TEST_F(SettingsTest, MalformedValuesNameTheKeyAndSource) {
    settings.Override("level=abc");
    settings.Override("ratio=1.5x");
    settings.Override("flag=yes");
    settings.Override("inf=inf");
    const std::string file = scene.string();
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { settings.GetInt("level", 0); },
         "setting 'level' from --set: expected a 32-bit integer, got \"abc\""},
        {[&] { settings.GetFloat("ratio", 0); }, "setting 'ratio' from --set: expected a finite number"},
        {[&] { settings.GetFloat("inf", 0); }, "setting 'inf' from --set: expected a finite number"},
        {[&] { settings.GetBool("flag", false); }, "setting 'flag' from --set: expected true, false, 1 or 0"},
        {[&] { settings.GetInt("ads.bannerUnitId", 0); },
         "setting 'ads.bannerUnitId' in " + file + ": expected a 32-bit integer, found a string"},
        {[&] { settings.GetInt("camera.smoothFollow.height", 0); }, "found a floating-point number"},
        {[&] { settings.GetString("empty", ""); },
         "setting 'empty' in " + file + ": expected a string, found an object"},
        {[&] { settings.GetBool("startLevel", false); }, "expected true or false, found an integer"},
        {[&] { settings.GetStringList("ads.bannerUnitId", {}); },
         "expected an array of strings, found a string"},
    };
    for (const auto& [read, message] : cases) EXPECT_THAT(ErrorOf<SettingsError>(read), HasSubstr(message));

    Settings lists;
    lists.LoadJson(R"({"ids": ["a", 2]})", "inline");
    EXPECT_EQ(ErrorOf<SettingsError>([&] { lists.GetStringList("ids", {}); }),
              "setting 'ids' in inline: expected an array of strings, element 1 is an integer");
}

TEST_F(SettingsTest, BadFilesNameTheFileAndPosition) {
    const std::filesystem::path broken = dir / "broken.json";
    testing::WriteFile(broken, "{\n  \"a\": 1,\n  \"b\": ,\n}");
    EXPECT_THAT(
        ErrorOf<SettingsError>([&] { settings.LoadFile(broken); }),
        HasSubstr("settings file " + broken.string() + ": invalid JSON: parse error at line 3, column 8"));
    testing::WriteFile(broken, "[1, 2]");
    EXPECT_THAT(ErrorOf<SettingsError>([&] { settings.LoadFile(broken); }),
                HasSubstr(broken.string() + ": expected an object at the top, found an array"));
    EXPECT_THAT(ErrorOf<SettingsError>([&] { settings.LoadFile(dir / "absent.json"); }),
                HasSubstr("absent.json: cannot be read (No such file or directory)"));
    // A failed load leaves what was loaded before.
    EXPECT_EQ(settings.GetInt("startLevel", 0), 1);
    EXPECT_FALSE(settings.Has("a"));
}

}  // namespace
}  // namespace engine
