// Draws the game's procedural sprites (star, lock, coin, arrow, pedals and their marks, steering wheel,
// speedometer, the loading screen's cars, circle, shadow) as PNGs and synthesises the UI click sound as a
// WAV. Run through tools/make-assets; the outputs are committed.

#include <png.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Each drawing function stacks filled shapes on a blank canvas, back to front, and saves the
// result as one PNG. A shape is only an inside test on a point, so outlines are built by combining
// tests, and the canvas turns them into smooth pixels by sampling each pixel several times.
// Drawing functions share no state: each starts its own canvas and returns false if its file could
// not be written. The click sound follows the same convention but computes samples and writes its
// own WAV header. The entry point chains them all and stops at the first failure.
constexpr int kSize = 128;
constexpr int kSub = 4;  // 4x4 samples per pixel for smooth edges
constexpr float kPi = 3.14159265358979f;

struct Vec {
    float x, y;
};
struct Color {
    float r, g, b, a;
};
using Shape = std::function<bool(Vec)>;  // inside test in [-1, 1]^2, y up

// Later paints cover earlier ones, so the order of Paint calls in a drawing function is the layer
// order. Colours are kept apart from alpha (not premultiplied), which is also what PNG stores.
struct Canvas {
    // Four floats per pixel, row by row from the top. The all-zero start is fully transparent, so
    // whatever no shape covers stays see-through in the PNG.
    std::vector<float> rgba = std::vector<float>(kSize * kSize * 4, 0.0f);

    // Paints colour over the canvas where shape covers it (coverage from the subsamples).
    void Paint(const Shape& shape, Color c) {
        for (int py = 0; py < kSize; ++py) {
            for (int px = 0; px < kSize; ++px) {
                int hits = 0;
                for (int sy = 0; sy < kSub; ++sy) {
                    for (int sx = 0; sx < kSub; ++sx) {
                        // Samples sit at the centres of the sub-cells, so none falls exactly on
                        // the canvas border: the first x is 0.125 / 128 * 2 - 1 = -0.998 and the
                        // last is 0.998. The y formula is flipped because row 0 is the top while
                        // shapes have y pointing up.
                        const float x = ((px + (sx + 0.5f) / kSub) / kSize) * 2.0f - 1.0f;
                        const float y = 1.0f - ((py + (sy + 0.5f) / kSub) / kSize) * 2.0f;
                        hits += shape({x, y}) ? 1 : 0;
                    }
                }
                if (!hits) continue;
                // Coverage scales the colour's alpha: 8 of 16 samples inside an opaque shape give
                // 0.5. Two opaque shapes that merely touch along a pixel, each covering half,
                // therefore reach 0.75 and not 1, so overlap shapes that must join without a seam.
                const float a = c.a * static_cast<float>(hits) / (kSub * kSub);
                float* d = &rgba[(static_cast<std::size_t>(py) * kSize + px) * 4];
                // The usual "over" blend for straight alpha. Colours are weighted by their alphas
                // and divided by the combined alpha, so a soft edge on an empty canvas keeps the
                // shape's full colour instead of darkening towards black.
                const float outA = a + d[3] * (1.0f - a);
                for (int k = 0; k < 3; ++k) {
                    const float src = k == 0 ? c.r : (k == 1 ? c.g : c.b);
                    // The combined alpha is zero only when a fully transparent colour meets an
                    // empty pixel; the test avoids dividing by zero there.
                    d[k] = outA > 0.0f ? (src * a + d[k] * d[3] * (1.0f - a)) / outA : 0.0f;
                }
                // Stored last, because the colour loop above still needs the old alpha.
                d[3] = outA;
            }
        }
    }

