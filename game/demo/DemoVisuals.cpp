/*
 * Gives a scene its demo look: coloured shapes, sprites, a camera, a sun and a UI with fixed
 * sample values. BuildDemoVisuals is the entry point and first looks for the physics course. If
 * the course is there, DressCourse hangs meshes on its colliders; if not, BuildCourse makes a
 * course that is drawn but has no colliders. That outcome is passed on and decides which scenery
 * is built and where the finish star goes. Course objects are looked up by name, so a renamed
 * object goes undressed.
 */
#include "game/demo/DemoVisuals.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/input/Input.h"
#include "engine/io/AssetsDir.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/VehicleController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace demo {
namespace {

using engine::GameObject;
using engine::MeshRenderer;
using engine::MeshShape;
using glm::vec3;
using glm::vec4;

// A small deterministic generator, so the scene looks the same every run.
struct Random {
    unsigned state = 12345u;
    float Next() {
        // Unsigned arithmetic wraps here by design. The shift keeps the upper 24 bits, and
        // dividing by 2^24 maps them to the range from 0 up to but not including 1, so Range never
        // quite reaches hi by more than rounding.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

GameObject& Shape(engine::Scene& scene, GameObject* parent, const std::string& name, MeshShape shape,
                  vec3 position, vec3 size, vec4 color, vec3 euler = vec3(0.0f)) {
    // The size goes to the renderer and the transform's scale is left alone, so children of a
    // shape, such as the road's edges and dashes, are placed in plain units.
    GameObject& o = scene.CreateObject(name, parent);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalEulerAngles(euler);
    o.AddComponent<MeshRenderer>(shape, size, color);
    return o;
}

// The alpha of 0.28 goes together with the translucent flag, which is set wherever this colour is
// used.
constexpr vec4 kCheckpointColor{1.0f, 0.84f, 0.22f, 0.28f};

// A soft dark patch on the ground under an object, so it stands on the ground rather than floating.
void GroundShadow(engine::Scene& scene, GameObject* parent, vec3 at, glm::vec2 size) {
    // With a parent, at is a local position; with null it is a world position. Callers lift the
    // patch by 0.02 or 0.1 to keep it off the surface below; 0.1 clears the road slab, whose top
    // is at 0.08.
    GameObject& o = scene.CreateObject("Shadow", parent);
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});  // the quad's front turned to face up
    o.AddComponent<engine::SpriteRenderer>("shadow", size, vec4(1.0f, 1.0f, 1.0f, 0.85f));
}

// Gives an object of the physics course a mesh the size of its collider; false when it has none.
bool Dress(engine::Scene& scene, GameObject& object, vec4 color, bool translucent) {
    GameObject& visual = scene.CreateObject("Visual", &object);
    MeshRenderer* mesh = nullptr;
    // The first collider found decides the shape, in the order box, sphere, triangle mesh. The
    // visual is moved to the collider's centre, because that may lie away from the object's
    // origin.
    if (auto* box = object.GetComponent<engine::BoxCollider>()) {
        visual.transform().SetLocalPosition(box->center());
        mesh = &visual.AddComponent<MeshRenderer>(MeshShape::Box, box->size(), color);
    } else if (auto* sphere = object.GetComponent<engine::SphereCollider>()) {
        visual.transform().SetLocalPosition(sphere->center());
        // The renderer takes full extents, hence the diameter: a radius of 0.7 gives a size of 1.4
        // on each axis.
        mesh = &visual.AddComponent<MeshRenderer>(MeshShape::Sphere, vec3(sphere->radius() * 2.0f), color);
    } else if (auto* tri = object.GetComponent<engine::MeshCollider>()) {
        visual.transform().SetLocalPosition(tri->center());
        // The vertices already carry the real dimensions, so the size stays at 1.
        mesh = &visual.AddComponent<MeshRenderer>(MeshShape::TriangleMesh, vec3(1.0f), color);
        mesh->SetMesh(engine::Mesh::Faceted(tri->mesh().vertices, tri->mesh().indices));
    } else {
        // The child was created before the collider was known, so it has to be removed again when
        // there is nothing to draw.
        scene.Destroy(visual);
        return false;
    }
    // The pointer is set here: each branch above either assigned it or returned.
    mesh->translucent = translucent;
    return true;
}

// The wheels of the course's car follow its physics: each frame they take the pose the vehicle reports.
class WheelFollower : public engine::Component {
  public:
    engine::Weak<engine::VehicleController> vehicle;
    // Entry i shows the vehicle's wheel i, so the order must be that of the vehicle's definition,
    // as DressCar fills it. The handles are weak, and a wheel or vehicle that has been destroyed
    // is skipped.
    std::vector<engine::Weak<GameObject>> wheels;

