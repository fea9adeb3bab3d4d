/*
 * Builds indexed triangle meshes and checks them before use. Grid and Ramp lay down the vertices
 * first and then the indices that refer to them, so the index arithmetic depends on the order in
 * which the vertices were appended. Validate reports the first problem it meets, and neither
 * builder calls it.
 */
#include "engine/physics/TriangleMesh.h"

#include <glm/trigonometric.hpp>

#include <fmt/format.h>

#include <cmath>

namespace engine {

std::string TriangleMesh::Validate() const {
    // Zero is a multiple of 3, so the next check would let an empty list through.
    if (indices.empty()) return "indices: a mesh needs at least one triangle";
    if (indices.size() % 3 != 0) return fmt::format("indices: {} is not a multiple of 3", indices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const glm::vec3& v = vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return fmt::format("vertices[{}]: must be finite", i);
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // Also catches a mesh that has indices but no vertices, since index 0 is already past the
        // end.
        if (indices[i] >= vertices.size())
            return fmt::format("indices[{}]: {} is past the {} vertices", i, indices[i], vertices.size());
    }
    return {};
}

TriangleMesh TriangleMesh::Grid(float sizeX, float sizeZ, int cells) {
    TriangleMesh mesh;
    // Keeps the divisions by n below away from zero; 0 or a negative count gives a single cell.
    if (cells < 1) cells = 1;
    const auto n = static_cast<std::uint32_t>(cells);
    for (std::uint32_t i = 0; i <= n; ++i) {
        for (std::uint32_t j = 0; j <= n; ++j) {
            const float x = -0.5f * sizeX + sizeX * static_cast<float>(i) / static_cast<float>(n);
            const float z = -0.5f * sizeZ + sizeZ * static_cast<float>(j) / static_cast<float>(n);
            mesh.vertices.emplace_back(x, 0.0f, z);
        }
    }
    // Wound counter-clockwise seen from above, so the faces point up.
    for (std::uint32_t i = 0; i < n; ++i) {
        for (std::uint32_t j = 0; j < n; ++j) {
            // Vertices were appended with j running fastest, so one step in x is n + 1 entries.
            // With n = 2, cell (1, 0) has a = 3, b = 4, c = 6 and d = 7.
            const std::uint32_t a = i * (n + 1) + j;
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + n + 1;
            const std::uint32_t d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {a, b, c, c, b, d});
        }
    }
    return mesh;
}

TriangleMesh TriangleMesh::Ramp(float width, float height, float angleDegrees, float topLength,
                                bool symmetric) {
    const float run = height / std::tan(glm::radians(angleDegrees));
    // The profile in (z, y), from the foot of the slope round to the back.
    std::vector<std::pair<float, float>> profile = {{0.0f, 0.0f}, {run, height}, {run + topLength, height}};
    // The back foot closes the profile. Height 1 at 45 degrees with a top of 2 has run 1, so it
    // lands at z = 4 when symmetric and at z = 3, below the top's end, when not.
    profile.emplace_back(symmetric ? 2.0f * run + topLength : run + topLength, 0.0f);

    TriangleMesh mesh;
    const auto count = static_cast<std::uint32_t>(profile.size());
    for (const auto& [z, y] : profile) mesh.vertices.emplace_back(-0.5f * width, y, z);
    for (const auto& [z, y] : profile) mesh.vertices.emplace_back(0.5f * width, y, z);
    auto left = [](std::uint32_t i) { return i; };
    auto right = [count](std::uint32_t i) { return count + i; };
    // Faces round the profile (slopes, top, bottom), wound to face outwards.
    for (std::uint32_t i = 0; i < count; ++i) {
        // Wraps from the last point to the first, which makes the bottom face.
        const std::uint32_t j = (i + 1) % count;
        mesh.indices.insert(mesh.indices.end(), {left(i), left(j), right(j), left(i), right(j), right(i)});
    }
    // The two side caps, fans from the first profile point.
    for (std::uint32_t k = 1; k + 1 < count; ++k) {
        // The caps face opposite ways, so the left one lists its points in reverse. A fan fits
        // because the profile is convex.
        mesh.indices.insert(mesh.indices.end(), {left(0), left(k + 1), left(k)});
        mesh.indices.insert(mesh.indices.end(), {right(0), right(k), right(k + 1)});
    }
    return mesh;
}

}  // namespace engine
