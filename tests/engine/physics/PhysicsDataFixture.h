#pragma once
// Physics classes loaded from scene-data templates into a scene with a physics world.

#include "engine/physics/PhysicsWorld.h"
#include "engine/scenedata/TypeRegistry.h"
#include "tests/engine/scenedata/TypeTableFixture.h"

namespace engine::test {

class PhysicsDataTest : public TypeTableFixture {
  protected:
    PhysicsWorld& world = scene.AddSystem<PhysicsWorld>();
};

}  // namespace engine::test
