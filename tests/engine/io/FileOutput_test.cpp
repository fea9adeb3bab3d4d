// Files the game writes: a write the disk refuses is an error naming the file, and appended files
// rotate at their size limit, keeping the current file and the one before.
#include "engine/io/FileOutput.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/io/TempDir.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

TEST(FileOutputTest, WholeFilesAreWrittenOrTheFailureNamed) {
    testing::TempDir dir;
    const auto file = dir / "shot.png";
    EXPECT_EQ(WriteWholeFile(file, "old bytes, longer than the new"), std::nullopt);
    EXPECT_EQ(WriteWholeFile(file, "new"), std::nullopt);
    EXPECT_EQ(testing::ReadFile(file), "new");

    const std::pair<std::filesystem::path, std::string> refused[] = {
        {"/dev/full", "cannot write /dev/full: No space left on device"},
        {dir / "missing" / "shot.png", "cannot create " + (dir / "missing" / "shot.png").string()},
    };
    for (const auto& [target, message] : refused) {
        const auto error = WriteWholeFile(target, std::string(70000, 'x'));
        ASSERT_TRUE(error.has_value()) << target;
        EXPECT_THAT(*error, HasSubstr(message));
    }
}

TEST(FileOutputTest, AppendedFilesRotateAtTheirLimit) {
    testing::TempDir dir;
    const auto file = dir / "game.log";
    const std::filesystem::path previous = file.string() + ".1";
    testing::WriteFile(file, "from the last run\n");  // 18 bytes
    RotatingFile out(file, 40);
    ASSERT_EQ(out.openError(), std::nullopt);
    EXPECT_EQ(out.Append("line 1 ------------\n"), std::nullopt);  // 38 bytes: fits
    EXPECT_EQ(out.Append("line 2 ------------\n"), std::nullopt);  // 58 would not: rotates first
    EXPECT_EQ(out.Append("line 3 ------------\n"), std::nullopt);  // 40: fits
    EXPECT_EQ(testing::ReadFile(previous), "from the last run\nline 1 ------------\n");
    EXPECT_EQ(testing::ReadFile(file), "line 2 ------------\nline 3 ------------\n");
    EXPECT_EQ(out.Append("line 4 ------------\n"), std::nullopt);  // the oldest file goes
    EXPECT_EQ(testing::ReadFile(previous), "line 2 ------------\nline 3 ------------\n");
    EXPECT_EQ(out.Append(std::string(100, 'x')), std::nullopt);  // longer than the limit: whole, alone
    EXPECT_EQ(testing::ReadFile(previous), "line 4 ------------\n");
    EXPECT_EQ(testing::ReadFile(file), std::string(100, 'x'));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
}

TEST(FileOutputTest, AppendingToAFullDeviceFails) {
    RotatingFile out("/dev/full", 10);
    ASSERT_EQ(out.openError(), std::nullopt);
    const auto error = out.Append("a line\n");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, "cannot write /dev/full: No space left on device");
    EXPECT_FALSE(RotatingFile("/proc/no/such/dir/game.log").openError() == std::nullopt);
}

}  // namespace
}  // namespace engine
