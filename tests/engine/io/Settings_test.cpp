/*
 * Exercises Settings, which layers JSON files and key=value overrides into one set of dotted keys
 * read by typed getters. Each test starts from a scene file loaded by the fixture and adds further
 * layers; a later layer wins key by key, and SourceOf tells which one supplied a value. Errors are
 * SettingsError and name the setting or file at fault. A load that fails leaves the earlier values
 * in place. A catalogue, when loaded, fixes which keys count as known.
 */
#include "engine/io/Settings.h"

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/io/BoundedFile.h"
#include "tests/engine/io/ErrorOf.h"
#include "tests/engine/io/TempDir.h"

namespace engine {
namespace {

using testing::ErrorOf;
using ::testing::HasSubstr;

// The // line is part of the test: settings files may hold comments. The empty object has no
// leaves to flatten, so it stays as a key itself, and later serves as a value of the wrong type.
constexpr const char* kScene = R"({
  // tunables of the scene
  "ads": {"bannerUnitId": "banner-1", "interstitialUnitIds": ["i-1", "i-2"], "debugLogging": false},
  "camera": {"smoothFollow": {"distance": 10, "height": 5.5}},
  "clearSavedData": false,
  "startLevel": 1,
  "empty": {}
})";

// GoogleTest builds a new fixture for each test, so overrides do not carry over. dir has to stay
// declared before scene, whose initialiser uses it.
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

// Keys come back sorted and name leaves: "ads" itself is no key, its members are. Where a getter
// is called, its default differs from the stored value, so falling back to the default would show.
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

// camera.smoothFollow exists but has no viewHeightRatio, so a key that is absent beside present
// siblings falls back just as an unknown name does.
TEST_F(SettingsTest, MissingKeysGiveTheDefaultInCode) {
    EXPECT_EQ(settings.GetInt("missing", 7), 7);
    EXPECT_FLOAT_EQ(settings.GetFloat("camera.smoothFollow.viewHeightRatio", 0.5f), 0.5f);
    EXPECT_TRUE(settings.GetBool("missing", true));
    EXPECT_EQ(settings.GetString("ads.rewardedUnitId", "r-0"), "r-0");
    EXPECT_EQ(settings.GetStringList("missing", {"x"}), (std::vector<std::string>{"x"}));
    EXPECT_EQ(settings.SourceOf("missing"), "");
}

// startLevel passes through three layers, 1 in the scene file, 3 in the user file and 5 from the
// override, and the last one wins. Merging works by dotted key, not by top-level object, so the
// user's "ads" object replaces one member.
TEST_F(SettingsTest, LaterLayersOverrideEarlierOnes) {
    const std::filesystem::path user = dir / "user.json";
    testing::WriteFile(user, R"({"ads": {"bannerUnitId": "mine"}, "startLevel": 3})");
    EXPECT_TRUE(settings.LoadFileIfPresent(user));
    EXPECT_FALSE(settings.LoadFileIfPresent(dir / "absent.json"));
    settings.Override("startLevel=5");
    settings.Override("ads.debugLogging=true");
    // The text splits at the first equals sign; later ones belong to the value.
    settings.Override("newKey=a=b");

    EXPECT_EQ(settings.GetString("ads.bannerUnitId", ""), "mine");
    EXPECT_EQ(settings.SourceOf("ads.bannerUnitId"), user.string());
    EXPECT_EQ(settings.GetStringList("ads.interstitialUnitIds", {}).size(), 2u);  // untouched sibling
    EXPECT_EQ(settings.GetInt("startLevel", 0), 5);
    EXPECT_EQ(settings.SourceOf("startLevel"), "--set");
    EXPECT_TRUE(settings.GetBool("ads.debugLogging", false));
    EXPECT_EQ(settings.GetString("newKey", ""), "a=b");
}

// An override carries no type, so the same kind of text becomes an integer, float, flag or list
// according to the getter. A list splits at commas and keeps empty items, but an empty value is an
// empty list and not a list of one empty string. An empty value still counts as set and beats the
// default.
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

