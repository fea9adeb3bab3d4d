#include "engine/io/AssetPath.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "tests/engine/io/TempDir.h"

namespace engine {
namespace {

// The resolved folder is kept between calls; a link from one folder into another must still be judged
// against the folder it is asked about, whichever folder was asked about last.
TEST(CheckInsideAssetsTest, EachFolderIsJudgedByItsOwnRoot) {
    testing::TempDir dir;
    const std::filesystem::path first = dir / "first";
    const std::filesystem::path second = dir / "second";
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(second);
    std::ofstream(first / "x.png") << "";
    std::filesystem::create_directory_symlink(first, second / "linked");

    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(CheckInsideAssets(first, "x.png"), "") << round;
        EXPECT_THAT(CheckInsideAssets(second, "linked/x.png"), ::testing::HasSubstr("leads outside")) << round;
        EXPECT_EQ(CheckInsideAssets(second / "linked", "x.png"), "") << round;
    }
}

}  // namespace
}  // namespace engine
