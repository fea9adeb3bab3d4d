/*
 * Turns OBJ text into a Mesh and keeps one result per file. Load maps a name to a file and, on the
 * first request, has Read fetch the text and pass it to ParseObjMesh, which walks it line by line
 * with a LineReader. Parse problems travel as MeshAssetError up to Read, which swaps them for an
 * empty mesh plus the message, so callers of Load get an entry either way. The cache is shared by
 * Load, Problems and Clear.
 */
#include "engine/graphics/MeshAsset.h"

#include "engine/core/Log.h"
#include "engine/io/AssetsDir.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>
#include <utility>

namespace engine {
namespace {

// A cursor over one line that knows its source and line number, so a failure at any depth can say
// where it happened. It holds views only; the text must outlive it.
class LineReader {
  public:
    LineReader(std::string_view source, std::size_t line, std::string_view rest)
        : source_(source), line_(line), rest_(rest) {}

    [[noreturn]] void Fail(const std::string& problem) const {
        throw MeshAssetError(std::string(source_) + ":" + std::to_string(line_) + ": " + problem);
    }

    // The next blank-separated word, or "" at the end of the line. A plain loop: find_first_of over a
    // set of three calls memchr for every character, a tenth of reading the car's meshes.
    std::string_view Word() {
        std::size_t start = 0;
        while (start < rest_.size() && IsBlank(rest_[start])) ++start;
        if (start == rest_.size()) {
            // Stays empty from here on, so further calls keep returning "", which is what ends the
            // loop over a face's corners.
            rest_ = {};
            return {};
        }
        std::size_t end = start;
        while (end < rest_.size() && !IsBlank(rest_[end])) ++end;
        const std::string_view word = rest_.substr(start, end - start);
        rest_.remove_prefix(end);
        return word;
    }

    float Number() {
        const std::string_view word = Word();
        if (word.empty()) Fail("expected three numbers");
        float value = 0.0f;
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        // A number must use up the whole word: "1.5x" parses as 1.5 but stops before the x, and is
        // refused.
        if (ec != std::errc() || end != word.data() + word.size()) {
            Fail("'" + std::string(word) + "' is not a number");
        }
        // from_chars accepts "inf" and "nan", so they have to be caught separately.
        if (!std::isfinite(value)) Fail("'" + std::string(word) + "' is not a finite number");
        return value;
    }

    glm::vec3 Vector() {
        glm::vec3 v;
        for (int i = 0; i < 3; ++i) v[i] = Number();
        if (!Word().empty()) Fail("expected three numbers, found more");
        return v;
    }

    // A 1-based index into count items, as a 0-based one.
    std::uint32_t Index(std::string_view text, std::size_t count, const char* what) const {
        long long value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size()) {
            Fail("'" + std::string(text) + "' is not a " + what + " index");
        }
        // Zero and negative indices are refused, and count covers only what was read so far, so a
        // face must come after the vertices and normals it names. With 8 items, 1 to 8 pass and
        // become 0 to 7.
        if (value < 1 || static_cast<unsigned long long>(value) > count) {
            Fail(std::string(what) + " index " + std::to_string(value) + " is out of range (" +
                 std::to_string(count) + " defined before this line)");
        }
        return static_cast<std::uint32_t>(value - 1);
    }

  private:
    // The carriage return counts as blank because lines are cut at '\n' alone; files with CRLF
    // endings would otherwise carry it into their last word.
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

    std::string_view source_;
    std::size_t line_;
    std::string_view rest_;
};

struct Corner {
    std::uint32_t position = 0;
    // Wider than the position so that -1 fits beside every 32-bit index.
    std::int64_t normal = -1;  // -1: none given
};

// Splits one corner word at its first slash. "7//3" gives position 6 and normal 2, and "7" gives
// position 6 and no normal.
Corner ReadCorner(const LineReader& reader, std::string_view word, std::size_t positions, std::size_t normals) {
    Corner corner;
    const std::size_t slash = word.find('/');
    corner.position = reader.Index(word.substr(0, slash), positions, "vertex");
    if (slash == std::string_view::npos) return corner;
    const std::string_view rest = word.substr(slash);
    // Three characters are the least that can hold "//" and a digit, so "7//" fails here, as does
    // "7/2/3" for its single slash.
    if (rest.size() < 3 || rest.substr(0, 2) != "//") {
        reader.Fail("'" + std::string(word) + "': a corner is written v or v//vn (texture coordinates are not read)");
    }
    corner.normal = reader.Index(rest.substr(2), normals, "normal");
    return corner;
}

}  // namespace

