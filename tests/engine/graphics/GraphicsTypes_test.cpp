// The drawing classes in scene data: every main field a template gives reads back, shapes by name.
#include "engine/scenedata/TypeRegistry.h"
#include "tests/engine/scenedata/TypeTableFixture.h"

#include <gmock/gmock.h>

namespace engine::test {
namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class GraphicsTypesTest : public TypeTableFixture {};

TEST_F(GraphicsTypesTest, EveryMainFieldReadsBack) {
    // Each entry pairs a component type with the JSON for its fields. Choices such as clearFlags
    // and shape are given by name, vectors and colours as arrays.
    ExpectFieldsReadBack({
        {"Camera", R"({"fieldOfView": 40, "nearClipPlane": 0.5, "farClipPlane": 500, "depth": 2,
                       "clearFlags": "DepthOnly", "backgroundColor": [0.1, 0.2, 0.3, 1], "rect": [0, 0, 0.5, 0.5],
                       "targetTexture": "garage", "targetSize": [256, 128], "cullingMask": 5, "fogDensity": 0.01})"},
        {"Light", R"({"color": [1, 0.9, 0.8], "intensity": 1.2, "ambientColor": [0.5, 0.6, 0.7],
                      "groundAmbientColor": [0.3, 0.2, 0.1], "ambientIntensity": 0.8})"},
        {"MeshRenderer", R"({"shape": "Wedge", "size": [8, 2.2, 12], "color": [0.9, 0.4, 0.2, 0.5],
                             "texture": "sprites/coin", "textureTiling": [2, 3], "translucent": true})"},
        {"SpriteRenderer",
         R"({"sprite": "star", "size": [4, 2], "color": [1, 1, 1, 0.5], "doubleSided": false})"},
    });
    // The expected text stops after Sphere without closing the bracket, so shapes listed later do
    // not affect the test. The message must name the component, the field and the rejected value.
    EXPECT_THAT(
        ErrorOf(R"({"name": "A", "components": {"MeshRenderer": {"shape": "Cone"}}})"),
        ::testing::HasSubstr("MeshRenderer.shape: unknown name 'Cone' (one of Box, Cylinder, Sphere"));
}

}  // namespace
}  // namespace engine::test
