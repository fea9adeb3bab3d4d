#include "engine/graphics/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace engine {
namespace {

struct CameraFixture : ::testing::Test {
    Scene scene;
    Camera& Make(const std::string& name, glm::vec3 position = glm::vec3(0.0f)) {
        GameObject& o = scene.CreateObject(name);
        o.transform().SetPosition(position);
        return o.AddComponent<Camera>();
    }
};

// The engine's axes on screen: +Z is into the screen, +X to the right and +Y up (pixels grow down).
TEST_F(CameraFixture, WorldPointsLandWhereTheAxesSay) {
    Camera& cam = Make("Camera");
    const glm::vec2 size(1280.0f, 720.0f);
    struct Case {
        glm::vec3 world;
        int dx, dy;  // sign of the offset from the centre in pixels
    };
    const Case cases[] = {{{0, 0, 10}, 0, 0},
                          {{2, 0, 10}, 1, 0},
                          {{-2, 0, 10}, -1, 0},
                          {{0, 2, 10}, 0, -1},
                          {{0, -2, 10}, 0, 1}};
    for (const Case& c : cases) {
        const glm::vec3 p = cam.WorldToScreenPoint(c.world, size);
        EXPECT_NEAR(p.z, 10.0f, 1e-3f);
        const auto sign = [](float v) { return v > 0.5f ? 1 : (v < -0.5f ? -1 : 0); };
        EXPECT_EQ(sign(p.x - 640.0f), c.dx) << c.world.x << "," << c.world.y;
        EXPECT_EQ(sign(p.y - 360.0f), c.dy) << c.world.x << "," << c.world.y;
    }
    EXPECT_LT(cam.WorldToScreenPoint({0, 0, -5}, size).z, 0.0f);  // behind the camera

    // Turned 90 degrees about +Y the camera looks along +X.
    cam.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    const glm::vec3 ahead = cam.WorldToScreenPoint({10, 0, 0}, size);
    EXPECT_NEAR(ahead.x, 640.0f, 0.5f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-3f);
}

TEST_F(CameraFixture, RaysThroughPixelsHitTheProjectedPoints) {
    Camera& cam = Make("Camera", {1.0f, 2.0f, -3.0f});
    cam.transform().SetEulerAngles({20.0f, -35.0f, 0.0f});
    cam.rect = {0.25f, 0.0f, 0.5f, 1.0f};  // the middle half of the target
    const glm::vec2 size(800.0f, 600.0f);
    for (const glm::vec3 world : {glm::vec3(0, 0, 5), glm::vec3(-4, 1, 8), glm::vec3(2, -1, 3)}) {
        const glm::vec3 px = cam.WorldToScreenPoint(world, size);
        const Ray ray = cam.ScreenPointToRay(glm::vec2(px), size);
        const glm::vec3 toPoint = glm::normalize(world - ray.origin);
        EXPECT_GT(glm::dot(toPoint, ray.direction), 0.99999f);
    }
    EXPECT_EQ(cam.PixelRect(size), glm::vec4(200.0f, 0.0f, 400.0f, 600.0f));
}

TEST_F(CameraFixture, MainPrefersTheTaggedEnabledCamera) {
    Camera& first = Make("First");
    Camera& garage = Make("Garage");
    garage.targetTexture = "garage";
    Camera& tagged = Make("Tagged");
    tagged.gameObject().SetTag("MainCamera");
    scene.Start();
    EXPECT_EQ(Camera::Main(scene), &tagged);
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), &first);  // the first one drawing to the window
    first.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(scene), nullptr);  // a camera into a texture is never the main one
}

TEST(CameraLayers, CullingMaskSelectsLayers) {
    Camera cam;
    cam.cullingMask = (1u << 0) | (1u << 8);
    EXPECT_TRUE(cam.DrawsLayer(0));
    EXPECT_TRUE(cam.DrawsLayer(8));
    EXPECT_FALSE(cam.DrawsLayer(5));
}

}  // namespace
}  // namespace engine
