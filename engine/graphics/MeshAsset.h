#pragma once
// Triangle meshes stored as files under the assets folder (assets/Meshes/*.obj), read with our own
// small Wavefront OBJ reader and cached per file, so every renderer naming a file shares one mesh (and
// the renderer one upload). Main thread.
//
// The subset read: "v x y z", "vn x y z", "f" with three or four corners written "v" or "v//vn"
// (1-based; a quad is split into two triangles), "#" comments, and "o", "g", "s" lines, which are
// ignored. Corners without a normal get their face's normal. Anything else is an error naming the file
// and the line.

#include "engine/graphics/Mesh.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Most vertices one mesh file may produce (its corners with distinct position and normal).
inline constexpr std::size_t kMaxMeshAssetVertices = 65536;

// What is wrong with a mesh text: "<source>:<line>: <problem>".
class MeshAssetError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The mesh of an OBJ text; source names it in errors. Throws MeshAssetError for a malformed number, a
// non-finite value, an index out of range, a face that is not a triangle or quad, an unknown statement,
// more than kMaxMeshAssetVertices vertices, or a text without a single face.
Mesh ParseObjMesh(std::string_view text, std::string_view source);

// A mesh file as the renderers share it; a file that cannot be read holds an empty mesh and the error.
struct MeshAsset {
    std::shared_ptr<const Mesh> mesh;
    std::uint64_t version = 0;  // as MeshRenderer::meshVersion, one per loaded file
    std::string error;          // "" when the file was read
};

class MeshAssets {
  public:
    // The mesh a name refers to: "car_body" is assets/Meshes/car_body.obj, a name with a folder
    // ("Meshes/x") gets only the extension. Read on first use; a failure is logged once and kept.
    static const MeshAsset& Load(const std::string& name);
    // The file a name refers to, relative to the assets folder.
    static std::string FileOf(const std::string& name);
    // Every file loaded so far that could not be read, as "<file>:<line>: <problem>" (for
    // --validate-assets, after the templates were read).
    static std::vector<std::string> Problems();
    // Forgets every loaded file (tests, edited assets).
    static void Clear();
};

}  // namespace engine