    void LateUpdate() override {
        const engine::VehicleController* v = vehicle.Get();
        if (!v) return;
        // The cylinder stands along Y; the axle is the wheel's X axis.
        const glm::quat upright = engine::FromEulerDegrees({0.0f, 0.0f, 90.0f});
        // Stops at the shorter of the two lists, so neither index runs past its end.
        for (std::size_t i = 0; i < wheels.size() && static_cast<int>(i) < v->wheelCount(); ++i) {
            if (GameObject* w = wheels[i].Get()) {
                const auto state = v->wheel(static_cast<int>(i));
                // The right-hand rotation acts first: upright lays the cylinder's Y axis along X,
                // and then the vehicle's own steering and rolling turn is applied. Swapped, the
                // wheel would turn about the wrong axes. The pose is in world space, which suits
                // wheels made without a parent.
                w->transform().SetPositionAndRotation(state.position, state.rotation * upright);
            }
        }
    }
};

void BuildRoad(engine::Scene& scene, float zFrom, float zTo) {
    // For the range -30 to 205 the length is 235 and the middle 87.5. The slab is 0.08 thick and
    // centred at 0.04, so it lies on y = 0 with its top at 0.08.
    const float length = zTo - zFrom, middle = (zFrom + zTo) * 0.5f;
    GameObject& road = Shape(scene, nullptr, "Demo Road", MeshShape::Box, {0.0f, 0.04f, middle},
                             {10.0f, 0.08f, length}, {0.23f, 0.24f, 0.26f, 1.0f});
    // Positions are relative to the slab's centre: a line at local 0.05 is centred at 0.09 in the
    // world and, being 0.02 thick, rests exactly on the slab's top.
    for (float x : {-4.55f, 4.55f}) {
        Shape(scene, &road, "Edge", MeshShape::Box, {x, 0.05f, 0.0f}, {0.22f, 0.02f, length},
              {0.95f, 0.95f, 0.92f, 1.0f});
    }
    // On a road 235 long the dashes run from local -112.5 to 107.5, which is -25 to 195 in the
    // world. A dash reaches 1.75 either side of its centre, so the margin of 2 keeps the last one
    // on the road.
    for (float z = -length * 0.5f + 5.0f; z < length * 0.5f - 2.0f; z += 10.0f) {
        Shape(scene, &road, "Dash", MeshShape::Box, {0.0f, 0.05f, z}, {0.25f, 0.02f, 3.5f},
              {0.98f, 0.86f, 0.30f, 1.0f});
    }
}

// White posts at both ends of a checkpoint gate of that width.
void GatePosts(engine::Scene& scene, GameObject& gate, float halfWidth, float baseY, float height) {
    // baseY is the foot of the post in the gate's local space; half the height is added because
    // the cylinder is placed by its centre.
    for (float x : {-halfWidth, halfWidth}) {
        Shape(scene, &gate, "Post", MeshShape::Cylinder, {x, baseY + height * 0.5f, 0.0f},
              {0.45f, height, 0.45f}, {0.96f, 0.96f, 0.96f, 1.0f});
    }
}

void DressCar(engine::Scene& scene, GameObject& car) {
    auto* vehicle = car.GetComponent<engine::VehicleController>();
    const auto* chassis = car.GetComponent<engine::BoxCollider>();
    // The fallback numbers give a car without a box collider a body of ordinary proportions
    // instead of none.
    const vec3 size = chassis ? chassis->size() : vec3(1.8f, 0.6f, 4.2f);
    const vec3 centre = chassis ? chassis->center() : vec3(0.0f, 0.8f, 0.0f);
    const vec4 red(0.86f, 0.13f, 0.11f, 1.0f), glass(0.15f, 0.17f, 0.21f, 1.0f),
        tyre(0.08f, 0.08f, 0.09f, 1.0f);
    Shape(scene, &car, "Body", MeshShape::Box, centre, size, red);
    // The cabin is 0.55 high but raised only 0.27 above the body's top, so it sinks in by 0.005
    // and leaves no gap. With the fallback values the body ends at 1.1 and the cabin starts at
    // 1.095. It also sits back by 8 percent of the length, about 0.34.
    Shape(scene, &car, "Cabin", MeshShape::Box, centre + vec3(0.0f, size.y * 0.5f + 0.27f, -size.z * 0.08f),
          {size.x * 0.9f, 0.55f, size.z * 0.5f}, glass);
    GroundShadow(scene, &car, {0.0f, 0.1f, 0.0f}, {size.x + 1.4f, size.z + 2.0f});
    // Without a vehicle nothing reports wheel poses, so the car keeps its body and gets no wheels.
    if (!vehicle) return;
    const auto& def = vehicle->definition();
    auto& follower = car.AddComponent<WheelFollower>();
    follower.vehicle = engine::Weak<engine::VehicleController>(vehicle);
    for (const auto& w : def.wheels) {
        // The wheels have no parent, because WheelFollower writes world poses to them.
        // TransformPoint gives their starting place in the world until the first LateUpdate. The
        // diameter goes on X and Z and the width on Y, the cylinder's axis.
        GameObject& wheel = Shape(
            scene, nullptr, "Car Wheel", MeshShape::Cylinder, car.transform().TransformPoint(w.position),
            {def.wheelRadius * 2.0f, def.wheelWidth, def.wheelRadius * 2.0f}, tyre, {0.0f, 0.0f, 90.0f});
        follower.wheels.emplace_back(wheel);
    }
}

// Uses the physics course when it is in the scene (see DemoCourse.h); returns whether it was.
bool DressCourse(engine::Scene& scene) {
    GameObject* ground = scene.Find("Ground");
    GameObject* car = scene.Find("Car");
    // Tested before anything is added, so a false result leaves the scene untouched and
    // BuildCourse can start clean. The ground and the car are required; the pieces looked up below
    // are each optional.
    if (!ground || !car) return false;
    Dress(scene, *ground, {0.42f, 0.62f, 0.32f, 1.0f}, false);
    if (GameObject* ramp = scene.Find("Ramp")) Dress(scene, *ramp, {0.93f, 0.45f, 0.18f, 1.0f}, false);
    if (GameObject* wall = scene.Find("Wall")) Dress(scene, *wall, {0.72f, 0.36f, 0.28f, 1.0f}, false);
    for (int i = 1; i <= 5; ++i) {
        GameObject* cp = scene.Find("Checkpoint " + std::to_string(i));
        if (!cp || !Dress(scene, *cp, kCheckpointColor, true)) continue;
        // Posts from the ground (local -y of the trigger's centre) to a little above its top.
        const auto* box = cp->GetComponent<engine::BoxCollider>();
        // With the gate at y = 2 and a box 4 high centred on it, the posts start at local -2,
        // which is the ground, and are 2 + 0 + 2 + 0.4 = 4.4 high, so they end 0.4 above the box.
        // A box 10 wide puts them at 5.3 either side, just outside it.
        const float y = cp->transform().position().y;
        GatePosts(scene, *cp, box->size().x * 0.5f + 0.3f, -y,
                  y + box->center().y + box->size().y * 0.5f + 0.4f);
    }
    if (GameObject* finish = scene.Find("Finish Zone"))
        Dress(scene, *finish, {0.30f, 0.90f, 0.45f, 0.30f}, true);
    for (int i = 1; i <= 4; ++i) {
        if (GameObject* coin = scene.Find("Coin " + std::to_string(i))) {
            GameObject& face = scene.CreateObject("Visual", coin);
            face.AddComponent<engine::SpriteRenderer>("coin", glm::vec2(1.4f), vec4(1.0f));
        }
    }
    const std::array<vec4, 5> crateColors = {vec4(0.78f, 0.58f, 0.34f, 1.0f), vec4(0.22f, 0.45f, 0.80f, 1.0f),
                                             vec4(0.30f, 0.66f, 0.38f, 1.0f), vec4(0.95f, 0.78f, 0.22f, 1.0f),
                                             vec4(0.62f, 0.30f, 0.62f, 1.0f)};
    for (int i = 1; i <= 200; ++i) {
        char name[16];
        // The number is padded to three digits to match the course's names, so crate 7 is looked
        // up as "Crate 007". The longest name takes 9 characters and its terminator, well within
        // the buffer.
        std::snprintf(name, sizeof name, "Crate %03d", i);
        if (GameObject* crate = scene.Find(name))
            Dress(scene, *crate, crateColors[static_cast<std::size_t>(i * 7 % 5)], false);
    }
    DressCar(scene, *car);
    BuildRoad(scene, -30.0f, 205.0f);
    return true;
}

// This car is only drawn: it has no collider or vehicle, so its wheels can be plain children that
// keep their places.
void BuildCar(engine::Scene& scene, vec3 at) {
    GameObject& car = scene.CreateObject("Demo Car");
    car.transform().SetPosition(at);
    GroundShadow(scene, &car, {0.0f, 0.1f, 0.0f}, {3.4f, 6.4f});
    Shape(scene, &car, "Body", MeshShape::Box, {0.0f, 0.62f, 0.0f}, {2.0f, 0.65f, 4.3f},
          {0.86f, 0.13f, 0.11f, 1.0f});
    Shape(scene, &car, "Cabin", MeshShape::Box, {0.0f, 1.2f, -0.35f}, {1.7f, 0.58f, 2.2f},
          {0.15f, 0.17f, 0.21f, 1.0f});
    for (int i = 0; i < 4; ++i) {
        // The lowest bit of i picks the side and i < 2 the front: wheels 0 and 1 are front left
        // and right, 2 and 3 the rear pair. The centre height of 0.38 is half the diameter of
        // 0.76, so the wheels reach down to the car's origin.
        const float x = i % 2 == 0 ? -1.02f : 1.02f, z = i < 2 ? 1.35f : -1.35f;
        Shape(scene, &car, "Wheel", MeshShape::Cylinder, {x, 0.38f, z}, {0.76f, 0.36f, 0.76f},
              {0.08f, 0.08f, 0.09f, 1.0f}, {0.0f, 0.0f, 90.0f});
    }
}

// The course on its own, when the physics course is not in the scene.
void BuildCourse(engine::Scene& scene) {
    Shape(scene, nullptr, "Demo Ground", MeshShape::Plane, {0.0f, 0.0f, 120.0f}, {700.0f, 1.0f, 700.0f},
          {0.42f, 0.62f, 0.32f, 1.0f});
    BuildRoad(scene, -30.0f, 270.0f);
    // Placed by its centre, so the height is half the size, 1.1 of 2.2; the wall below does the
    // same with 1.5 of 3.
    Shape(scene, nullptr, "Demo Ramp", MeshShape::Wedge, {0.0f, 1.1f, 64.0f}, {8.0f, 2.2f, 12.0f},
          {0.93f, 0.45f, 0.18f, 1.0f});
    Shape(scene, nullptr, "Demo Wall", MeshShape::Box, {0.0f, 1.5f, 272.0f}, {34.0f, 3.0f, 1.2f},
          {0.72f, 0.36f, 0.28f, 1.0f});
    const std::array<float, 5> gates = {28.0f, 100.0f, 150.0f, 200.0f, 250.0f};
    for (std::size_t i = 0; i < gates.size(); ++i) {
        // The gate object itself stands on the ground, so its volume is raised by half its height
        // and its posts start at 0. The posts at 5.4 stand just outside the volume's half width of
        // 5.
        GameObject& gate = scene.CreateObject("Demo Checkpoint " + std::to_string(i + 1));
        gate.transform().SetPosition({0.0f, 0.0f, gates[i]});
        Shape(scene, &gate, "Volume", MeshShape::Box, {0.0f, 2.0f, 0.0f}, {10.0f, 4.0f, 1.6f},
              kCheckpointColor)
            .GetComponent<MeshRenderer>()
            ->translucent = true;
        GatePosts(scene, gate, 5.4f, 0.0f, 4.4f);
    }
    BuildCar(scene, {0.0f, 0.0f, 8.0f});
}

// Crates, barrels and cones along the road (only without the physics course, which has its own crates),
// then trees and buildings beyond everything.
void BuildScenery(engine::Scene& scene, bool course) {
    Random rnd;
    const std::array<vec4, 5> crateColors = {vec4(0.78f, 0.58f, 0.34f, 1.0f), vec4(0.22f, 0.45f, 0.80f, 1.0f),
                                             vec4(0.30f, 0.66f, 0.38f, 1.0f), vec4(0.95f, 0.78f, 0.22f, 1.0f),
                                             vec4(0.62f, 0.30f, 0.62f, 1.0f)};
    // A count of zero skips this loop and the others like it without drawing from rnd, so beside
    // the physics course the first tree gets the first numbers of the sequence.
    for (int i = 0; i < (course ? 0 : 12); ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const vec3 base(side * rnd.Range(7.5f, 11.0f), 0.0f, 14.0f + static_cast<float>(i) * 20.0f);
        // Truncation gives 1 to 3 crates: a draw below 0.4 makes one, below 0.8 two, and anything
        // above that three.
        const int stack = 1 + static_cast<int>(rnd.Next() * 2.5f);
        for (int k = 0; k < stack; ++k) {
            // Upper crates get smaller: the sizes are 1.5, 1.3 and 1.1, with centres at heights
            // 0.75, 2.17 and 3.59. Multiplying the colour draw by 4.99 and truncating keeps the
            // index between 0 and 4.
            const float s = 1.5f - 0.2f * static_cast<float>(k);
            Shape(scene, nullptr, "Crate", MeshShape::Box,
                  base + vec3(0.0f, 0.75f + 1.42f * static_cast<float>(k), 0.0f), vec3(s),
                  crateColors[static_cast<std::size_t>(rnd.Next() * 4.99f)],
                  {0.0f, rnd.Range(-25.0f, 25.0f), 0.0f});
        }
        GroundShadow(scene, nullptr, base + vec3(0.0f, 0.02f, 0.0f), glm::vec2(2.6f));
    }
    for (int i = 0; i < (course ? 0 : 16); ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const vec4 color = i % 3 == 0 ? vec4(0.20f, 0.36f, 0.72f, 1.0f) : vec4(0.78f, 0.18f, 0.14f, 1.0f);
        const vec3 at(side * rnd.Range(6.2f, 7.2f), 0.0f, 20.0f + static_cast<float>(i) * 14.0f);
        Shape(scene, nullptr, "Barrel", MeshShape::Cylinder, at + vec3(0.0f, 0.6f, 0.0f), {0.9f, 1.2f, 0.9f},
              color);
        GroundShadow(scene, nullptr, at + vec3(0.0f, 0.02f, 0.0f), glm::vec2(1.6f));
    }
    for (int i = 0; i < (course ? 0 : 20); ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        // Cones stand in pairs at the same z, from 40 to 85 in steps of 5, at 5.6 to each side and
        // so just off the road, whose half width is 5.
        Shape(scene, nullptr, "Cone", MeshShape::Cylinder,
              {side * 5.6f, 0.4f, 40.0f + static_cast<float>(i / 2) * 5.0f}, {0.34f, 0.8f, 0.34f},
              {1.0f, 0.48f, 0.08f, 1.0f});
    }
    const std::array<vec4, 3> leaves = {vec4(0.20f, 0.50f, 0.22f, 1.0f), vec4(0.28f, 0.58f, 0.20f, 1.0f),
                                        vec4(0.16f, 0.42f, 0.26f, 1.0f)};
    for (int i = 0; i < 30; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        GameObject& tree = scene.CreateObject("Tree");
        // Beside the physics course the trees start at 88, past the crates, whose last column is
        // centred at 80. Without those crates they can stand as near as 16.
        const float x = course ? rnd.Range(88.0f, 130.0f) : rnd.Range(16.0f, 55.0f);
        tree.transform().SetPosition({side * x, 0.0f, rnd.Range(-10.0f, 260.0f)});
        const float h = rnd.Range(2.0f, 3.2f), r = rnd.Range(2.2f, 3.4f);
        Shape(scene, &tree, "Trunk", MeshShape::Cylinder, {0.0f, h * 0.5f, 0.0f}, {0.45f, h, 0.45f},
              {0.45f, 0.30f, 0.18f, 1.0f});
        // The crown's height is 1.1 r and its centre lies 0.38 r above the trunk's top, so its
        // lower end is 0.17 r below that top. With h = 2.5 and r = 3 it starts at 1.99 and hides
        // the trunk's end.
        Shape(scene, &tree, "Crown", MeshShape::Sphere, {0.0f, h + r * 0.38f, 0.0f}, {r, r * 1.1f, r},
              leaves[static_cast<std::size_t>(i) % leaves.size()]);
        GroundShadow(scene, &tree, {0.0f, 0.02f, 0.0f}, glm::vec2(r * 1.3f));
    }
    const std::array<vec4, 4> walls = {vec4(0.90f, 0.86f, 0.78f, 1.0f), vec4(0.72f, 0.78f, 0.86f, 1.0f),
                                       vec4(0.86f, 0.72f, 0.64f, 1.0f), vec4(0.80f, 0.82f, 0.74f, 1.0f)};
    // Built with either course. Pairs share a z through the integer division, from 20 to 244 in
    // steps of 32, and half the height as centre puts each building on the ground.
    for (int i = 0; i < 16; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float w = rnd.Range(12.0f, 20.0f), h = rnd.Range(8.0f, 30.0f), d = rnd.Range(10.0f, 18.0f);
        Shape(scene, nullptr, "Building", MeshShape::Box,
              {side * rnd.Range(72.0f, 110.0f), h * 0.5f, 20.0f + static_cast<float>(i / 2) * 32.0f},
              {w, h, d}, walls[static_cast<std::size_t>(i) % walls.size()]);
    }
    for (int i = 0; i < (course ? 0 : 6); ++i) {
        GameObject& coin = scene.CreateObject("Coin");
        coin.transform().SetPosition({0.0f, 1.4f, 40.0f + static_cast<float>(i) * 4.0f});
        coin.AddComponent<engine::SpriteRenderer>("coin", glm::vec2(1.1f), vec4(1.0f));
    }
    GameObject& star = scene.CreateObject("Finish Star");
    // Without the physics course the star hangs over the last gate, which BuildCourse places at z
    // = 250.
    star.transform().SetPosition({0.0f, 6.5f, course ? 180.0f : 250.0f});
    star.AddComponent<engine::SpriteRenderer>("star", glm::vec2(4.0f), vec4(1.0f));
}

// A camera behind and to the right of the car at carZ, looking down the road.
void BuildCameraAndLight(engine::Scene& scene, float carZ) {
    GameObject& cam = scene.CreateObject("Demo Camera");
    cam.SetTag("MainCamera");
    const vec3 eye(7.5f, 6.5f, carZ - 17.0f), target(0.0f, 1.0f, carZ + 16.0f);
    // The direction is (-7.5, -5.5, 33) for any carZ, since eye and target move together. It is
    // turned into a pitch of about 9.2 and a yaw of about -12.8 degrees. The minus sign on the
    // pitch is needed because a positive pitch looks down here, while d.y is negative for a target
    // below the eye.
    const vec3 d = target - eye;
    cam.transform().SetPosition(eye);
    cam.transform().SetEulerAngles(
        {glm::degrees(-std::atan2(d.y, std::hypot(d.x, d.z))), glm::degrees(std::atan2(d.x, d.z)), 0.0f});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.fieldOfView = 55.0f;
    camera.farClipPlane = 800.0f;
    camera.backgroundColor = {0.56f, 0.74f, 0.92f, 1.0f};
    camera.fogDensity = 0.0035f;

    GameObject& sun = scene.CreateObject("Sun");
    sun.transform().SetEulerAngles({48.0f, 28.0f, 0.0f});
    auto& light = sun.AddComponent<engine::Light>();
    light.intensity = 1.05f;
}

// --- UI ---

engine::RectTransform& Place(GameObject& o, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
                             glm::vec2 size) {
    // Anchors and pivots run from (0, 0) at the bottom left to (1, 1) at the top right, with y
    // pointing up. Something hung from a top corner therefore needs a negative y offset: the info
    // panel's (48, -48) sets it 48 in from the left and 48 down. A RectTransform already on the
    // object is reused.
    auto* rt = o.GetComponent<engine::RectTransform>();
    if (!rt) rt = &o.AddComponent<engine::RectTransform>();
    rt->Place(anchor, pivot, position, size);
    return *rt;
}

engine::Image& AddImage(engine::Scene& scene, GameObject& parent, const std::string& name, glm::vec2 anchor,
                        glm::vec2 pivot, glm::vec2 position, glm::vec2 size, vec4 color, float radius = 0.0f,
                        const std::string& sprite = {}) {
    GameObject& o = scene.CreateObject(name, &parent);
    Place(o, anchor, pivot, position, size);
    auto& image = o.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetCornerRadius(radius);
    image.SetSprite(sprite);
    // These images are decoration and must not catch the pointer in place of the controls they lie
    // near or over.
    image.SetRaycastTarget(false);
    return image;
}

engine::Text& AddText(engine::Scene& scene, GameObject& parent, const std::string& name, glm::vec2 anchor,
                      glm::vec2 pivot, glm::vec2 position, glm::vec2 size, const std::string& text,
                      int fontSize, vec4 color, engine::TextAnchor alignment = engine::TextAnchor::UpperLeft,
                      bool bold = false) {
    GameObject& o = scene.CreateObject(name, &parent);
    Place(o, anchor, pivot, position, size);
    auto& t = o.AddComponent<engine::Text>(text);
    t.SetFontSize(fontSize);
    t.SetColor(color);
    t.SetAlignment(alignment);
    if (bold) t.SetFontStyle(engine::Text::FontStyle::Bold);
    // The button's label covers its whole face; if it took raycasts, the pointer would hit the
    // text and not the image below.
    t.SetRaycastTarget(false);
    return t;
}

std::shared_ptr<const engine::AudioClip> ClickClip() {
    try {
        return engine::AudioClip::Load(engine::FindAssetsDir() / "sounds" / "click.wav");
    } catch (const std::exception& e) {
        engine::Log::Warning("demo: {}; the button plays silence", e.what());
        // This second path is relative to the working directory, so it does not depend on finding
        // the assets folder.
        return engine::AudioClip::Load("sounds/click.wav");
    }
}

void BuildInfoPanel(engine::Scene& scene, GameObject& canvas) {
    const vec4 white(1.0f), soft(0.84f, 0.88f, 0.93f, 1.0f), accent(1.0f, 0.62f, 0.16f, 1.0f);
    const glm::vec2 topLeft(0.0f, 1.0f);
    GameObject& panelObject = scene.CreateObject("Panel", &canvas);
    Place(panelObject, topLeft, topLeft, {48.0f, -48.0f}, {700.0f, 470.0f});
    // Made directly and not through AddImage, which would turn its raycasts off; the button's face
    // below is made the same way, because it has to receive clicks.
    auto& panel = panelObject.AddComponent<engine::Image>();
    panel.SetColor({0.07f, 0.09f, 0.13f, 0.84f});
    panel.SetCornerRadius(28.0f);
    AddText(scene, panelObject, "Title", topLeft, topLeft, {36.0f, -28.0f}, {640.0f, 64.0f},
            "Checkpoint Drive", 50, white, engine::TextAnchor::MiddleLeft, true);
    AddImage(scene, panelObject, "Accent", topLeft, topLeft, {38.0f, -100.0f}, {132.0f, 7.0f}, accent, 3.5f);
    AddText(scene, panelObject, "Body", topLeft, topLeft, {36.0f, -128.0f}, {628.0f, 150.0f},
            "Drive through every checkpoint gate and stop in the <color=#FFC940>finish zone</color> to earn "
            "up to "
            "three stars. Cash buys new cars in the garage.",
            27, soft);
    // The stars start at 34, 104 and 174 and are 64 wide, so the last ends at 238, short of the
    // label at 250. The two bright ones agree with the label's "2 of 3"; change them together.
    for (int i = 0; i < 3; ++i) {
        AddImage(scene, panelObject, "Star " + std::to_string(i + 1), topLeft, topLeft,
                 {34.0f + static_cast<float>(i) * 70.0f, -282.0f}, {64.0f, 64.0f},
                 i < 2 ? vec4(1.0f) : vec4(1.0f, 1.0f, 1.0f, 0.28f), 0.0f, "star");
    }
    AddText(scene, panelObject, "Stars Label", topLeft, topLeft, {250.0f, -290.0f}, {400.0f, 48.0f},
            "2 of 3 stars", 28, soft, engine::TextAnchor::MiddleLeft);

    GameObject& buttonObject = scene.CreateObject("Button", &panelObject);
    // Anchored to the panel's bottom left corner, so here the offsets are positive.
    Place(buttonObject, {0.0f, 0.0f}, {0.0f, 0.0f}, {36.0f, 34.0f}, {300.0f, 80.0f});
    auto& face = buttonObject.AddComponent<engine::Image>();
    face.SetColor(accent);
    face.SetCornerRadius(22.0f);
    auto& button = buttonObject.AddComponent<engine::Button>();
    auto& source = buttonObject.AddComponent<engine::AudioSource>();
    source.clip = ClickClip();
    // Lets the click be heard while the game's audio is paused.
    source.ignoreListenerPause = true;
    // The callback holds a weak handle and not a pointer, so a click after the source is gone only
    // writes the log line.
    engine::Weak<engine::AudioSource> weakSource(source);
    button.onClick.Subscribe([weakSource]() {
        engine::Log::Info("demo button clicked");
        if (engine::AudioSource* s = weakSource.Get()) s->Play();
    });
    AddText(scene, buttonObject, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 80.0f},
            "Play sound", 32, {0.12f, 0.08f, 0.04f, 1.0f}, engine::TextAnchor::MiddleCenter, true);
    AddImage(scene, panelObject, "Lock", {0.0f, 0.0f}, {0.0f, 0.0f}, {372.0f, 42.0f}, {64.0f, 64.0f},
             vec4(1.0f), 0.0f, "lock");
    AddText(scene, panelObject, "Lock Label", {0.0f, 0.0f}, {0.0f, 0.0f}, {448.0f, 42.0f}, {230.0f, 64.0f},
            "Level 4 locked", 24, soft, engine::TextAnchor::MiddleLeft);
}

