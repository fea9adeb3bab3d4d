#pragma once
// Vertex and index data of a triangle mesh in an object's local space, as the renderer uploads it.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    // Three indices per triangle; a triangle's front is where cross(b - a, c - a) points.
    std::vector<std::uint32_t> indices;

    std::size_t triangleCount() const { return indices.size() / 3; }
    // True when the index count is a multiple of three and every index names a vertex.
    bool IsValid() const;
    // Replaces every normal with the area-weighted average of the faces that share the vertex.
    void RecalculateNormals();

    // A faceted mesh from a triangle soup (positions and three indices per triangle): every triangle
    // gets its own vertices with the face normal, so edges stay sharp. Stray indices are skipped.
    static Mesh Faceted(const std::vector<glm::vec3>& positions, const std::vector<std::uint32_t>& indices);
};

// A process-wide mesh version that never repeats, so a renderer sees when the mesh it draws changed
// even when a new mesh lands at a freed one's address.
std::uint64_t NextMeshVersion();

}  // namespace engine