// The wording follows the origin: "from --set" quotes the text that did not parse, "in" a file
// names the JSON type found. The whole text must be a number, so 1.5x is refused and not read as
// 1.5.
TEST_F(SettingsTest, MalformedValuesNameTheKeyAndSource) {
    settings.Override("level=abc");
    settings.Override("ratio=1.5x");
    settings.Override("flag=yes");
    settings.Override("inf=inf");
    const std::string file = scene.string();
    // The reads are stored and run in the loop below. They capture settings by reference, so the
    // huge.* rows find the values that LoadJson adds after this table is built.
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
        {[&] { settings.GetDouble("flag", 0); }, "setting 'flag' from --set: expected a finite number"},
        // Numbers a getter's type cannot hold show the number.
        {[&] { settings.GetInt("huge.float", 0); },
         "setting 'huge.float' in inline: expected a 32-bit integer, found a floating-point number 1e+20"},
        {[&] { settings.GetInt("huge.int", 0); }, "expected a 32-bit integer, found an integer 5000000000"},
        {[&] { settings.GetFloat("huge.float39", 0); },
         "expected a finite number, found a floating-point number 1e+39"},
    };
    // 1e20 is a valid double but no integer, 5000000000 exceeds the 32-bit maximum of 2147483647,
    // and 1e39 exceeds the largest float, about 3.4e38.
    settings.LoadJson(R"({"huge": {"float": 1e20, "int": 5000000000, "float39": 1e39}})", "inline");
    for (const auto& [read, message] : cases) EXPECT_THAT(ErrorOf<SettingsError>(read), HasSubstr(message));

    // One element of the wrong type fails the whole list, and the index in the message counts from
    // 0.
    Settings lists;
    lists.LoadJson(R"({"ids": ["a", 2]})", "inline");
    EXPECT_EQ(ErrorOf<SettingsError>([&] { lists.GetStringList("ids", {}); }),
              "setting 'ids' in inline: expected an array of strings, element 1 is an integer");
}

// Builds an object nested to the given depth around the number 1; Nested(2) is {"a":{"a":1}}.
std::string Nested(std::size_t depth) {
    std::string json;
    for (std::size_t i = 0; i < depth; ++i) json += R"({"a":)";
    json += "1";
    json.append(depth, '}');
    return json;
}

// Syntax errors are located by line and column, out-of-range numbers by setting key as well. Each
// case goes through the same file and the same Settings object, so the checks after the loop can
// show that none of the failed loads left anything behind.
TEST_F(SettingsTest, BadFilesNameTheFileAndPosition) {
    const std::filesystem::path broken = dir / "broken.json";
    const std::string file = broken.string();
    struct Case {
        std::string json;
        std::string message;
    };
    const Case cases[] = {
        {"{\n  \"a\": 1,\n  \"b\": ,\n}",
         "settings file " + file + ": invalid JSON: parse error at line 3, column 8"},
        {"[1, 2]", "settings file " + file + ": expected an object at the top, found an array"},
        {"{\"name\": \"\xff\"}", "settings file " + file + ": invalid JSON: parse error at line 1"},
        // Every walk over a tree recurses: 100,000 levels would overflow the stack.
        {Nested(kMaxJsonDepth + 1),
         "settings file " + file + ": invalid JSON: nested deeper than 128 levels"},
        {Nested(100000), "settings file " + file + ": invalid JSON: nested deeper than 128 levels"},
        {"[" + Nested(kMaxJsonDepth) + "]", "nested deeper than 128 levels"},
        // Beyond a double: the parser's own message names neither key nor file.
        {"{\"time\": {\n  \"fixedDeltaTime\": 1e999}}",
         "setting 'time.fixedDeltaTime' in " + file +
             ": invalid JSON: number 1e999 is out of range (line 2, column 21)"},
        {R"({"ids": ["a", -1e999]})",
         "setting 'ids[1]' in " + file + ": invalid JSON: number -1e999 is out of range"},
    };
    for (const Case& c : cases) {
        testing::WriteFile(broken, c.json);
        EXPECT_THAT(ErrorOf<SettingsError>([&] { settings.LoadFile(broken); }), HasSubstr(c.message))
            << c.json.substr(0, 80);
    }
    EXPECT_THAT(ErrorOf<SettingsError>([&] { settings.LoadFile(dir / "absent.json"); }),
                HasSubstr("absent.json: cannot be read (No such file or directory)"));
    // A failed load leaves what was loaded before.
    EXPECT_EQ(settings.GetInt("startLevel", 0), 1);
    // The first broken file held a valid "a" before its syntax error; it must not have been merged
    // on the way.
    EXPECT_FALSE(settings.Has("a"));
    EXPECT_FALSE(settings.Has("time.fixedDeltaTime"));

    testing::WriteFile(broken, Nested(kMaxJsonDepth));
    settings.LoadFile(broken);
    std::string deepest = "a";
    // Starts at 1 because the string already holds the first "a"; the finished key has
    // kMaxJsonDepth parts.
    for (std::size_t i = 1; i < kMaxJsonDepth; ++i) deepest += ".a";
    EXPECT_EQ(settings.GetInt(deepest, 0), 1) << "128 levels are fine";
}

