/*
 * Builds in code the demo objects that are easier to compute than to write down as data, and
 * registers each builder under an asset path. A caller that instantiates such a path gets the
 * builder's root object, placed under the parent it passed. The crates derive from a running index
 * and the scenery from a fixed-seed generator, so both come out alike on each run. The helpers for
 * shapes, shadows and triangle meshes are shared by the builders.
 */
#include "game/demo/DemoTemplates.h"

#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"

#include <fmt/format.h>

#include <array>

namespace demo {
namespace {

using engine::GameObject;
using engine::MeshRenderer;
using engine::MeshShape;
using glm::vec3;
using glm::vec4;

// A small deterministic generator, so the scenery looks the same every run.
struct Random {
    unsigned state = 12345u;
    float Next() {
        // The unsigned product wraps, which is what keeps the sequence going. Dropping the low 8
        // bits leaves 24, which a float holds exactly, so dividing by 2^24 gives a value from 0 up
        // to but not including 1. The first call gives 342300 / 16777216, about 0.0204.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

GameObject& Shape(engine::Scene& scene, GameObject* parent, const std::string& name, MeshShape shape,
                  vec3 position, vec3 size, vec4 color) {
    GameObject& o = scene.CreateObject(name, parent);
    o.transform().SetLocalPosition(position);
    o.AddComponent<MeshRenderer>(shape, size, color);
    return o;
}

// A triangle-mesh collider drawn as the same faceted mesh; the scene data gives its colour.
GameObject& MeshObject(engine::Scene& scene, GameObject* parent, engine::TriangleMesh mesh) {
    GameObject& object = scene.CreateObject("Mesh", parent);
    const auto& collider = object.AddComponent<engine::MeshCollider>(std::move(mesh));
    auto& renderer = object.AddComponent<MeshRenderer>(MeshShape::TriangleMesh, vec3(1.0f), vec4(1.0f));
    // The mesh was moved into the collider, so the vertices are read back from there; this also
    // keeps the drawn shape equal to the solid one.
    renderer.SetMesh(engine::Mesh::Faceted(collider.mesh().vertices, collider.mesh().indices));
    return object;
}

// Two bands of crates either side of the road, well clear of it and of the ramp; sizes, turns and colours
// vary in a fixed pattern.
GameObject& Crates(engine::Scene& scene, GameObject* parent) {
    const std::array<vec4, 5> colors = {vec4(0.78f, 0.58f, 0.34f, 1.0f), vec4(0.22f, 0.45f, 0.80f, 1.0f),
                                        vec4(0.30f, 0.66f, 0.38f, 1.0f), vec4(0.95f, 0.78f, 0.22f, 1.0f),
                                        vec4(0.62f, 0.30f, 0.62f, 1.0f)};
    GameObject& root = scene.CreateObject("Crates", parent);
    int index = 0;
    for (int side = -1; side <= 1; side += 2) {
        for (int column = 0; column < 10; ++column) {
            for (int row = 0; row < 10; ++row) {
                // Counts on across both sides: crates 1 to 100 stand at negative x and 101 to 200
                // at positive x.
                ++index;
                // The remainder runs from 0 to 9, so sizes lie between 1.5 and 2.85. Crate 1 gives
                // 37 % 10 = 7 and a size of 2.55.
                const float size = 1.5f + static_cast<float>((index * 37) % 10) * 0.15f;
                GameObject& crate = scene.CreateObject(fmt::format("Crate {:03}", index), &root);
                // Half the size as height rests the crate on y = 0. Columns reach from 35 to 80
                // sideways, rows from 5 to 203 along z.
                crate.transform().SetLocalPosition(
                    {static_cast<float>(side) * (35.0f + 5.0f * static_cast<float>(column)), 0.5f * size,
                     5.0f + 22.0f * static_cast<float>(row)});
                crate.transform().SetLocalEulerAngles({0.0f, static_cast<float>((index * 53) % 90), 0.0f});
                crate.AddComponent<engine::BoxCollider>(vec3(size));
                // The visual sits at the crate's origin with the collider's size, so the two
                // coincide. The colour index for crates 1 to 5 is 2, 4, 1, 3, 0, and then repeats.
                Shape(scene, &crate, "Visual", MeshShape::Box, vec3(0.0f), vec3(size),
                      colors[static_cast<std::size_t>(index * 7 % 5)]);
            }
        }
    }
    return root;
}

// A soft dark patch on the ground under an object, so it stands on the ground rather than floating.
void GroundShadow(engine::Scene& scene, GameObject& parent, glm::vec2 size) {
    GameObject& o = scene.CreateObject("Shadow", &parent);
    // The small lift keeps the patch out of the ground's plane, where the two would flicker.
    o.transform().SetLocalPosition({0.0f, 0.02f, 0.0f});
    o.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});  // the quad's front turned to face up
    o.AddComponent<engine::SpriteRenderer>("shadow", size, vec4(1.0f, 1.0f, 1.0f, 0.85f));
}

// Trees and buildings beyond the course.
GameObject& Scenery(engine::Scene& scene, GameObject* parent) {
    GameObject& root = scene.CreateObject("Scenery", parent);
    // Every draw moves the sequence on, so an added, removed or reordered draw changes all scenery
    // after it.
    Random rnd;
    const std::array<vec4, 3> leaves = {vec4(0.20f, 0.50f, 0.22f, 1.0f), vec4(0.28f, 0.58f, 0.20f, 1.0f),
                                        vec4(0.16f, 0.42f, 0.26f, 1.0f)};
    for (int i = 0; i < 30; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        GameObject& tree = scene.CreateObject("Tree", &root);
        // The first draw of 0.0204 gives 88 + 42 * 0.0204, about 88.86. The lower bound of 88
        // keeps trees outside the crate bands, whose last column is centred at 80.
        const float x = rnd.Range(88.0f, 130.0f);
        tree.transform().SetLocalPosition({side * x, 0.0f, rnd.Range(-10.0f, 260.0f)});
        const float h = rnd.Range(2.0f, 3.2f), r = rnd.Range(2.2f, 3.4f);
        // The trunk's centre at half its height puts its foot on the ground; the crown's lower end
        // dips below the trunk's top, so no gap shows.
        Shape(scene, &tree, "Trunk", MeshShape::Cylinder, {0.0f, h * 0.5f, 0.0f}, {0.45f, h, 0.45f},
              {0.45f, 0.30f, 0.18f, 1.0f});
        Shape(scene, &tree, "Crown", MeshShape::Sphere, {0.0f, h + r * 0.38f, 0.0f}, {r, r * 1.1f, r},
              leaves[static_cast<std::size_t>(i) % leaves.size()]);
        GroundShadow(scene, tree, glm::vec2(r * 1.3f));
    }
    const std::array<vec4, 4> walls = {vec4(0.90f, 0.86f, 0.78f, 1.0f), vec4(0.72f, 0.78f, 0.86f, 1.0f),
                                       vec4(0.86f, 0.72f, 0.64f, 1.0f), vec4(0.80f, 0.82f, 0.74f, 1.0f)};
    for (int i = 0; i < 16; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float w = rnd.Range(12.0f, 20.0f), h = rnd.Range(8.0f, 30.0f), d = rnd.Range(10.0f, 18.0f);
        // Integer division gives each left and right pair the same z: 20 for the first two, 52 for
        // the next, up to 244.
        Shape(scene, &root, "Building", MeshShape::Box,
              {side * rnd.Range(72.0f, 110.0f), h * 0.5f, 20.0f + static_cast<float>(i / 2) * 32.0f},
              {w, h, d}, walls[static_cast<std::size_t>(i) % walls.size()]);
    }
    return root;
}

}  // namespace

void RegisterDemoTemplates(engine::Scene& scene) {
    engine::Templates& templates = scene.templates();
    templates.Register("Demo/Ground", [](engine::Scene& s, GameObject* parent) -> GameObject& {
        return MeshObject(s, parent, engine::TriangleMesh::Grid(600.0f, 600.0f, 30));
    });
    templates.Register("Demo/Ramp", [](engine::Scene& s, GameObject* parent) -> GameObject& {
        return MeshObject(s, parent, engine::TriangleMesh::Ramp(6.0f, 2.0f, 15.0f, 4.0f, true));
    });
    templates.Register("Demo/Crates", Crates);
    templates.Register("Demo/Scenery", Scenery);
}

}  // namespace demo
