#pragma once
// Triangle soup for MeshCollider (ground and course geometry), with builders for the common shapes.

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct TriangleMesh {
    std::vector<glm::vec3> vertices;     // object space, metres
    std::vector<std::uint32_t> indices;  // three per triangle, into vertices

    std::size_t triangleCount() const { return indices.size() / 3; }
    // An empty string when usable, else the problem ("indices: 7 is not a multiple of 3").
    std::string Validate() const;

    // A flat grid on y = 0 centred on the origin, sizeX by sizeZ metres, cells per side (>= 1).
    static TriangleMesh Grid(float sizeX, float sizeZ, int cells);
    // A solid wedge rising along +Z from z = 0: width (x, centred), a slope of the given angle in degrees
    // up to height, a flat top of topLength, and a slope back down if symmetric is set. Metres.
    static TriangleMesh Ramp(float width, float height, float angleDegrees, float topLength, bool symmetric);
};

}  // namespace engine