// A FIFO would block the start for ever and /dev/zero fill memory: only a regular file of at most
// kMaxSettingsFileBytes is read, and a FIFO where the user's file belongs is an error, not an absence.
TEST_F(SettingsTest, OnlyRegularFilesUnderTheLimitAreRead) {
    const std::filesystem::path fifo = dir / "fifo.json";
    // Asserted, since without a FIFO in place the checks below would meet an absent file instead.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path big = dir / "big.json";
    // The value alone fills the limit and the JSON around it adds 9 bytes, so the file is just
    // over.
    testing::WriteFile(big, "{\"a\": \"" + std::string(kMaxSettingsFileBytes, 'x') + "\"}");
    const struct {
        std::filesystem::path file;
        std::string message;
    } cases[] = {
        {fifo, "settings file " + fifo.string() + ": is not a regular file (a FIFO)"},
        {"/dev/zero", "settings file /dev/zero: is not a regular file (a character device)"},
        {dir.Path(), "is not a regular file (a folder)"},
        {big, "settings file " + big.string() + ": is larger than the limit of 1 MiB"},
    };
    // None of these loads may block: the FIFO has no writer, so opening it for an ordinary read
    // would wait for ever.
    for (const auto& c : cases) {
        EXPECT_THAT(ErrorOf<SettingsError>([&] { settings.LoadFile(c.file); }), HasSubstr(c.message));
    }
    EXPECT_THAT(ErrorOf<SettingsError>([&] { settings.LoadFileIfPresent(fifo); }), HasSubstr("a FIFO"));
    EXPECT_EQ(settings.GetInt("startLevel", 0), 1) << "what was loaded before stays";
}

// The catalogue treats the two kinds of layer differently. A file with unknown keys still loads
// and they are listed by UnknownKeys, while an unknown override is refused at once and leaves
// nothing behind.
TEST_F(SettingsTest, TheCatalogueListsTheKnownKeys) {
    Settings layered;
    layered.LoadCatalogue(scene);
    const std::filesystem::path user = dir / "user.json";
    // One key is misspelt and the other differs in a single capital letter, so key matching is
    // case-sensitive. The correct startLevel beside them must still take effect.
    testing::WriteFile(user, R"({"startLevel": 2, "startLevle": 3, "ads": {"bannerUnitID": "x"}})");
    layered.LoadFile(user);
    layered.Override("ads.debugLogging=true");
    EXPECT_THAT(ErrorOf<SettingsError>([&] { layered.Override("ads.debugLoging=true"); }),
                HasSubstr("--set ads.debugLoging=true: unknown setting 'ads.debugLoging' (" + scene.string() +
                          " lists every setting)"));
    EXPECT_FALSE(layered.Has("ads.debugLoging"));

    // The list is in key order, and each entry carries the source it came from, so a warning can
    // point at the file to correct.
    const auto unknown = layered.UnknownKeys();
    ASSERT_EQ(unknown.size(), 2u);
    EXPECT_EQ(unknown[0].key, "ads.bannerUnitID");
    EXPECT_EQ(unknown[1].key, "startLevle");
    EXPECT_EQ(unknown[1].source, user.string());
    EXPECT_EQ(layered.GetInt("startLevel", 0), 2);

    // Reads of keys no layer holds are kept: the code reads a setting the catalogue forgot.
    layered.GetFloat("camera.fieldOfView", 60.0f);
    layered.GetBool("ads.debugLogging", false);
    layered.GetString("ads.rewardedUnitId", "");
    // The result is sorted, not in the order of the reads. ads.debugLogging is missing from it
    // because an override holds that key.
    EXPECT_EQ(layered.AbsentReads(), (std::vector<std::string>{"ads.rewardedUnitId", "camera.fieldOfView"}));

    // Without a catalogue any key goes, and none is unknown.
    settings.Override("anything=1");
    // The fixture's settings came in through LoadFile, which loads values without making the file
    // a catalogue.
    EXPECT_TRUE(settings.UnknownKeys().empty());
}

}  // namespace
}  // namespace engine
