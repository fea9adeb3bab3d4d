/*
 * Checks how a scene becomes something to draw. RenderList::Collect gathers items, cameras and the
 * light from the scene, then Order picks and sorts those items for one camera into an opaque and a
 * translucent list. Collect therefore has to run before Order, and again after the scene changes.
 * The remaining tests cover what feeds the drawing: rejected meshes, versioned textures and image
 * halving.
 */
#include "engine/graphics/RenderList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/TextureStore.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

// A scene with one camera at the origin looking along +Z. The opaque and translucent vectors hold
// indices into list.items(), so they only make sense together with the Collect they were made
// from.
struct RenderListFixture : ::testing::Test {
    Scene scene;
    RenderList list;
    Camera* camera = nullptr;
    std::vector<std::uint32_t> opaque, translucent;

    void SetUp() override {
        GameObject& cam = scene.CreateObject("Camera");
        camera = &cam.AddComponent<Camera>();
    }
    // Adds an opaque white renderer of size 1. The position is local: a world position without a
    // parent, an offset from the parent otherwise.
    MeshRenderer& Add(const std::string& name, MeshShape shape, glm::vec3 position,
                      GameObject* parent = nullptr) {
        GameObject& o = scene.CreateObject(name, parent);
        o.transform().SetLocalPosition(position);
        return o.AddComponent<MeshRenderer>(shape, glm::vec3(1.0f), glm::vec4(1.0f));
    }
    // Order works on what Collect stored, so these steps can't be swapped. The aspect ratio
    // matters because it sets how wide the view is when items are culled.
    void Collect() {
        scene.Start();
        list.Collect(scene);
        list.Order(*camera, 16.0f / 9.0f, opaque, translucent);
    }
};

// Each object sits in plain view at (0, 0, 10), so only its state can keep it out. The check is on
// items(), which shows that Collect does this filtering before any camera is involved.
TEST_F(RenderListFixture, SkipsInactiveObjectsDisabledRenderersAndEmptyMeshes) {
    Add("Shown", MeshShape::Box, {0, 0, 10});
    GameObject& hiddenParent = scene.CreateObject("Hidden");
    Add("Child", MeshShape::Box, {0, 0, 10}, &hiddenParent);
    // The child itself stays active; it is left out because its parent is not.
    hiddenParent.SetActive(false);
    Add("Disabled", MeshShape::Box, {0, 0, 10}).SetEnabled(false);
    Add("No mesh yet", MeshShape::TriangleMesh, {0, 0, 10});
    Collect();
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_EQ(list.items()[0].meshRenderer->gameObject().name(), "Shown");
}