    bool Write(const std::string& file) const {
        std::vector<std::uint8_t> bytes(rgba.size());
        for (std::size_t i = 0; i < rgba.size(); ++i) {
            // Clamping comes before the conversion so that a rounding error just above 1 cannot
            // wrap round in a byte. Rounding is to nearest: 0.5 becomes 127.5 and is stored as
            // 128.
            const float v = std::fmin(std::fmax(rgba[i], 0.0f), 1.0f);
            bytes[i] = static_cast<std::uint8_t>(std::lround(v * 255.0f));
        }
        png_image image;
        // libpng's simplified API expects a zeroed structure with the version set before any call.
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        image.width = kSize;
        image.height = kSize;
        image.format = PNG_FORMAT_RGBA;
        // The zeros mean no conversion of 16-bit data down to 8 and a tightly packed buffer with
        // the top row first, which is the canvas's own layout. The call does not create missing
        // directories.
        if (!png_image_write_to_file(&image, file.c_str(), 0, bytes.data(), 0, nullptr)) {
            std::fprintf(stderr, "cannot write %s: %s\n", file.c_str(), image.message);
            return false;
        }
        return true;
    }
};

Shape Circle(Vec c, float r) {
    return [=](Vec p) { return (p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y) <= r * r; };
}
Shape Ring(Vec c, float inner, float outer) {
    return [=](Vec p) {
        const float d = std::hypot(p.x - c.x, p.y - c.y);
        return d >= inner && d <= outer;
    };
}
// Takes half sizes that already include the rounding. The test shrinks the box by the radius,
// measures how far the point lies outside that core and accepts up to the radius. For half sizes
// 0.98 and radius 0.30, the corner point (0.98, 0.98) is 0.30 past the core on both axes, a
// distance of 0.42, so it is cut off. Keep the radius no larger than the smaller half size.
Shape RoundRect(Vec c, Vec half, float radius) {
    return [=](Vec p) {
        const float qx = std::fabs(p.x - c.x) - (half.x - radius),
                    qy = std::fabs(p.y - c.y) - (half.y - radius);
        const float outside = std::hypot(std::fmax(qx, 0.0f), std::fmax(qy, 0.0f));
        return outside + std::fmin(std::fmax(qx, qy), 0.0f) - radius <= 0.0f;
    };
}
// Counts how many edges a ray going right from the point crosses; an odd count means inside.
// Winding direction does not matter and concave outlines such as the arrow work. The last point
// joins back to the first, so do not repeat it.
Shape Polygon(std::vector<Vec> pts) {
    return [pts = std::move(pts)](Vec p) {
        bool inside = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            // Comparing with > on both ends counts a vertex at the ray's height once and skips
            // horizontal edges, so the division below never sees equal y values. For the arrow
            // outline and the point (0, 0), the tip at y = 0 counts for its upper edge only: one
            // crossing, inside.
            if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                inside = !inside;
        }
        return inside;
    };
}
// Both operands are captured by value, so the combined shape stays valid after the temporaries it
// was built from are gone.
Shape Minus(Shape a, Shape b) {
    return [=](Vec p) { return a(p) && !b(p); };
}
Shape Union(Shape a, Shape b) {
    return [=](Vec p) { return a(p) || b(p); };
}

// Ten corners alternating between tips and notches, 36 degrees apart, starting with a tip straight
// up. The lower tips reach down only 0.81 of the outer radius, so cy moves the star to balance it:
// with 0.98 and -0.06 it spans from 0.92 down to about -0.85.
std::vector<Vec> StarPoints(float outer, float inner, float cy) {
    std::vector<Vec> pts;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
        pts.push_back({r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

// A bar from a to b of the given half width.
Shape Bar(Vec a, Vec b, float halfWidth) {
    // Projects the point onto the segment and clamps to its ends, so the bar has round caps that
    // reach halfWidth beyond a and b. Allow for that when placing ends near another shape.
    return [=](Vec p) {
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float t =
            std::fmax(0.0f, std::fmin(1.0f, ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy)));
        return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)) <= halfWidth;
    };
}

