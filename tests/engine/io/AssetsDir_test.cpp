/*
 * Checks where the program looks for its assets: the folder named by an environment variable, then
 * the installed one, then the source tree. FindAssetsDir returns the first that applies or throws
 * AssetsError.
 */
#include "engine/io/AssetsDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/io/TempDir.h"

namespace engine {
namespace {

class AssetsDirTest : public ::testing::Test {
  protected:
    // Declared first because the paths below are built from it. They are only names until a test
    // creates the folders.
    testing::TempDir dir;
    std::filesystem::path installed = dir / "share/checkpoint-drive/assets";
    std::filesystem::path source = dir / "source/assets";
    // The installed folder is found relative to the executable's folder, bin, as its sibling
    // share.
    AssetsSearch search{MapEnv({}), dir / "bin", source};
};

TEST_F(AssetsDirTest, LooksAtEnvThenInstallThenSource) {
    std::filesystem::create_directories(installed);
    std::filesystem::create_directories(source);
    const std::filesystem::path custom = dir / "custom";
    std::filesystem::create_directory(custom);

    EXPECT_EQ(FindAssetsDir(search), installed);
    search.env = MapEnv({{"CD_ASSETS_DIR", custom.string()}});
    EXPECT_EQ(FindAssetsDir(search), custom);
    // An empty variable counts as unset, so the search moves on.
    search.env = MapEnv({{"CD_ASSETS_DIR", ""}});
    std::filesystem::remove(installed);
    EXPECT_EQ(FindAssetsDir(search), source);
}

TEST_F(AssetsDirTest, ReportsWhereItLooked) {
    search.env = MapEnv({{"CD_ASSETS_DIR", (dir / "nowhere").string()}});
    EXPECT_THROW(FindAssetsDir(search), AssetsError);  // a wrong explicit choice never falls back
    search.env = MapEnv({});
    // Caught by hand because the message must name both folders tried.
    try {
        FindAssetsDir(search);
        ADD_FAILURE() << "found assets in an empty folder";
    } catch (const AssetsError& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr(installed.string()));
        EXPECT_THAT(error.what(), ::testing::HasSubstr(source.string()));
    }
    EXPECT_EQ(AssetsSearch::SourceAssetsDir().filename(), "assets");
    EXPECT_TRUE(std::filesystem::is_directory(AssetsSearch::ExecutableDir()));
}

}  // namespace
}  // namespace engine
