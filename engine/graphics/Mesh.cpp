/*
 * Checks and builds triangle meshes and hands out their version numbers. Smooth normals come from
 * summing face normals at shared vertices, whereas the faceted builder gives each triangle three
 * vertices of its own, so no normal is ever shared. Both turn a face without area into an upward
 * normal instead of dividing by zero.
 */
#include "engine/graphics/Mesh.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <atomic>

namespace engine {

std::uint64_t NextMeshVersion() {
    static std::atomic<std::uint64_t> version{0};
    // The increment comes first, so the first version is 1 and 0 stays free for a renderer that
    // was never given a mesh.
    return ++version;
}

bool Mesh::IsValid() const {
    if (indices.size() % 3 != 0) return false;
    for (std::uint32_t i : indices) {
        if (i >= vertices.size()) return false;
    }
    return true;
}

void Mesh::RecalculateNormals() {
    // The loops below index vertices unchecked, so an invalid mesh keeps its old normals.
    if (!IsValid()) return;
    for (auto& v : vertices) v.normal = glm::vec3(0.0f);
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        MeshVertex& a = vertices[indices[i]];
        MeshVertex& b = vertices[indices[i + 1]];
        MeshVertex& c = vertices[indices[i + 2]];
        // The unnormalised cross product weighs each face by its area.
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (auto& v : vertices) {
        const float len = glm::length(v.normal);
        // Also catches vertices that no face uses, whose sum is still zero.
        v.normal = len > 1e-12f ? v.normal / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}

Mesh Mesh::Faceted(const std::vector<glm::vec3>& positions, const std::vector<std::uint32_t>& indices) {
    Mesh m;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= positions.size() || indices[i + 1] >= positions.size() ||
            indices[i + 2] >= positions.size())
            continue;
        const glm::vec3 a = positions[indices[i]], b = positions[indices[i + 1]],
                        c = positions[indices[i + 2]];
        const glm::vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        const glm::vec3 normal = len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        // Planar uvs from the dominant axis, so a texture tiles in metres.
        const glm::vec3 an = glm::abs(normal);
        const auto uv = [&](const glm::vec3& p) {
            // A face pointing along Y maps (x, z), along X (z, y), along Z (x, y); ties go to Y
            // first, then X.
            return an.y >= an.x && an.y >= an.z ? glm::vec2(p.x, p.z)
                                                : (an.x >= an.z ? glm::vec2(p.z, p.y) : glm::vec2(p.x, p.y));
        };
        m.vertices.push_back({a, normal, uv(a)});
        m.vertices.push_back({b, normal, uv(b)});
        m.vertices.push_back({c, normal, uv(c)});
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    }
    return m;
}

}  // namespace engine