bool Star(const std::string& dir) {
    Canvas c;
    c.Paint(Polygon(StarPoints(0.98f, 0.44f, -0.06f)), {0.62f, 0.38f, 0.02f, 1.0f});
    c.Paint(Polygon(StarPoints(0.84f, 0.37f, -0.06f)), {1.0f, 0.80f, 0.16f, 1.0f});
    // A translucent highlight set higher than the star's centre; the gold beneath shows through.
    c.Paint(Polygon(StarPoints(0.50f, 0.22f, 0.04f)), {1.0f, 0.90f, 0.45f, 0.55f});
    return c.Write(dir + "/star.png");
}

bool Lock(const std::string& dir) {
    Canvas c;
    // The shackle is a closed loop whose bottom lies between -0.24 and -0.12. The body reaches up
    // to 0.14 and hides it, so the body must be painted afterwards.
    c.Paint(Minus(RoundRect({0.0f, 0.32f}, {0.46f, 0.56f}, 0.46f),
                  RoundRect({0.0f, 0.28f}, {0.28f, 0.40f}, 0.28f)),
            {0.55f, 0.58f, 0.62f, 1.0f});
    c.Paint(RoundRect({0.0f, -0.38f}, {0.70f, 0.52f}, 0.14f), {0.20f, 0.22f, 0.26f, 1.0f});
    c.Paint(RoundRect({0.0f, -0.38f}, {0.62f, 0.44f}, 0.10f), {0.98f, 0.74f, 0.18f, 1.0f});
    c.Paint(Union(Circle({0.0f, -0.28f}, 0.13f), RoundRect({0.0f, -0.50f}, {0.06f, 0.18f}, 0.05f)),
            {0.20f, 0.22f, 0.26f, 1.0f});
    return c.Write(dir + "/lock.png");
}

bool Coin(const std::string& dir) {
    Canvas c;
    c.Paint(Circle({0.0f, 0.0f}, 0.96f), {0.70f, 0.45f, 0.05f, 1.0f});
    c.Paint(Circle({0.0f, 0.0f}, 0.86f), {1.0f, 0.78f, 0.18f, 1.0f});
    c.Paint(Ring({0.0f, 0.0f}, 0.62f, 0.70f), {0.85f, 0.58f, 0.08f, 1.0f});
    c.Paint(Polygon(StarPoints(0.42f, 0.18f, -0.02f)), {0.85f, 0.58f, 0.08f, 1.0f});
    return c.Write(dir + "/coin.png");
}

bool Arrow(const std::string& dir) {
    Canvas c;
    // Pointing right; the game rotates it for the other directions.
    const std::vector<Vec> outline = {{-0.80f, 0.26f}, {0.10f, 0.26f},  {0.10f, 0.66f},  {0.90f, 0.0f},
                                      {0.10f, -0.66f}, {0.10f, -0.26f}, {-0.80f, -0.26f}};
    // The outline is slightly see-through, but the white arrow painted inside it is opaque.
    c.Paint(Polygon(outline), {0.15f, 0.17f, 0.20f, 0.85f});
    const std::vector<Vec> inner = {{-0.70f, 0.16f}, {0.20f, 0.16f},  {0.20f, 0.44f},  {0.74f, 0.0f},
                                    {0.20f, -0.44f}, {0.20f, -0.16f}, {-0.70f, -0.16f}};
    c.Paint(Polygon(inner), {1.0f, 1.0f, 1.0f, 1.0f});
    return c.Write(dir + "/arrow.png");
}

bool Pedal(const std::string& dir) {
    Canvas c;
    c.Paint(RoundRect({0.0f, 0.0f}, {0.62f, 0.96f}, 0.22f), {0.12f, 0.13f, 0.15f, 1.0f});
    c.Paint(RoundRect({0.0f, 0.0f}, {0.54f, 0.88f}, 0.16f), {0.58f, 0.61f, 0.66f, 1.0f});
    for (int i = 0; i < 6; ++i) {
        const float y = -0.62f + static_cast<float>(i) * 0.25f;
        c.Paint(RoundRect({0.0f, y}, {0.40f, 0.045f}, 0.04f), {0.22f, 0.24f, 0.27f, 1.0f});
    }
    return c.Write(dir + "/pedal.png");
}

