/*
 * Checks where Paths puts the data, config, state and cache folders, and how it creates them. The
 * locations come either from a map of environment variables or from one folder that overrides
 * them. Building a Paths only works out names; the Ensure calls are what create folders, so the
 * last test works in a temporary directory and reads the resulting modes with stat.
 */
#include "engine/io/Paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/engine/io/TempDir.h"

namespace engine {
namespace {

using Env = std::map<std::string, std::string, std::less<>>;

TEST(PathsTest, FollowsTheXdgRules) {
    // The four expected paths leave out the app folder name, which the loop appends.
    struct Case {
        const char* name;
        Env env;
        const char* data;
        const char* config;
        const char* state;
        const char* cache;
    };
    const Case cases[] = {
        {"all set",
         {{"HOME", "/home/p"},
          {"XDG_DATA_HOME", "/d"},
          {"XDG_CONFIG_HOME", "/c"},
          {"XDG_STATE_HOME", "/s"},
          {"XDG_CACHE_HOME", "/k"}},
         "/d",
         "/c",
         "/s",
         "/k"},
        {"home only",
         {{"HOME", "/home/p"}},
         "/home/p/.local/share",
         "/home/p/.config",
         "/home/p/.local/state",
         "/home/p/.cache"},
        {"empty and relative are ignored",
         {{"HOME", "/home/p"},
          {"XDG_DATA_HOME", ""},
          {"XDG_CONFIG_HOME", "rel/config"},
          {"XDG_STATE_HOME", "/s"},
          {"XDG_CACHE_HOME", "./cache"}},
         "/home/p/.local/share",
         "/home/p/.config",
         "/s",
         "/home/p/.cache"},
        {"no home needed when all are set",
         {{"XDG_DATA_HOME", "/d"},
          {"XDG_CONFIG_HOME", "/c"},
          {"XDG_STATE_HOME", "/s"},
          {"XDG_CACHE_HOME", "/k"}},
         "/d",
         "/c",
         "/s",
         "/k"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Paths paths = Paths::FromEnvironment(MapEnv(c.env));
        // Must be a path object: the expected values are plain char pointers, and / joins them
        // only if the other side is a path.
        const std::filesystem::path app = kAppFolderName;
        EXPECT_EQ(paths.Data(), c.data / app);
        EXPECT_EQ(paths.Config(), c.config / app);
        EXPECT_EQ(paths.State(), c.state / app);
        EXPECT_EQ(paths.Cache(), c.cache / app);
    }
}

TEST(PathsTest, MissingHomeIsAnError) {
    // The third environment sets XDG_DATA_HOME and still fails: the other three folders need a
    // home, and a relative $HOME does not count as one.
    for (const Env& env : {Env{}, Env{{"HOME", ""}}, Env{{"HOME", "relative"}, {"XDG_DATA_HOME", "/d"}}}) {
        EXPECT_THROW(Paths::FromEnvironment(MapEnv(env)), PathsError);
    }
    // This block would pass if nothing were thrown; the loop above already covers that for the
    // same empty environment.
    try {
        Paths::FromEnvironment(MapEnv({}));
    } catch (const PathsError& error) {
        EXPECT_THAT(error.what(),
                    ::testing::HasSubstr("$XDG_DATA_HOME is not an absolute path and $HOME is unset"));
        EXPECT_THAT(error.what(), ::testing::HasSubstr("--data-dir"));
    }
}

// An override needs no $HOME and adds no app folder name. A relative folder is resolved against
// the current directory.
TEST(PathsTest, DataDirOverridePutsEverythingUnderIt) {
    const Paths paths = Paths::Resolve(std::filesystem::path("/tmp/profile/"), MapEnv({}));
    EXPECT_EQ(paths.Data(), "/tmp/profile/data");
    EXPECT_EQ(paths.Config(), "/tmp/profile/config");
    EXPECT_EQ(paths.State(), "/tmp/profile/state");
    EXPECT_EQ(paths.Cache(), "/tmp/profile/cache");

    const Paths relative = Paths::UnderDataDir("profile");
    EXPECT_EQ(relative.Data(), std::filesystem::current_path() / "profile" / "data");
    // Without an override, Resolve falls back to the environment rules.
    EXPECT_EQ(Paths::Resolve(std::nullopt, MapEnv({{"HOME", "/h"}})).Data(),
              "/h/.local/share/checkpoint-drive");
}

TEST(PathsTest, CreatesPrivateDirectoriesOnDemand) {
    testing::TempDir dir;
    const std::filesystem::path existing = dir / "existing";
    // The mode a new directory gets depends on the umask, so chmod sets a known 0755 to compare
    // with at the end.
    std::filesystem::create_directory(existing);
    ::chmod(existing.c_str(), 0755);

    const Paths paths = Paths::UnderDataDir(existing / "profile");
    EXPECT_FALSE(std::filesystem::exists(paths.Data()));
    EXPECT_EQ(paths.EnsureData(), paths.Data());
    EXPECT_EQ(paths.EnsureData(), paths.Data());  // again: already there
    // Both missing levels, the profile folder and data below it, must be private, not just the
    // last one.
    for (const std::filesystem::path& created : {existing / "profile", paths.Data()}) {
        struct stat info {};
        ASSERT_EQ(::stat(created.c_str(), &info), 0) << created;
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        // The mask drops the file type bits that st_mode also holds.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << created;
    }
    struct stat info {};
    ASSERT_EQ(::stat(existing.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u) << "an existing folder keeps its mode";
    // Only the folder that was asked for is created.
    EXPECT_FALSE(std::filesystem::exists(paths.Cache()));

    testing::WriteFile(dir / "file", "x");
    try {
        Paths::UnderDataDir(dir / "file").EnsureConfig();
        // Without this line a call that returns normally would pass unnoticed.
        ADD_FAILURE() << "created a folder inside a file";
    } catch (const PathsError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("cannot create directory " + (dir / "file").string() +
                                                       ": a file of that name is in the way"));
    }
}

}  // namespace
}  // namespace engine
