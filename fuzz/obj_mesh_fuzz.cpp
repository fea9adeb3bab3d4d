// Mesh files (assets/Meshes/*.obj, named by the vehicles' and maps' templates): a malformed file is a
// MeshAssetError naming the line; a mesh that reads is one the renderers can draw.
#include "engine/graphics/MeshAsset.h"
#include "fuzz/ForgetLog.h"
#include "fuzz/FuzzCheck.h"

#include <cmath>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::ForgetLog forget;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Mesh mesh;
    try {
        mesh = engine::ParseObjMesh(text, "fuzz.obj");
    } catch (const engine::MeshAssetError&) {
        return 0;
    }
    CD_FUZZ_CHECK(mesh.IsValid() && mesh.triangleCount() > 0);
    CD_FUZZ_CHECK(mesh.vertices.size() <= engine::kMaxMeshAssetVertices);
    for (const engine::MeshVertex& vertex : mesh.vertices) {
        for (int i = 0; i < 3; ++i)
            CD_FUZZ_CHECK(std::isfinite(vertex.position[i]) && std::isfinite(vertex.normal[i]));
    }
    return 0;
}