bool SteeringWheel(const std::string& dir) {
    Canvas c;
    const Color dark{0.13f, 0.14f, 0.16f, 1.0f}, rim{0.30f, 0.32f, 0.36f, 1.0f};
    c.Paint(Ring({0.0f, 0.0f}, 0.70f, 0.97f), dark);
    c.Paint(Ring({0.0f, 0.0f}, 0.75f, 0.92f), rim);
    // The spokes end inside the rim: 0.78 plus the round cap stops just short of 0.92, so they
    // overlap the lighter band without breaking its outer edge. The hub discs follow to hide where
    // the spokes meet.
    c.Paint(Bar({0.0f, 0.0f}, {-0.78f, 0.08f}, 0.11f), dark);
    c.Paint(Bar({0.0f, 0.0f}, {0.78f, 0.08f}, 0.11f), dark);
    c.Paint(Bar({0.0f, 0.0f}, {0.0f, -0.78f}, 0.11f), dark);
    c.Paint(Circle({0.0f, 0.0f}, 0.26f), dark);
    c.Paint(Circle({0.0f, 0.0f}, 0.18f), {0.85f, 0.20f, 0.16f, 1.0f});
    c.Paint(RoundRect({0.0f, 0.835f}, {0.05f, 0.09f}, 0.03f), {0.95f, 0.80f, 0.20f, 1.0f});  // top marker
    return c.Write(dir + "/steering_wheel.png");
}

// A soft round shadow for objects standing on the ground: black, fading out towards the rim.
bool Shadow(const std::string& dir) {
    Canvas c;
    // Each smaller disc adds a little more black, so alpha grows inwards: 0.09 at the rim, and 1 -
    // 0.91^12 = about 0.68 inside radius 0.21, where all twelve overlap.
    for (int ring = 0; ring < 12; ++ring) {
        const float r = 0.98f - static_cast<float>(ring) * 0.07f;
        c.Paint(Circle({0.0f, 0.0f}, r), {0.0f, 0.0f, 0.0f, 0.09f});
    }
    return c.Write(dir + "/shadow.png");
}

bool SoftCircle(const std::string& dir) {
    Canvas c;
    // Opaque up to its edge; the only softness is the subsampled border, with no fade as in
    // Shadow.
    c.Paint(Circle({0.0f, 0.0f}, 0.98f), {1.0f, 1.0f, 1.0f, 1.0f});
    return c.Write(dir + "/circle.png");
}

// The plate of an on-screen pedal, white so the HUD tints it (green gas, red brake), with grip ridges.
bool PedalPlate(const std::string& dir) {
    Canvas c;
    c.Paint(RoundRect({0.0f, 0.0f}, {0.98f, 0.98f}, 0.30f), {0.80f, 0.80f, 0.80f, 1.0f});
    // Raised by 0.04, which leaves a grey lip of 0.12 below and only 0.04 above, so the plate
    // looks thick at the bottom.
    c.Paint(RoundRect({0.0f, 0.04f}, {0.90f, 0.90f}, 0.24f), {1.0f, 1.0f, 1.0f, 1.0f});
    for (int i = 0; i < 4; ++i) {
        const float y = -0.66f + static_cast<float>(i) * 0.16f;
        c.Paint(RoundRect({0.0f, y}, {0.66f, 0.035f}, 0.03f), {0.78f, 0.78f, 0.78f, 1.0f});
    }
    return c.Write(dir + "/pedal_plate.png");
}

// The gas pedal's mark: two chevrons pointing up (the same mirrored, as the left-hand HUD shows it).
bool GasIcon(const std::string& dir) {
    Canvas c;
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    for (const float y : {0.30f, -0.30f}) {
        c.Paint(Bar({-0.70f, y - 0.32f}, {0.0f, y + 0.30f}, 0.15f), white);
        c.Paint(Bar({0.70f, y - 0.32f}, {0.0f, y + 0.30f}, 0.15f), white);
    }
    return c.Write(dir + "/icon_gas.png");
}