void BuildHud(engine::Scene& scene, GameObject& canvas) {
    const vec4 white(1.0f), dim(0.78f, 0.82f, 0.88f, 1.0f), backing(0.07f, 0.09f, 0.13f, 0.72f);
    const glm::vec2 topRight(1.0f, 1.0f);
    engine::Image& timer = AddImage(scene, canvas, "Timer", topRight, topRight, {-48.0f, -48.0f},
                                    {380.0f, 170.0f}, backing, 24.0f);
    // The timer's texts and coin are its children, so their offsets count from the timer's own
    // corners and they move along with it.
    GameObject& t = timer.gameObject();
    AddText(scene, t, "Caption", topRight, topRight, {-28.0f, -18.0f}, {330.0f, 34.0f}, "LEVEL TIME", 22, dim,
            engine::TextAnchor::MiddleRight, true);
    AddText(scene, t, "Time", topRight, topRight, {-28.0f, -50.0f}, {330.0f, 64.0f}, "01:27.4", 56, white,
            engine::TextAnchor::MiddleRight, true);
    AddImage(scene, t, "Coin", {0.0f, 0.0f}, {0.0f, 0.0f}, {26.0f, 18.0f}, {40.0f, 40.0f}, vec4(1.0f), 0.0f,
             "coin");
    AddText(scene, t, "Cash", {1.0f, 0.0f}, {1.0f, 0.0f}, {-28.0f, 16.0f}, {280.0f, 44.0f},
            "<color=#FFD54A>12,500</color> cash", 28, white, engine::TextAnchor::MiddleRight);

    // Progress through the checkpoints: a track, its fill and a label.
    const glm::vec2 bottom(0.5f, 0.0f);
    engine::Image& bar =
        AddImage(scene, canvas, "Progress", bottom, bottom, {0.0f, 56.0f}, {640.0f, 64.0f}, backing, 32.0f);
    // The track and the fill share one rectangle, so the fill covers the track exactly as far as
    // it reaches. A corner radius of half the height, 7 of 14, gives round ends, as 32 of 64 does
    // for the bar.
    AddImage(scene, bar.gameObject(), "Track", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -8.0f}, {580.0f, 14.0f},
             {1.0f, 1.0f, 1.0f, 0.18f}, 7.0f);
    engine::Image& fill = AddImage(scene, bar.gameObject(), "Fill", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -8.0f},
                                   {580.0f, 14.0f}, {0.36f, 0.86f, 0.46f, 1.0f}, 7.0f);
    fill.SetType(engine::Image::Type::Filled);
    // Matches the label below: 3 of 5 checkpoints is 0.6. Both are fixed samples that nothing here
    // updates.
    fill.SetFillAmount(0.6f);
    AddText(scene, bar.gameObject(), "Label", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -4.0f}, {580.0f, 30.0f},
            "Checkpoint 3 of 5", 21, white, engine::TextAnchor::MiddleCenter, true);

    // On-screen driving controls.
    const vec4 control(1.0f, 1.0f, 1.0f, 0.92f);
    AddImage(scene, canvas, "Steering Wheel", {0.0f, 0.0f}, {0.0f, 0.0f}, {56.0f, 48.0f}, {250.0f, 250.0f},
             control, 0.0f, "steering_wheel");
    // Offsets count leftwards from the bottom right corner: the brake covers -370 to -250 and the
    // gas pedal -186 to -56, which leaves 64 between them.
    AddImage(scene, canvas, "Brake", {1.0f, 0.0f}, {1.0f, 0.0f}, {-250.0f, 48.0f}, {120.0f, 190.0f}, control,
             0.0f, "pedal");
    AddImage(scene, canvas, "Gas", {1.0f, 0.0f}, {1.0f, 0.0f}, {-56.0f, 48.0f}, {130.0f, 230.0f}, control,
             0.0f, "pedal");
    engine::Image& left = AddImage(scene, canvas, "Arrow Left", {0.0f, 0.0f}, {0.5f, 0.5f}, {380.0f, 110.0f},
                                   {96.0f, 96.0f}, control, 0.0f, "arrow");
    // One sprite serves both arrows. The half turn works in place because the pivot is the arrow's
    // centre; about a corner it would swing the image elsewhere. The arrows cover 332 to 428 and
    // 442 to 538, clear of the steering wheel, which ends at 306.
    left.GetComponent<engine::RectTransform>()->SetLocalRotation(180.0f);
    AddImage(scene, canvas, "Arrow Right", {0.0f, 0.0f}, {0.5f, 0.5f}, {490.0f, 110.0f}, {96.0f, 96.0f},
             control, 0.0f, "arrow");
    engine::Image& dial = AddImage(scene, canvas, "Boost", {1.0f, 0.0f}, {0.5f, 0.5f}, {-440.0f, 130.0f},
                                   {110.0f, 110.0f}, {0.36f, 0.72f, 1.0f, 0.9f}, 0.0f, "circle");
    dial.SetType(engine::Image::Type::Filled);
    dial.SetFillMethod(engine::Image::FillMethod::Radial360);
    // The dial is filled around its centre to the share its "70%" label states, so the two values
    // belong together.
    dial.SetFillAmount(0.7f);
    AddText(scene, dial.gameObject(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 110.0f},
            "70%", 26, white, engine::TextAnchor::MiddleCenter, true);
}

void BuildDemoUi(engine::Scene& scene) {
    GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::RectTransform>();
    canvasObject.AddComponent<engine::Canvas>();
    BuildInfoPanel(scene, canvasObject);
    BuildHud(scene, canvasObject);
}

}  // namespace

void BuildDemoVisuals(engine::Scene& scene) {
    scene.GetOrAddSystem<engine::Input>();
    scene.GetOrAddSystem<engine::EventSystem>();
    engine::AudioSystem::Install(scene);
    // Held in a named variable so that it lives until the function returns; an unnamed result
    // would be destroyed before the first object is made.
    auto batch = scene.BeginBatch();
    const bool course = DressCourse(scene);
    if (!course) BuildCourse(scene);
    BuildScenery(scene, course);
    // Looked up after the course step, since "Demo Car" does not exist before BuildCourse. That
    // car stands at z = 8, which puts the camera at z = -9; if no car is found, the view is set up
    // for z = 0.
    const GameObject* car = scene.Find(course ? "Car" : "Demo Car");
    BuildCameraAndLight(scene, car ? car->transform().position().z : 0.0f);
    BuildDemoUi(scene);
}

}  // namespace demo
