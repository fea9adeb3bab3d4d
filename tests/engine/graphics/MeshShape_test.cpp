#include "engine/graphics/MeshShape.h"
#include "engine/graphics/Mesh.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr MeshShape kClosedShapes[] = {MeshShape::Box, MeshShape::Cylinder, MeshShape::Sphere,
                                       MeshShape::Wedge};

// Every unit shape is a closed solid around its centre: each triangle faces outwards (its winding says
// so), its vertex normals agree with the face, and it fills the unit cube without leaving it.
TEST(MeshShapeTest, ClosedShapesFaceOutwardsAndFillTheUnitCube) {
    for (MeshShape shape : kClosedShapes) {
        SCOPED_TRACE(std::string(MeshShapeName(shape)));
        const Mesh m = BuildUnitShape(shape);
        ASSERT_TRUE(m.IsValid());
        ASSERT_GT(m.triangleCount(), 0u);
        // The wedge's centroid is not its centre; test against a point inside every shape.
        const glm::vec3 inside = shape == MeshShape::Wedge ? glm::vec3(0.0f, -0.25f, 0.1f) : glm::vec3(0.0f);
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            const auto& a = m.vertices[m.indices[i]];
            const auto& b = m.vertices[m.indices[i + 1]];
            const auto& c = m.vertices[m.indices[i + 2]];
            const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            const glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
            EXPECT_GT(glm::dot(face, centroid - inside), 0.0f) << "triangle " << i / 3 << " faces inwards";
            for (const MeshVertex* v : {&a, &b, &c}) {
                EXPECT_NEAR(glm::length(v->normal), 1.0f, 1e-4f);
                EXPECT_GT(glm::dot(v->normal, face), 0.0f);
                lo = glm::min(lo, v->position);
                hi = glm::max(hi, v->position);
            }
        }
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(lo[axis], -0.5f, 1e-4f);
            EXPECT_NEAR(hi[axis], 0.5f, 1e-4f);
        }
    }
}

TEST(MeshShapeTest, PlaneFacesUpAndWedgeRisesTowardsPlusZ) {
    const Mesh plane = BuildUnitShape(MeshShape::Plane);
    for (const auto& v : plane.vertices) EXPECT_EQ(v.normal, glm::vec3(0.0f, 1.0f, 0.0f));
    // The wedge's top edge is at the back (+Z): every vertex at full height has z = +0.5.
    const Mesh wedge = BuildUnitShape(MeshShape::Wedge);
    for (const auto& v : wedge.vertices) {
        if (v.position.y > 0.49f) {
            EXPECT_FLOAT_EQ(v.position.z, 0.5f);
        }
    }
    EXPECT_TRUE(BuildUnitShape(MeshShape::TriangleMesh).vertices.empty());
}

TEST(MeshShapeTest, NamesRoundTripAndRampIsAWedge) {
    for (int s = 0; s <= 5; ++s) {
        const auto shape = static_cast<MeshShape>(s);
        EXPECT_EQ(MeshShapeFromName(MeshShapeName(shape)), shape);
    }
    EXPECT_EQ(MeshShapeFromName("ramp"), MeshShape::Wedge);
    EXPECT_FALSE(MeshShapeFromName("cone").has_value());
}

TEST(MeshTest, ValidityAndNormals) {
    Mesh m;
    m.vertices = {{{0, 0, 0}}, {{0, 0, 1}}, {{1, 0, 0}}, {{1, 0, 1}}};
    m.indices = {0, 1, 2, 2, 1, 3};
    EXPECT_TRUE(m.IsValid());
    m.RecalculateNormals();
    for (const auto& v : m.vertices) EXPECT_NEAR(v.normal.y, 1.0f, 1e-5f);
    m.indices.push_back(4);
    EXPECT_FALSE(m.IsValid());  // a stray index and a count that is not a multiple of three

    // Faceted: one vertex triple per triangle, with the face normal; bad triangles are skipped.
    const Mesh f = Mesh::Faceted({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 1, 2, 0, 1, 9});
    ASSERT_EQ(f.vertices.size(), 3u);
    for (const auto& v : f.vertices) EXPECT_NEAR(v.normal.z, -1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
