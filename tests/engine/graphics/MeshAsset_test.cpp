/*
 * Feeds small OBJ texts to ParseObjMesh and checks vertex counts, normals and the exact wording of
 * refusals, then follows mesh files through scene loading. For the second part a fixture writes
 * .obj and template files into its own folder and points CD_ASSETS_DIR at it. TemplateLoader then
 * builds the objects, and the MeshRenderer components are compared by the mesh they hold.
 * MeshAssets is reached through static calls and keeps its state from one test to the next, so the
 * fixture clears it before and after each test.
 */
#include "engine/graphics/MeshAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scenedata/SceneDataError.h"
#include "engine/scenedata/TemplateLoader.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

// One text the parser accepts. The vertex count is taken after sharing: the six corners of the
// third row name four distinct v//vn pairs, so it expects 4 and not 6.
struct GoodMesh {
    const char* name;
    const char* text;
    std::size_t vertices;
    std::size_t triangles;
};

// Shared corners (v//vn) are one vertex; corners without a normal get their face's own vertex.
const GoodMesh kGood[] = {
    {"triangle", "v 0 0 0\nv 1 0 0\nv 0 0 -1\nf 1 2 3\n", 3, 1},
    {"quad split in two", "v 0 0 0\nv 1 0 0\nv 1 0 -1\nv 0 0 -1\nf 1 2 3 4\n", 4, 2},
    {"shared corners with normals",
     "# two triangles of one quad\no quad\ng top\ns off\nv 0 0 0\nv 1 0 0\nv 1 0 -1\nv 0 0 -1\nvn 0 2 0\n"
     "f 1//1 2//1 3//1\nf 1//1 3//1 4//1\n",
     4, 2},
    {"CRLF, tabs and exponents", "v 0 0 0\r\nv\t1e0 0 0\r\nv 0 0 -1.5E-1\r\n\r\nf 1 2 3\r\n", 3, 1},
};

// For the first triangle, (1,0,0) cross (0,0,-1) gives (0,1,0), the normal expected here. The
// third row states its normal as 0 2 0, so a dot product of 1 also proves that normals from the
// file are scaled to unit length.
TEST(MeshAssetTest, ReadsTheSubsetWeWrite) {
    for (const GoodMesh& c : kGood) {
        SCOPED_TRACE(c.name);
        const Mesh m = ParseObjMesh(c.text, "t.obj");
        ASSERT_TRUE(m.IsValid());
        EXPECT_EQ(m.vertices.size(), c.vertices);
        EXPECT_EQ(m.triangleCount(), c.triangles);
        for (const MeshVertex& v : m.vertices) {
            // Every face above lies flat, wound counter-clockwise seen from above.
            EXPECT_NEAR(glm::dot(v.normal, glm::vec3(0, 1, 0)), 1.0f, 1e-5f);
        }
    }
}

// A refused text and the start of its message. A prefix is enough because some messages go on, as
// the one for index 4 does with the number of vertices defined so far.
struct BadMesh {
    const char* text;
    const char* error;  // the whole message begins with it
};

// Line numbers count from 1. The two "no faces" rows carry none, since that fault belongs to the
// whole text. 1e40 is beyond a float's range of about 3.4e38 and gets the wording for unreadable
// numbers, while inf and nan get the wording for non-finite ones.
const BadMesh kBad[] = {
    {"v 0 0 0\nv 1 x 0\n", "t.obj:2: 'x' is not a number"},
    {"v 0 0\n", "t.obj:1: expected three numbers"},
    {"v 0 0 0 1\n", "t.obj:1: expected three numbers, found more"},
    {"v 0 0 0\nv 1 0 0\nv 0 0 inf\n", "t.obj:3: 'inf' is not a finite number"},
    {"v 0 0 nan\n", "t.obj:1: 'nan' is not a finite number"},
    {"v 1e40 0 0\n", "t.obj:1: '1e40' is not a number"},
    {"v 0 0 0\nv 1 0 0\nv 0 0 1\nf 1 2 4\n", "t.obj:4: vertex index 4 is out of range (3 defined before this line)"},
    {"v 0 0 0\nv 1 0 0\nv 0 0 1\nf 0 1 2\n", "t.obj:4: vertex index 0 is out of range"},
    {"v 0 0 0\nv 1 0 0\nv 0 0 1\nf -1 1 2\n", "t.obj:4: vertex index -1 is out of range"},
    {"v 0 0 0\nv 1 0 0\nv 0 0 1\nvn 0 1 0\nf 1//2 2//1 3//1\n", "t.obj:5: normal index 2 is out of range"},
    {"v 0 0 0\nv 1 0 0\nv 0 0 1\nf 1/1 2 3\n", "t.obj:4: '1/1': a corner is written v or v//vn"},
    {"v 0 0 0\nv 1 0 0\nf 1 2\n", "t.obj:3: a face needs three or four corners"},
    {"v 0 0 0\nv 1 0 0\nv 0 0 1\nv 1 0 1\nv 2 0 2\nf 1 2 3 4 5\n", "t.obj:6: a face has more than four corners"},
    {"vn 0 0 0\n", "t.obj:1: a normal of zero length"},
    {"v 0 0 0\nvt 0 0\n", "t.obj:2: unknown statement 'vt'"},
    {"# nothing but a point\nv 0 0 0\n", "t.obj: no faces"},
    {"", "t.obj: no faces"},
};

