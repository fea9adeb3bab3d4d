// Checks the demo screenshot that render_demo wrote under xvfb-run (path in $CD_DEMO_SCREENSHOT): it
// must be a real frame, with the panel's button in its colour inside its rectangle and lit, shaded 3D
// geometry behind the UI.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/PngFile.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/demo/DemoScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

namespace engine {
namespace {

TEST(ScreenshotCheck, DemoFrameShowsTheButtonAndLitGeometry) {
    const char* file = std::getenv("CD_DEMO_SCREENSHOT");
    ASSERT_NE(file, nullptr) << "set CD_DEMO_SCREENSHOT to the PNG render_demo wrote";
    auto read = ReadPng(file);
    ASSERT_TRUE(std::holds_alternative<RgbaImage>(read)) << std::get<std::string>(read);
    const RgbaImage& shot = std::get<RgbaImage>(read);

    // Where the button is on a screen of the screenshot's size, from the demo's own layout.
    Scene scene;
    demo::BuildDemoScene(scene);
    scene.GetSystem<Input>()->SetScreen(shot.width, shot.height, 96.0f);
    scene.Start();
    GameObject* button = scene.FindByPath("Canvas/Panel/Button");
    ASSERT_NE(button, nullptr);
    const Rect r = button->GetComponent<RectTransform>()->ScreenRect();
    const glm::vec4 c = button->GetComponent<Image>()->color() * 255.0f;
    int inColour = 0, samples = 0;
    for (float y = r.y + r.height * 0.1f; y < r.yMax() - r.height * 0.1f; y += 2.0f) {
        for (float x = r.x + r.width * 0.1f; x < r.xMax() - r.width * 0.1f; x += 2.0f) {
            const std::uint8_t* p = shot.at(static_cast<int>(x), static_cast<int>(y));
            ++samples;
            if (std::abs(p[0] - c.r) < 20 && std::abs(p[1] - c.g) < 20 && std::abs(p[2] - c.b) < 20)
                ++inColour;
        }
    }
    ASSERT_GT(samples, 100);
    EXPECT_GT(inColour, samples / 2) << inColour << " of " << samples << " button pixels in its colour";

    // The middle of the picture, right of the panel and above the controls, is 3D scene: many shades.
    double sum = 0.0, sumSq = 0.0;
    int n = 0;
    std::set<int> buckets;
    for (int y = shot.height * 45 / 100; y < shot.height * 75 / 100; y += 3) {
        for (int x = shot.width * 40 / 100; x < shot.width * 75 / 100; x += 3) {
            const std::uint8_t* p = shot.at(x, y);
            const double lum = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
            sum += lum;
            sumSq += lum * lum;
            ++n;
            buckets.insert((p[0] / 16) * 256 + (p[1] / 16) * 16 + p[2] / 16);
        }
    }
    const double mean = sum / n;
    const double stddev = std::sqrt(std::max(0.0, sumSq / n - mean * mean));
    EXPECT_GT(stddev, 15.0) << "shading variance of the 3D view";
    EXPECT_GT(buckets.size(), 25u) << "distinct colours in the 3D view";
}

}  // namespace
}  // namespace engine