// The brake pedal's mark: a ring with a bar across it, like a stop sign (symmetric too).
bool BrakeIcon(const std::string& dir) {
    Canvas c;
    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    c.Paint(Ring({0.0f, 0.0f}, 0.70f, 0.94f), white);
    c.Paint(RoundRect({0.0f, 0.0f}, {0.50f, 0.14f}, 0.08f), white);
    return c.Write(dir + "/icon_brake.png");
}

// The speedometer's face: a dark disc, a rim, ticks every 10 units (long ones every 50, where the HUD
// writes the numbers) from 0 (lower left) clockwise over the top to 220 (right), from 180 on red. The angles match SpeedometerHandler's defaults for a needle
// drawn pointing up: 146.5 degrees at rest, -85 at full scale.
bool SpeedometerDial(const std::string& dir) {
    Canvas c;
    c.Paint(Circle({0.0f, 0.0f}, 0.99f), {0.06f, 0.07f, 0.09f, 0.92f});
    c.Paint(Ring({0.0f, 0.0f}, 0.90f, 0.97f), {0.42f, 0.46f, 0.53f, 1.0f});
    for (int unit = 0; unit <= 220; unit += 10) {
        // Turns a needle rotation into an angle measured from the x axis, where pointing up is 90
        // degrees. The sweep is 146.5 + 85 = 231.5 degrees, so 0 lands at 236.5, 110 at 120.75 and
        // 220 at 5. A change to the needle's limits must be made here too.
        const float degrees = 90.0f + 146.5f - 231.5f * static_cast<float>(unit) / 220.0f;
        const float a = degrees * kPi / 180.0f;
        const bool major = unit % 50 == 0;
        const float inner = major ? 0.66f : 0.74f;
        const Color colour = unit >= 180 ? Color{0.90f, 0.28f, 0.30f, 1.0f} : Color{1.0f, 1.0f, 1.0f, 1.0f};
        // With their round caps, even the long ticks end at 0.895, just inside the ring that
        // starts at 0.90.
        c.Paint(Bar({inner * std::cos(a), inner * std::sin(a)}, {0.86f * std::cos(a), 0.86f * std::sin(a)},
                    major ? 0.035f : 0.018f),
                colour);
    }
    return c.Write(dir + "/speedometer_dial.png");
}

// The speedometer's needle, pointing up from the middle of the square, with its hub.
bool SpeedometerNeedle(const std::string& dir) {
    Canvas c;
    // The square's centre is the turning point, so the blade's base lies at y = 0 under the hub.
    // The short tail reaches -0.16 and shows past the hub's radius of 0.12.
    c.Paint(Polygon({{-0.06f, 0.0f}, {-0.02f, 0.80f}, {0.02f, 0.80f}, {0.06f, 0.0f}, {0.0f, -0.16f}}),
            {1.0f, 0.62f, 0.11f, 1.0f});
    c.Paint(Circle({0.0f, 0.0f}, 0.12f), {0.20f, 0.22f, 0.26f, 1.0f});
    c.Paint(Circle({0.0f, 0.0f}, 0.06f), {1.0f, 0.62f, 0.11f, 1.0f});
    return c.Write(dir + "/speedometer_needle.png");
}

// A car seen from the side, facing right: body, cabin with a window, two wheels.
struct CarLook {
    const char* name;
    Color body;
    std::vector<Vec> outline;  // body polygon
    std::vector<Vec> window;
    float wheelRadius;
};

