/*
 * Builds the unit meshes for the built-in shapes and maps shapes to and from their text names.
 * BuildUnitShape picks a builder; the flat-sided shapes are assembled from AddQuad and
 * AddTriangle, while the cylinder and sphere compute rings of vertices from sines and cosines.
 * Each builder lists corners so that cross(b - a, c - a) points outwards, and reordering them
 * would turn a face inside out. Vertices are shared only where the surface is smooth, so hard
 * edges keep separate normals.
 */
#include "engine/graphics/MeshShape.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>

namespace engine {
namespace {

// Indexed by the numeric value of MeshShape, so the order here must follow the enum.
constexpr std::array<std::string_view, 6> kNames = {"box", "cylinder", "sphere", "wedge", "plane", "mesh"};

// Appends a flat quad a-b-c-d (counter-clockwise seen from the front) with one normal.
void AddQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    // Only a, b and c set the normal, so d must lie in their plane, and the three must not be in
    // line or normalize divides by zero.
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, {0, 0}});
    m.vertices.push_back({b, n, {1, 0}});
    m.vertices.push_back({c, n, {1, 1}});
    m.vertices.push_back({d, n, {0, 1}});
    // Two triangles split the quad along its a-c diagonal.
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// The single-triangle counterpart of AddQuad, with the same corner order and flat normal; used for
// the wedge's sides.
void AddTriangle(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, {0, 0}});
    m.vertices.push_back({b, n, {1, 0}});
    m.vertices.push_back({c, n, {0, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// Each face has its own four vertices, 24 in all, because a corner needs a different normal on
// each of its three faces.
Mesh Box() {
    Mesh m;
    const float h = 0.5f;
    // Here b - a is (0, 1, 0) and c - a is (0, 1, 1), whose cross product is (1, 0, 0), the
    // outward side.
    AddQuad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h});      // +X
    AddQuad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h});  // -X
    AddQuad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h});      // +Y
    AddQuad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h});  // -Y
    AddQuad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});      // +Z
    AddQuad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h});  // -Z
    return m;
}

Mesh Wedge() {
    Mesh m;
    const float h = 0.5f;
    AddQuad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h});  // bottom
    AddQuad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h});      // back wall (+Z)
    // Runs from the bottom edge at -Z to the top edge at +Z, so its normal leans up and towards
    // -Z.
    AddQuad(m, {-h, -h, -h}, {-h, h, h}, {h, h, h}, {h, -h, -h});    // slope
    AddTriangle(m, {h, -h, -h}, {h, h, h}, {h, -h, h});              // +X side
    AddTriangle(m, {-h, -h, h}, {-h, h, h}, {-h, -h, -h});           // -X side
    return m;
}

// A single face with no underside; its one normal is +Y.
Mesh Plane() {
    Mesh m;
    const float h = 0.5f;
    AddQuad(m, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h});
    return m;
}

Mesh Cylinder(int segments) {
    Mesh m;
    const float r = 0.5f;
    const float h = 0.5f;
    // Side: a ring of shared vertices with radial normals, seam duplicated for the uvs.
    const auto sideBase = static_cast<std::uint32_t>(m.vertices.size());
    // Runs one step past the last segment: the extra pair repeats the first position with u = 1,
    // so the texture does not run backwards across the last segment.
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const float a = t * glm::two_pi<float>();
        const glm::vec3 n(std::sin(a), 0.0f, std::cos(a));
        m.vertices.push_back({{n.x * r, -h, n.z * r}, n, {t, 0}});
        m.vertices.push_back({{n.x * r, h, n.z * r}, n, {t, 1}});
    }
    for (int i = 0; i < segments; ++i) {
        // Vertices alternate bottom and top, so segment 3 uses 6 and 8 below, 7 and 9 above.
        const std::uint32_t b0 = sideBase + static_cast<std::uint32_t>(2 * i);
        const std::uint32_t t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        m.indices.insert(m.indices.end(), {b0, b1, t1, b0, t1, t0});
    }
    // Caps: a fan around a centre vertex.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap == 0 ? h : -h;
        const glm::vec3 n(0.0f, cap == 0 ? 1.0f : -1.0f, 0.0f);
        const auto centre = static_cast<std::uint32_t>(m.vertices.size());
        m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
        // The rim is repeated for each cap because the side's vertices carry radial normals, not
        // vertical ones.
        for (int i = 0; i <= segments; ++i) {
            const float a = static_cast<float>(i) / static_cast<float>(segments) * glm::two_pi<float>();
            m.vertices.push_back({{std::sin(a) * r, y, std::cos(a) * r},
                                  n,
                                  {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}});
        }
        for (int i = 0; i < segments; ++i) {
            const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(i);
            // Seen from below, the same ring runs the other way round, so the bottom cap swaps two
            // indices to face -Y.
            if (cap == 0) {
                m.indices.insert(m.indices.end(), {centre, a, a + 1});
            } else {
                m.indices.insert(m.indices.end(), {centre, a + 1, a});
            }
        }
    }
    return m;
}

// Rows of points from the bottom pole to the top; each unit direction is both the normal and,
// halved, the position. With 24 slices and 14 stacks this gives 25 * 15 = 375 vertices.
Mesh Sphere(int slices, int stacks) {
    Mesh m;
    for (int j = 0; j <= stacks; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(stacks);
        const float polar = v * glm::pi<float>();  // 0 at the bottom pole
        for (int i = 0; i <= slices; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(slices);
            const float a = u * glm::two_pi<float>();
            const glm::vec3 n(std::sin(polar) * std::sin(a), -std::cos(polar), std::sin(polar) * std::cos(a));
            m.vertices.push_back({n * 0.5f, n, {u, v}});
        }
    }
    const auto row = static_cast<std::uint32_t>(slices + 1);
    for (int j = 0; j < stacks; ++j) {
        for (int i = 0; i < slices; ++i) {
            // Corner a sits at row j, column i. With rows of 25, j = 1 and i = 2 give a = 27, b =
            // 28, c = 52 and d = 53.
            const std::uint32_t a = static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
            const std::uint32_t b = a + 1, c = a + row, d = a + row + 1;
            // At the bottom pole a and b coincide, and at the top pole c and d do, so the triangle
            // that would have no area is left out.
            if (j > 0) m.indices.insert(m.indices.end(), {a, b, d});
            if (j < stacks - 1) m.indices.insert(m.indices.end(), {a, d, c});
        }
    }
    return m;
}

}  // namespace

// A value outside the enum yields "?" instead of reading past the table.
std::string_view MeshShapeName(MeshShape shape) {
    const auto i = static_cast<std::size_t>(shape);
    return i < kNames.size() ? kNames[i] : std::string_view("?");
}

std::optional<MeshShape> MeshShapeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<MeshShape>(i);
    }
    // An extra spelling accepted on input only; MeshShapeName gives "wedge" back. Matching is
    // exact, including case.
    if (name == "ramp") return MeshShape::Wedge;
    return std::nullopt;
}

// Builds the mesh anew on each call, so a caller drawing repeatedly should keep the result.
Mesh BuildUnitShape(MeshShape shape) {
    switch (shape) {
        case MeshShape::Box:
            return Box();
        case MeshShape::Cylinder:
            return Cylinder(24);
        case MeshShape::Sphere:
            return Sphere(24, 14);
        case MeshShape::Wedge:
            return Wedge();
        case MeshShape::Plane:
            return Plane();
        case MeshShape::TriangleMesh:
            break;
    }
    return {};
}

}  // namespace engine