TEST_F(RenderListFixture, WorldMatrixCarriesParentsAndSize) {
    GameObject& parent = scene.CreateObject("Parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    MeshRenderer& r = Add("Child", MeshShape::Box, {0, 0, 2}, &parent);
    // Set before Collect, which bakes the size into the model matrix: the columns get lengths 2, 3
    // and 4 on top of the parent's rotation.
    r.size = {2, 3, 4};
    Collect();
    const glm::mat4& m = list.items()[0].model;
    // The child sits 2 m along the parent's forward, which points along +X after the turn.
    EXPECT_NEAR(m[3].x, 12.0f, 1e-4f);
    EXPECT_NEAR(m[3].z, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(glm::vec3(m[2])), 4.0f, 1e-4f);  // size.z along the local z column
}

// Seven items are in view and three are not: one behind the camera, one so far right that seeing
// it would take a half angle of about 84 degrees, and one beyond the default far plane.
TEST_F(RenderListFixture, OpaqueGroupedByShapeTranslucentBackToFrontOutsideCulled) {
    Add("Sphere near", MeshShape::Sphere, {0, 0, 5});
    Add("Box", MeshShape::Box, {1, 0, 6});
    Add("Sphere far", MeshShape::Sphere, {0, 0, 50});
    Add("Box 2", MeshShape::Box, {-1, 0, 7});
    Add("Glass near", MeshShape::Box, {0, 0, 8}).translucent = true;
    Add("Glass far", MeshShape::Box, {0, 0, 30}).translucent = true;
    Add("Behind", MeshShape::Box, {0, 0, -10});
    Add("Far right", MeshShape::Box, {100, 0, 10});
    Add("Past far plane", MeshShape::Box, {0, 0, 2000});
    GameObject& sprite = scene.CreateObject("Sprite");
    sprite.transform().SetPosition({0, 0, 20});
    sprite.AddComponent<SpriteRenderer>("star", glm::vec2(1.0f), glm::vec4(1.0f));
    Collect();
    // Asks for the sprite first, since only the other items are read through meshRenderer.
    const auto name = [&](std::uint32_t i) {
        const RenderItem& item = list.items()[i];
        return item.sprite ? std::string("Sprite") : item.meshRenderer->gameObject().name();
    };
    std::vector<std::string> o, t;
    for (auto i : opaque) o.push_back(name(i));
    for (auto i : translucent) t.push_back(name(i));
    // The nearest opaque item is the sphere at depth 5, yet the boxes at 6 and 7 come first: shape
    // outranks distance, and within a shape the nearer one leads.
    EXPECT_EQ(o, (std::vector<std::string>{"Box", "Box 2", "Sphere near", "Sphere far"}));
    // Blending needs the farthest first, so the depths run 30, 20, 8. The sprite is listed here
    // although its colour has full alpha.
    EXPECT_EQ(t, (std::vector<std::string>{"Glass far", "Sprite", "Glass near"}));
}

TEST_F(RenderListFixture, CamerasByDepthLayersAndTheLight) {
    GameObject& g = scene.CreateObject("Garage Camera");
    Camera& garage = g.AddComponent<Camera>();
    // Puts this camera ahead of the fixture's in cameras(), although it was created later.
    garage.depth = -1.0f;
    // Only bit 8 is set, so this camera sees the car on layer 8 and not the object left on the
    // default layer.
    garage.cullingMask = 1u << 8;
    MeshRenderer& car = Add("Garage car", MeshShape::Box, {0, 0, 5});
    car.gameObject().SetLayer(8);
    Add("World", MeshShape::Box, {0, 0, 5});
    GameObject& sun = scene.CreateObject("Sun");
    Light& light = sun.AddComponent<Light>();
    Collect();
    ASSERT_EQ(list.cameras().size(), 2u);
    EXPECT_EQ(list.cameras()[0], &garage);
    EXPECT_EQ(list.light(), &light);
    // Reuses the vectors that Collect filled for the main camera. Order has to replace their
    // contents, or the count of 1 would not hold.
    list.Order(garage, 1.0f, opaque, translucent);
    ASSERT_EQ(opaque.size(), 1u);
    EXPECT_EQ(list.items()[opaque[0]].meshRenderer, &car);
}

TEST(MeshRendererTest, InvalidMeshIsLoggedAndDrawsNothing) {
    Scene scene;
    GameObject& o = scene.CreateObject("Broken");
    auto& r = o.AddComponent<MeshRenderer>(MeshShape::TriangleMesh, glm::vec3(1.0f), glm::vec4(1.0f));
    // Empties the memory log, so that the lines taken later come from SetMesh.
    Log::Memory().Take();
    Mesh bad;
    bad.vertices.resize(3);
    // Index 5 is out of range for three vertices, which makes the mesh invalid.
    bad.indices = {0, 1, 5};
    const auto before = r.meshVersion();
    r.SetMesh(bad);
    // The version changes even for a rejected mesh, because the renderer's geometry is now an
    // empty mesh and a copy kept under the old version would be stale.
    EXPECT_NE(r.meshVersion(), before);
    EXPECT_TRUE(r.mesh()->indices.empty());
    const auto lines = Log::Memory().Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().text.find("Broken"), std::string::npos);
}

TEST(TextureStoreTest, SetReplacesWithNewVersionAndIgnoresEmptyImages) {
    Scene scene;
    TextureStore& store = TextureStore::Of(scene);
    EXPECT_EQ(&TextureStore::Of(scene), &store);
    store.Set("promo", RgbaImage::Filled(2, 2, 255, 0, 0));
    // Copies the number rather than keeping the entry, since the next Set changes what is stored
    // under this name.
    const auto first = store.Find("promo")->version;
    store.Set("promo", RgbaImage::Filled(4, 4, 0, 255, 0));
    EXPECT_GT(store.Find("promo")->version, first);
    EXPECT_EQ(store.Find("promo")->image->width, 4);
    // An image without pixels leaves no entry behind, which is also why the store is empty once
    // "promo" is removed.
    store.Set("empty", RgbaImage{});
    EXPECT_EQ(store.Find("empty"), nullptr);
    store.Remove("promo");
    EXPECT_EQ(store.size(), 0u);
}

// Colour is weighted by alpha: (255 * 255 + 0 * 0) / (255 + 0) = 255, where a plain average would
// give a grey 127. Alpha itself is averaged plainly, 255 / 2 = 127 rounded down. A height of 1
// stays 1 instead of halving to 0.
TEST(RgbaImageTest, HalvingAveragesByAlpha) {
    RgbaImage img = RgbaImage::Filled(2, 1, 255, 255, 255, 255);
    std::uint8_t* clear = img.at(1, 0);
    clear[0] = clear[1] = clear[2] = 0;
    clear[3] = 0;  // a transparent black texel must not darken its neighbour
    const RgbaImage half = HalveImage(img);
    ASSERT_EQ(half.width, 1);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.at(0, 0)[0], 255);
    EXPECT_EQ(half.at(0, 0)[3], 127);
}

}  // namespace
}  // namespace engine
