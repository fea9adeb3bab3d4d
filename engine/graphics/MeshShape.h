#pragma once
// The shapes a MeshRenderer can draw, and the unit meshes the renderer scales by the renderer's size.

#include "engine/graphics/Mesh.h"
#include "engine/io/RecordFields.h"

#include <optional>
#include <string_view>

namespace engine {

enum class MeshShape : int {
    Box = 0,       // size = full extents
    Cylinder = 1,  // upright along Y; size.x and size.z are the diameters, size.y the height
    Sphere = 2,    // size = diameters along each axis
    Wedge = 3,     // a ramp: full width along X, rising along +Z from 0 at the front to size.y at the back
    Plane = 4,     // flat, facing +Y; size.x by size.z (size.y ignored)
    TriangleMesh = 5,  // the renderer's own mesh, in local units scaled by size
};
CD_ENUM(MeshShape, Box, Cylinder, Sphere, Wedge, Plane, TriangleMesh)

// "box", "cylinder", "sphere", "wedge", "plane", "mesh".
std::string_view MeshShapeName(MeshShape shape);
std::optional<MeshShape> MeshShapeFromName(std::string_view name);

// The shape as a mesh centred on the origin within the unit cube [-0.5, 0.5]^3 (the plane at y = 0),
// with outward normals and uvs. TriangleMesh has no unit mesh: it returns an empty mesh.
Mesh BuildUnitShape(MeshShape shape);

}  // namespace engine