Mesh ParseObjMesh(std::string_view text, std::string_view source) {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    // Corners that name a normal, keyed position << 32 | normal (both below 2^32), to share vertices.
    std::unordered_map<std::uint64_t, std::uint32_t> shared;
    Mesh mesh;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        // A last line without a newline makes find return npos; the min turns that into the rest
        // of the text.
        const std::size_t newline = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, newline);
        text.remove_prefix(std::min(newline + 1, text.size()));
        ++lineNumber;
        LineReader reader(source, lineNumber, line);
        const std::string_view keyword = reader.Word();
        // Blank lines are skipped but have already been counted, so error messages match the line
        // numbers of an editor.
        if (keyword.empty() || keyword.front() == '#' || keyword == "o" || keyword == "g" || keyword == "s") {
            continue;
        }
        if (keyword == "v") {
            positions.push_back(reader.Vector());
        } else if (keyword == "vn") {
            const glm::vec3 n = reader.Vector();
            // Checked before normalize, which would divide by zero and put NaN into the mesh.
            if (glm::length(n) < 1e-6f) reader.Fail("a normal of zero length");
            normals.push_back(glm::normalize(n));
        } else if (keyword == "f") {
            std::array<Corner, 4> corners;
            std::size_t count = 0;
            for (std::string_view word = reader.Word(); !word.empty(); word = reader.Word()) {
                if (count == corners.size()) reader.Fail("a face has more than four corners");
                // The count is tested before the write, so a fifth corner fails instead of running
                // past the array.
                corners[count++] = ReadCorner(reader, word, positions.size(), normals.size());
            }
            if (count < 3) reader.Fail("a face needs three or four corners");
            const glm::vec3& a = positions[corners[0].position];
            const glm::vec3 across = glm::cross(positions[corners[1].position] - a,
                                                positions[corners[count - 1].position] - a) +
                                     glm::cross(positions[corners[count - 2].position] - a,
                                                positions[corners[count - 1].position] - a);
            const float length = glm::length(across);
            // A face whose corners lie on one line has no direction of its own and gets an upward
            // normal.
            const glm::vec3 faceNormal = length > 1e-12f ? across / length : glm::vec3(0.0f, 1.0f, 0.0f);
            std::array<std::uint32_t, 4> ids{};
            for (std::size_t i = 0; i < count; ++i) {
                const Corner& c = corners[i];
                // Position 2 with normal 5 gives 2 * 2^32 + 5 = 8589934597. Without a normal the
                // key is built but never looked up or stored.
                const std::uint64_t key =
                    (std::uint64_t{c.position} << 32) | static_cast<std::uint32_t>(c.normal);
                // Corners without a normal always get a new vertex, because they take the normal
                // of this one face. A cube of six such quads yields 24 vertices, not 8.
                auto found = c.normal >= 0 ? shared.find(key) : shared.end();
                if (found != shared.end()) {
                    ids[i] = found->second;
                    continue;
                }
                // Tested only when a vertex is about to be added, so reused corners don't count
                // towards the limit.
                if (mesh.vertices.size() >= kMaxMeshAssetVertices) {
                    reader.Fail("more than " + std::to_string(kMaxMeshAssetVertices) + " vertices");
                }
                ids[i] = static_cast<std::uint32_t>(mesh.vertices.size());
                mesh.vertices.push_back(MeshVertex{
                    positions[c.position],
                    c.normal >= 0 ? normals[static_cast<std::size_t>(c.normal)] : faceNormal, glm::vec2(0.0f)});
                if (c.normal >= 0) shared.emplace(key, ids[i]);
            }
            mesh.indices.insert(mesh.indices.end(), {ids[0], ids[1], ids[2]});
            // Splits the quad along the diagonal from corner 0 to corner 2, keeping the winding,
            // so both halves face the same way.
            if (count == 4) mesh.indices.insert(mesh.indices.end(), {ids[0], ids[2], ids[3]});
        } else {
            reader.Fail("unknown statement '" + std::string(keyword) + "' (v, vn and f are read)");
        }
    }
    // Belongs to no single line, so the message carries the source alone.
    if (mesh.indices.empty()) {
        throw MeshAssetError(std::string(source) + ": no faces");
    }
    return mesh;
}

namespace {

struct Cache {
    std::map<std::string, MeshAsset, std::less<>> files;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

MeshAsset Read(const std::string& file) {
    MeshAsset asset;
    // Taken outside the try, so a failed file also has a version of its own.
    asset.version = NextMeshVersion();
    try {
        const std::filesystem::path path = FindAssetsDir() / file;
        std::ifstream in(path, std::ios::binary);
        if (!in) throw MeshAssetError(file + ": cannot be read");
        std::ostringstream text;
        text << in.rdbuf();
        // The parser's views point into this temporary string, which lives until the call returns;
        // the mesh keeps copies of the values.
        asset.mesh = std::make_shared<const Mesh>(ParseObjMesh(text.str(), file));
    } catch (const std::exception& error) {
        asset.error = error.what();
        asset.mesh = std::make_shared<const Mesh>();
        Log::Error("mesh {}; drawing nothing for it", asset.error);
    }
    return asset;
}

}  // namespace

std::string MeshAssets::FileOf(const std::string& name) {
    return (name.find('/') == std::string::npos ? "Meshes/" : "") + name + ".obj";
}

const MeshAsset& MeshAssets::Load(const std::string& name) {
    // Keyed by file rather than name, so "car" and "Meshes/car" share one entry.
    const std::string file = FileOf(name);
    auto& files = TheCache().files;
    if (auto found = files.find(file); found != files.end()) return found->second;
    // A failed read is stored too, so the file isn't tried again until Clear. Map nodes don't
    // move, so the returned reference survives later loads, but not Clear.
    return files.emplace(file, Read(file)).first->second;
}

std::vector<std::string> MeshAssets::Problems() {
    std::vector<std::string> problems;
    // The map is ordered by file, so the list comes out sorted by path.
    for (const auto& [file, asset] : TheCache().files) {
        if (!asset.error.empty()) problems.push_back(asset.error);
    }
    return problems;
}

// Meshes still held through a shared_ptr live on; loading the file again gives it a new version.
void MeshAssets::Clear() { TheCache().files.clear(); }

}  // namespace engine
