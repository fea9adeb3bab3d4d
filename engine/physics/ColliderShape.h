#pragma once
// Engine-internal: a Bullet shape built from a collider, with the data it points into.

#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

namespace engine {

struct ColliderShape {
    std::unique_ptr<btCollisionShape> shape;
    // Triangle meshes only: the arrays the shape reads from, kept alive with it.
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    float volume = 0.0f;  // cubic metres, weights the automatic centre of mass
};

}  // namespace engine