TEST(MeshAssetTest, BadTextIsAnErrorNamingFileAndLine) {
    for (const BadMesh& c : kBad) {
        SCOPED_TRACE(c.text);
        try {
            ParseObjMesh(c.text, "t.obj");
            ADD_FAILURE() << "no error";
        } catch (const MeshAssetError& error) {
            // rfind with position 0 can match at the very start and nowhere else, so this is a
            // prefix test.
            EXPECT_EQ(std::string(error.what()).rfind(c.error, 0), 0u) << error.what();
        }
    }
}

TEST(MeshAssetTest, VertexCountIsCapped) {
    // Faces without normals make three vertices each: one face past the cap is refused on its line.
    std::string text = "v 0 0 0\nv 1 0 0\nv 0 0 1\n";
    // With the cap at 65536 this is 21845 faces, or 65535 vertices; one more face would make
    // 65538.
    const std::size_t faces = kMaxMeshAssetVertices / 3;
    for (std::size_t i = 0; i < faces; ++i) text += "f 1 2 3\n";
    EXPECT_EQ(ParseObjMesh(text, "big.obj").vertices.size(), faces * 3);
    text += "f 1 2 3\nf 1 2 3\n";
    try {
        ParseObjMesh(text, "big.obj");
        ADD_FAILURE() << "no error";
    } catch (const MeshAssetError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "big.obj:" + std::to_string(3 + faces + 1) + ": more than 65536 vertices");
    }
}

// Scene data names mesh files: renderers naming one file share one mesh (one upload), a broken file
// draws nothing and is listed for --validate-assets, a missing file is refused as any missing asset.
struct MeshFilesFixture : ::testing::Test {
    // The process id keeps test runs going on at the same time out of each other's files.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("cd-mesh-assets-" + std::to_string(::getpid()));
    void SetUp() override {
        std::filesystem::create_directories(dir / "Meshes");
        Write("Meshes/tri.obj", "v 0 0 0\nv 1 0 0\nv 0 0 -1\nf 1 2 3\n");
        Write("Meshes/broken.obj", "v 0 0 0\nv 1 0 0\nv 0 0 -1\nf 1 2 9\n");
        ::setenv("CD_ASSETS_DIR", dir.c_str(), 1);
        // A mesh cached by an earlier test would otherwise be returned in place of the file just
        // written.
        MeshAssets::Clear();
    }
    void TearDown() override {
        ::unsetenv("CD_ASSETS_DIR");
        MeshAssets::Clear();
        std::filesystem::remove_all(dir);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it. The stream creates no folders, so the folder part of the name must
    // already exist; SetUp makes Meshes.
    void Write(const std::string& file, const std::string& text) {
        std::ofstream(dir / file, std::ios::binary) << text;
    }
    // Both arguments are pasted into the JSON unescaped, so they must hold no quotes or
    // backslashes.
    static std::string Renderer(const std::string& name, const std::string& mesh) {
        return "{\"name\": \"" + name + "\", \"components\": {\"MeshRenderer\": {\"shape\": \"TriangleMesh\", " +
               "\"mesh\": \"" + mesh + "\"}}}";
    }
};

TEST_F(MeshFilesFixture, RenderersShareAFileAndABrokenOneDrawsNothing) {
    Write("Car.json", "{\"name\": \"Car\", \"children\": [" + Renderer("A", "tri") + ", " +
                          Renderer("B", "Meshes/tri") + ", " + Renderer("C", "broken") + "]}");
    Scene scene;
    TemplateLoader loader(dir);
    // Empties the log, so the lines taken after loading come from this load.
    Log::Memory().Take();
    GameObject& car = *loader.Instantiate(scene, "Car").at(0);
    const auto renderers = car.GetComponentsInChildren<MeshRenderer>();
    ASSERT_EQ(renderers.size(), 3u);
    const MeshRenderer* a = renderers[0];
    const MeshRenderer* b = renderers[1];
    const MeshRenderer* c = renderers[2];
    EXPECT_EQ(a->mesh()->triangleCount(), 1u);
    // Pointer equality: "tri" and "Meshes/tri" must resolve to one file and one mesh object, not
    // to two equal copies.
    EXPECT_EQ(a->mesh(), b->mesh());
    EXPECT_EQ(a->meshVersion(), b->meshVersion());
    EXPECT_EQ(a->meshAsset(), "tri");
    ASSERT_TRUE(c->mesh());
    // The broken file gives a mesh without indices and not a null pointer, so the renderer still
    // has something to point at.
    EXPECT_TRUE(c->mesh()->indices.empty());
    EXPECT_NE(c->meshVersion(), a->meshVersion());
    const auto problems = MeshAssets::Problems();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind("Meshes/broken.obj:4: vertex index 9 is out of range", 0), 0u) << problems[0];
    const auto lines = Log::Memory().Take();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().text.find("Meshes/broken.obj:4"), std::string::npos);

    // Unlike a file that fails to parse, a file that does not exist stops the whole Instantiate
    // call, and the error shows the name with its folder and extension added.
    Write("Lost.json", Renderer("Lost", "nowhere"));
    try {
        loader.Instantiate(scene, "Lost");
        ADD_FAILURE() << "a missing mesh file was accepted";
    } catch (const SceneDataError& error) {
        EXPECT_NE(std::string(error.what()).find("Meshes/nowhere.obj"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace engine