bool Car(const std::string& dir, const CarLook& look) {
    Canvas c;
    const Color tyre{0.10f, 0.11f, 0.13f, 1.0f}, hub{0.70f, 0.72f, 0.76f, 1.0f};
    c.Paint(Polygon(look.outline), look.body);
    c.Paint(Polygon(look.window), {0.62f, 0.80f, 0.92f, 1.0f});
    // Wheel positions are the same for every car, so an outline needs its lower edge near y =
    // -0.36. The bodies have no wheel arches; painting the wheels last covers the body there.
    for (const float x : {-0.52f, 0.54f}) {
        c.Paint(Circle({x, -0.36f}, look.wheelRadius), tyre);
        c.Paint(Circle({x, -0.36f}, look.wheelRadius * 0.48f), hub);
    }
    return c.Write(dir + "/" + look.name + ".png");
}

bool Cars(const std::string& dir) {
    const CarLook starter{"car_starter",
                          {0.86f, 0.13f, 0.11f, 1.0f},
                          {{-0.92f, -0.36f}, {-0.92f, 0.02f}, {-0.62f, 0.08f}, {-0.40f, 0.44f}, {0.30f, 0.44f},
                           {0.56f, 0.10f}, {0.90f, 0.02f}, {0.94f, -0.36f}},
                          {{-0.52f, 0.10f}, {-0.34f, 0.36f}, {0.24f, 0.36f}, {0.42f, 0.10f}},
                          0.20f};
    const CarLook pickup{"car_pickup",
                         {0.16f, 0.39f, 0.78f, 1.0f},
                         {{-0.96f, -0.36f}, {-0.96f, 0.06f}, {-0.10f, 0.06f}, {-0.02f, 0.48f}, {0.44f, 0.48f},
                          {0.64f, 0.12f}, {0.94f, 0.06f}, {0.96f, -0.36f}},
                         {{0.06f, 0.14f}, {0.10f, 0.40f}, {0.40f, 0.40f}, {0.54f, 0.14f}},
                         0.23f};
    const CarLook rally{"car_rally",
                        {0.98f, 0.76f, 0.13f, 1.0f},
                        {{-0.94f, -0.34f}, {-0.94f, 0.04f}, {-0.84f, 0.16f}, {-0.30f, 0.36f}, {0.20f, 0.36f},
                         {0.50f, 0.08f}, {0.94f, -0.04f}, {0.96f, -0.34f}},
                        {{-0.36f, 0.12f}, {-0.24f, 0.29f}, {0.16f, 0.29f}, {0.36f, 0.10f}},
                        0.20f};
    const CarLook ranger{"car_ranger",
                         {0.24f, 0.50f, 0.30f, 1.0f},
                         {{-0.94f, -0.30f}, {-0.94f, 0.50f}, {-0.86f, 0.56f}, {0.30f, 0.56f}, {0.50f, 0.18f},
                          {0.92f, 0.12f}, {0.96f, -0.30f}},
                         {{-0.78f, 0.20f}, {-0.78f, 0.46f}, {0.24f, 0.46f}, {0.38f, 0.20f}},
                         0.25f};
    const CarLook coupe{"car_coupe",
                        {0.78f, 0.80f, 0.84f, 1.0f},
                        {{-0.96f, -0.36f}, {-0.96f, 0.00f}, {-0.70f, 0.10f}, {-0.36f, 0.30f}, {0.06f, 0.30f},
                         {0.40f, 0.06f}, {0.96f, -0.06f}, {0.98f, -0.36f}},
                        {{-0.48f, 0.10f}, {-0.30f, 0.24f}, {0.02f, 0.24f}, {0.24f, 0.08f}},
                        0.20f};
    // The notch between x = 0.40 and 0.60 separates the load box from the cab, all within one
    // concave outline.
    const CarLook hauler{"car_hauler",
                         {0.95f, 0.47f, 0.12f, 1.0f},
                         {{-0.98f, -0.30f}, {-0.98f, 0.66f}, {0.40f, 0.66f}, {0.40f, 0.40f}, {0.56f, 0.40f},
                          {0.60f, 0.70f}, {0.96f, 0.70f}, {0.98f, -0.30f}},
                         {{0.66f, 0.36f}, {0.66f, 0.62f}, {0.92f, 0.62f}, {0.92f, 0.36f}},
                         0.22f};
    const CarLook muscle{"car_muscle",
                         {0.42f, 0.16f, 0.62f, 1.0f},
                         {{-0.98f, -0.34f}, {-0.98f, 0.08f}, {-0.64f, 0.10f}, {-0.38f, 0.34f}, {0.10f, 0.34f},
                          {0.34f, 0.08f}, {0.96f, 0.04f}, {0.98f, -0.34f}},
                         {{-0.44f, 0.12f}, {-0.32f, 0.28f}, {0.06f, 0.28f}, {0.22f, 0.10f}},
                         0.22f};
    const CarLook racer{"car_racer",
                        {0.05f, 0.64f, 0.66f, 1.0f},
                        {{-0.98f, -0.34f}, {-0.98f, 0.30f}, {-0.80f, 0.30f}, {-0.80f, 0.06f}, {-0.30f, 0.10f},
                         {-0.16f, 0.24f}, {0.10f, 0.14f}, {0.96f, -0.10f}, {0.98f, -0.34f}},
                        {{-0.26f, 0.10f}, {-0.16f, 0.21f}, {0.04f, 0.12f}},
                        0.21f};
    for (const CarLook* look : {&starter, &pickup, &rally, &ranger, &coupe, &hauler, &muscle, &racer}) {
        // Cars drawn before a failure stay on disk.
        if (!Car(dir, *look)) return false;
    }
    return true;
}

