// One suite run against every Preferences implementation, so their semantics cannot drift apart.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "engine/io/MemoryPreferences.h"
#include "engine/io/SqlitePreferences.h"
#include "tests/engine/io/TempDir.h"

namespace engine {
namespace {

// Every Open gives a new, empty store; nothing is shared between tests.
struct MemoryStore {
    std::unique_ptr<Preferences> Open() { return std::make_unique<MemoryPreferences>(); }
};

// The database lives in a temporary directory owned by this struct, so the struct must outlive the
// Preferences it opens.
struct SqliteStore {
    testing::TempDir dir;
    std::unique_ptr<Preferences> Open() {
        return std::make_unique<SqlitePreferences>(dir / kPreferencesFileName);
    }
};

template <class Store>
class PreferencesTest : public ::testing::Test {
  protected:
    // Must stay declared before opened, whose initializer calls store.Open(). Members are
    // destroyed in reverse order, so the preferences also close before the directory they use goes
    // away.
    Store store;
    std::unique_ptr<Preferences> opened = store.Open();
};

using Stores = ::testing::Types<MemoryStore, SqliteStore>;
// Each TYPED_TEST below is built and run once per type in Stores. The fixture is a template there,
// which is why its members are reached through this->.
TYPED_TEST_SUITE(PreferencesTest, Stores);

TYPED_TEST(PreferencesTest, MissingKeysGiveTheDefault) {
    Preferences& prefs = *this->opened;
    EXPECT_EQ(prefs.GetString("SettingsData"), "");
    EXPECT_EQ(prefs.GetString("SettingsData", "fallback"), "fallback");
    EXPECT_EQ(prefs.GetInt("mature_user"), 0);
    EXPECT_EQ(prefs.GetInt("mature_user", -7), -7);
    EXPECT_FALSE(prefs.HasKey("SettingsData"));
    EXPECT_TRUE(prefs.Keys().empty());
}

TYPED_TEST(PreferencesTest, StoresAndReplacesValues) {
    Preferences& prefs = *this->opened;
    const std::string longText(400, 'x');
    // Five bytes: a, a zero byte, b and a two-byte UTF-8 letter. The explicit length keeps what
    // follows the zero, so a store that treats values as C strings fails.
    const std::string binaryish("a\0b\xc3\xa9", 5);
    struct Case {
        std::string key, value;
    };
    const Case strings[] = {{"SettingsData", "eyJpbnB1dE1ldGhvZCI6MH0="},
                            {"long", longText},
                            {"binary", binaryish},
                            {"", "empty key"},
                            {"empty", ""}};
    // All values are written before the first is read, so a key that overwrote another would show.
    for (const Case& c : strings) prefs.SetString(c.key, c.value);
    for (const Case& c : strings) {
        EXPECT_EQ(prefs.GetString(c.key, "fallback"), c.value) << c.key;
        EXPECT_TRUE(prefs.HasKey(c.key)) << c.key;
    }

    const int ints[] = {0, 1, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    // The same key is replaced each time, and the default 42 is not among the values, so a lost
    // write cannot look like a success.
    for (const int value : ints) {
        prefs.SetInt("n", value);
        EXPECT_EQ(prefs.GetInt("n", 42), value);
    }
    prefs.SetString("SettingsData", "second");
    EXPECT_EQ(prefs.GetString("SettingsData"), "second");
}

TYPED_TEST(PreferencesTest, IntegersAndStringsAreSeparateKinds) {
    Preferences& prefs = *this->opened;
    prefs.SetString("text", "5");
    prefs.SetInt("number", 5);
    // The string "5" is not converted: a getter of the other kind gives its default, although
    // HasKey sees the key.
    EXPECT_EQ(prefs.GetInt("text", -1), -1);
    EXPECT_EQ(prefs.GetString("number", "none"), "none");
    EXPECT_TRUE(prefs.HasKey("text"));
    EXPECT_TRUE(prefs.HasKey("number"));

    // Writing the other kind replaces the value and its kind.
    prefs.SetInt("text", 9);
    EXPECT_EQ(prefs.GetInt("text"), 9);
    EXPECT_EQ(prefs.GetString("text", "gone"), "gone");
}

TYPED_TEST(PreferencesTest, DeletesAndListsKeys) {
    Preferences& prefs = *this->opened;
    prefs.SetString("ProgressData", "p");
    prefs.SetString("SettingsData", "s");
    prefs.SetInt("DUZTotalGamesLogged", 3);
    prefs.SetString("firebase_user_id", "id");
    // Keys come back in byte order, not in the order written: upper case sorts before lower case,
    // so firebase_user_id is last.
    EXPECT_EQ(prefs.Keys(), (std::vector<std::string>{"DUZTotalGamesLogged", "ProgressData", "SettingsData",
                                                      "firebase_user_id"}));

    prefs.DeleteKey("SettingsData");
    // Deleting a key that was never set does nothing, which leaves three of the four.
    prefs.DeleteKey("never-set");
    EXPECT_FALSE(prefs.HasKey("SettingsData"));
    EXPECT_EQ(prefs.GetString("SettingsData", "default"), "default");
    EXPECT_EQ(prefs.Keys().size(), 3u);

    // Saving first means that DeleteAll has to clear values that were already saved.
    prefs.Save();
    prefs.DeleteAll();
    EXPECT_TRUE(prefs.Keys().empty());
    EXPECT_EQ(prefs.GetInt("DUZTotalGamesLogged", -1), -1);
    // The store stays usable after being emptied.
    prefs.SetInt("after", 1);
    EXPECT_EQ(prefs.GetInt("after"), 1);
}

}  // namespace
}  // namespace engine
