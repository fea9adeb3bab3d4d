// Files the game writes whole: a write the disk refuses is an error naming the file.
#include "engine/io/FileOutput.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/io/TempDir.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// The longer text goes first, so a tail left behind by the second write would show. In the refused
// list, /dev/full opens normally but fails writes with "no space left", which reaches the write
// error, while the folder "missing" is never made, so that path fails before a byte is written.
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

}  // namespace
}  // namespace engine