// A short bright blip: two sine partials with a fast attack and an exponential decay.
bool Click(const std::string& dir) {
    constexpr int kRate = 44100;
    constexpr int kFrames = kRate * 12 / 100;  // 0.12 s
    std::vector<std::int16_t> samples(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The level rises over 3 ms, about 132 samples, so the sound does not start with a jump,
        // and has decayed to about 1% by the end, so it can stop without one.
        const float env = std::fmin(1.0f, t / 0.003f) * std::exp(-t * 38.0f);
        // f falls from 1320 to 820, but the phase is f * t, so the pitch heard falls twice as fast
        // and ends near 320 Hz.
        const float f = 1320.0f - 500.0f * t / 0.12f;
        const float s = 0.65f * std::sin(2.0f * kPi * f * t) + 0.25f * std::sin(4.0f * kPi * f * t);
        samples[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(std::lround(s * env * 0.8f * 32767.0f));
    }
    std::ofstream out(dir + "/click.wav", std::ios::binary);
    // Bytes go out in the host's order, and WAV is little-endian, so this has to run on a
    // little-endian machine.
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t dataBytes = kFrames * 2;
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 header bytes plus 10584 of samples gives
    // 10620.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // Size of the format fields that follow. Byte rate and frame size below are derived from mono
    // 16-bit, so changing channels or depth means changing them and dataBytes together.
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
    // A stream that failed to open or write keeps its error state, so the steps above need no
    // checks of their own.
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ASSETS_DIR\n", argv[0]);
        return 2;
    }
    const std::string assets = argv[1];
    const std::string sprites = assets + "/sprites", sounds = assets + "/sounds";
    // Both subdirectories must already exist. The && chain skips everything after the first
    // failure, so later files keep whatever content they had. The exit code is 0 for success, 1
    // for a failed output and 2 for wrong usage.
    const bool ok = Star(sprites) && Lock(sprites) && Coin(sprites) && Arrow(sprites) && Pedal(sprites) &&
                    SteeringWheel(sprites) && SoftCircle(sprites) && Shadow(sprites) && PedalPlate(sprites) &&
                    GasIcon(sprites) && BrakeIcon(sprites) && SpeedometerDial(sprites) &&
                    SpeedometerNeedle(sprites) && Cars(sprites) && Click(sounds);
    return ok ? 0 : 1;
}
