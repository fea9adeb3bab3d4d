// Draws the game's application icon — a road running under an orange checkpoint arch with a chequered
// banner, on a rounded dark tile — once as an SVG and as PNGs at the sizes desktops ask for. Each shape is
// plain data, so the rasteriser and the SVG writer draw the same picture. Run through tools/make-icons;
// the outputs are committed under packaging/icons/.

#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr float kUnits = 512.0f;  // the picture is drawn on a 512 x 512 grid, y down
constexpr int kSub = 8;           // 8 x 8 samples per pixel: the 16 px icon still has clean edges
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

struct Vec {
    float x, y;
};

struct Color {
    std::uint8_t r, g, b;
};

// A filled shape: a rounded rectangle (radius > 0 or a plain one) or a polygon; clipped to the tile.
struct Shape {
    Color color;
    std::vector<Vec> polygon;  // empty for a rectangle
    Vec min{}, max{};
    float radius = 0.0f;
};

constexpr Color kPanel{0x1E, 0x24, 0x30};
constexpr Color kSky{0x2A, 0x32, 0x42};
constexpr Color kGrass{0x3D, 0xBB, 0x6B};
constexpr Color kRoad{0x3A, 0x44, 0x56};
constexpr Color kWhite{0xFF, 0xFF, 0xFF};
constexpr Color kOrange{0xFF, 0x9F, 0x1C};
constexpr Color kOrangeDark{0xE0, 0x82, 0x0A};
constexpr Color kInk{0x1A, 0x1A, 0x1A};

Shape Rect(Color c, Vec min, Vec max, float radius = 0.0f) {
    return Shape{c, {}, min, max, radius};
}

Shape Poly(Color c, std::vector<Vec> points) {
    return Shape{c, std::move(points), {}, {}, 0.0f};
}

// The tile every other shape is clipped to.
const Shape kTile = Rect(kPanel, {16, 16}, {496, 496}, 96);

std::vector<Shape> Picture() {
    std::vector<Shape> s;
    s.push_back(Rect(kSky, {0, 0}, {512, 300}));
    s.push_back(Rect(kGrass, {0, 300}, {512, 512}));
    s.push_back(Poly(kRoad, {{226, 300}, {286, 300}, {470, 512}, {42, 512}}));
    // Centre-line dashes shrinking towards the horizon.
    s.push_back(Poly(kWhite, {{252, 312}, {260, 312}, {262, 334}, {250, 334}}));
    s.push_back(Poly(kWhite, {{248, 356}, {264, 356}, {268, 394}, {244, 394}}));
    s.push_back(Poly(kWhite, {{241, 428}, {271, 428}, {277, 496}, {235, 496}}));
    // The checkpoint arch: two posts, a banner with a chequered strip.
    s.push_back(Rect(kOrangeDark, {92, 200}, {136, 460}, 10));
    s.push_back(Rect(kOrangeDark, {376, 200}, {420, 460}, 10));
    s.push_back(Rect(kOrange, {72, 116}, {440, 222}, 22));
    constexpr float kSquare = 32.0f, kLeft = 128.0f, kTop = 137.0f;
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 8; ++col) {
            const Vec min{kLeft + col * kSquare, kTop + row * kSquare};
            s.push_back(Rect((row + col) % 2 == 0 ? kInk : kWhite, min, {min.x + kSquare, min.y + kSquare}));
        }
    }
    return s;
}

bool Inside(const Shape& s, Vec p) {
    if (!s.polygon.empty()) {
        bool inside = false;
        const auto& pts = s.polygon;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                inside = !inside;
        }
        return inside;
    }
    const float cx = (s.min.x + s.max.x) / 2, cy = (s.min.y + s.max.y) / 2;
    const float qx = std::fabs(p.x - cx) - ((s.max.x - s.min.x) / 2 - s.radius);
    const float qy = std::fabs(p.y - cy) - ((s.max.y - s.min.y) / 2 - s.radius);
    return std::hypot(std::fmax(qx, 0.0f), std::fmax(qy, 0.0f)) + std::fmin(std::fmax(qx, qy), 0.0f) <=
           s.radius;
}

// Straight alpha RGBA, composited shape over shape from the subsample coverage.
std::vector<std::uint8_t> Rasterise(const std::vector<Shape>& shapes, int size) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * size * 4);
    const float scale = kUnits / static_cast<float>(size);
    std::vector<Color> samples(kSub * kSub);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0;
            int covered = 0;
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    const Vec p{(px + (sx + 0.5f) / kSub) * scale, (py + (sy + 0.5f) / kSub) * scale};
                    if (!Inside(kTile, p)) continue;
                    Color c = kTile.color;
                    for (const Shape& s : shapes)
                        if (Inside(s, p)) c = s.color;
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    ++covered;
                }
            }
            std::uint8_t* d = &out[(static_cast<std::size_t>(py) * size + px) * 4];
            if (covered == 0) continue;
            d[0] = static_cast<std::uint8_t>(std::lround(r / covered));
            d[1] = static_cast<std::uint8_t>(std::lround(g / covered));
            d[2] = static_cast<std::uint8_t>(std::lround(b / covered));
            d[3] = static_cast<std::uint8_t>(std::lround(255.0f * covered / (kSub * kSub)));
        }
    }
    return out;
}

bool WritePng(const std::filesystem::path& file, int size, const std::vector<std::uint8_t>& rgba) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr)) {
        std::fprintf(stderr, "cannot write %s: %s\n", file.c_str(), image.message);
        return false;
    }
    return true;
}

std::string Hex(Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

std::string SvgShape(const Shape& s, const char* extra = "") {
    char buf[256];
    if (s.polygon.empty()) {
        std::snprintf(buf, sizeof buf, R"(<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"%s/>)",
                      s.min.x, s.min.y, s.max.x - s.min.x, s.max.y - s.min.y, s.radius, Hex(s.color).c_str(),
                      extra);
        return buf;
    }
    std::string points;
    for (const Vec& p : s.polygon) {
        std::snprintf(buf, sizeof buf, "%s%g,%g", points.empty() ? "" : " ", p.x, p.y);
        points += buf;
    }
    return "<polygon points=\"" + points + "\" fill=\"" + Hex(s.color) + "\"" + extra + "/>";
}

bool WriteSvg(const std::filesystem::path& file, const std::vector<Shape>& shapes) {
    std::ofstream out(file);
    out << R"(<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">)" << '\n'
        << "  <clipPath id=\"tile\">" << SvgShape(kTile) << "</clipPath>\n"
        << "  " << SvgShape(kTile) << '\n'
        << "  <g clip-path=\"url(#tile)\">\n";
    for (const Shape& s : shapes) out << "    " << SvgShape(s) << '\n';
    out << "  </g>\n</svg>\n";
    if (!out) std::fprintf(stderr, "cannot write %s\n", file.c_str());
    return static_cast<bool>(out);
}

}  // namespace

// make-icons OUT_DIR APP_ID: writes OUT_DIR/NxN/APP_ID.png for each size and OUT_DIR/scalable/APP_ID.svg.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUT_DIR APP_ID\n", argv[0]);
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    const std::string id = argv[2];
    const std::vector<Shape> shapes = Picture();
    for (const int size : kSizes) {
        const std::filesystem::path dir = outDir / (std::to_string(size) + "x" + std::to_string(size));
        std::filesystem::create_directories(dir);
        if (!WritePng(dir / (id + ".png"), size, Rasterise(shapes, size))) return 1;
    }
    std::filesystem::create_directories(outDir / "scalable");
    return WriteSvg(outDir / "scalable" / (id + ".svg"), shapes) ? 0 : 1;
}
