#include "engine/render/PngFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("cd_render_" + std::to_string(::getpid()) + "_" + name);
}

TEST(PngFileTest, WrittenImagesReadBackExactly) {
    RgbaImage img = RgbaImage::Filled(5, 3, 10, 20, 30, 255);
    img.at(4, 2)[0] = 250;  // the last pixel differs, to catch row order and stride mistakes
    img.at(0, 1)[3] = 128;
    const auto file = TempFile("roundtrip.png");
    ASSERT_TRUE(WritePng(file, img));
    const auto back = ReadPng(file);
    ASSERT_TRUE(std::holds_alternative<RgbaImage>(back)) << std::get<std::string>(back);
    EXPECT_EQ(std::get<RgbaImage>(back).pixels, img.pixels);
    std::filesystem::remove(file);
}

TEST(PngFileTest, UnreadableFilesNameTheFile) {
    const auto garbage = TempFile("garbage.png");
    std::ofstream(garbage) << "this is not a png";
    for (const auto& file : {std::filesystem::path("/nonexistent/star.png"), garbage}) {
        const auto result = ReadPng(file);
        ASSERT_TRUE(std::holds_alternative<std::string>(result));
        EXPECT_NE(std::get<std::string>(result).find(file.string()), std::string::npos);
    }
    std::filesystem::remove(garbage);
    // A missing folder and a full disk both fail: a short file is never reported as a screenshot.
    for (const char* file : {"/proc/no/such/dir/shot.png", "/dev/full"}) {
        EXPECT_FALSE(WritePng(file, RgbaImage::Filled(64, 64, 0, 0, 0))) << file;
    }
}

TEST(PngFileTest, TheGamesSpritesAreRgbaSquares) {
    for (const char* name : {"star", "lock", "coin", "arrow", "pedal", "steering_wheel", "circle"}) {
        const auto result =
            ReadPng(std::filesystem::path(CD_SOURCE_ASSETS) / "sprites" / (std::string(name) + ".png"));
        ASSERT_TRUE(std::holds_alternative<RgbaImage>(result)) << name;
        const RgbaImage& img = std::get<RgbaImage>(result);
        EXPECT_EQ(img.width, img.height) << name;
        // Transparent corners and an opaque middle: drawn shapes, not blank files.
        EXPECT_EQ(img.at(0, 0)[3], 0) << name;
        EXPECT_GT(img.at(img.width / 2, img.height / 2)[3], 200) << name;
    }
}

}  // namespace
}  // namespace engine
