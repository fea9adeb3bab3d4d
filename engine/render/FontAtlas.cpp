/*
 * Reads a TrueType file into memory and bakes a fixed set of characters into one coverage bitmap
 * at one pixel size. The FontAtlas constructor does all the baking: it sizes the bitmap from an
 * estimate, lets stb_truetype pack the glyphs and copies their rectangles into lookup tables;
 * without a face it fills the tables with boxes. Get then only reads those tables, while Kerning
 * still asks the face, so a face must outlive the atlases made from it.
 */
#include "engine/render/FontAtlas.h"

#include "engine/core/Log.h"

#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Consecutive code points from first to first + count - 1; {32, 95} covers 32 to 126.
struct Range {
    int first;
    int count;
};
// Latin-1 and the punctuation, arrows and symbols the game's texts use.
constexpr std::array<Range, 9> kRanges = {{{32, 95},
                                           {160, 96},
                                           {0x2013, 2},
                                           {0x2018, 2},
                                           {0x201C, 2},
                                           {0x2022, 1},
                                           {0x2026, 1},
                                           {0x20AC, 1},
                                           {0x2190, 4}}};
// Scattered code points, handed to stb as an explicit list because they form no run.
constexpr std::array<int, 3> kSymbols = {0x2605, 0x2713, 0x2715};

// Used only to estimate the atlas area: the ranges hold 204 code points and the symbols 3, so 207.
int GlyphCount() {
    int n = static_cast<int>(kSymbols.size());
    for (const auto& r : kRanges) n += r.count;
    return n;
}

}  // namespace

std::unique_ptr<FontFace> FontFace::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("font {}: cannot be opened; texts are drawn as boxes", file.string());
        return nullptr;
    }
    std::unique_ptr<FontFace> face(new FontFace());
    face->path_ = file;
    // One read of the whole file: a byte-wise copy through stream iterators took most of a window's
    // start-up (the three DejaVu faces are 1.7 MB).
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        face->data_.resize(static_cast<std::size_t>(size));
        in.read(reinterpret_cast<char*>(face->data_.data()), static_cast<std::streamsize>(size));
        // Keeps only the bytes that were really read, so a short read leaves no tail of zeros
        // posing as font data.
        face->data_.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    }
    face->info_ = std::make_unique<stbtt_fontinfo>();
    const int offset = stbtt_GetFontOffsetForIndex(face->data_.data(), 0);
    // stbtt_InitFont stores the pointer to the bytes instead of copying them, so data_ must not be
    // resized or replaced from here on.
    if (face->data_.size() < 12 || offset < 0 ||
        !stbtt_InitFont(face->info_.get(), face->data_.data(), offset)) {
        Log::Error("font {}: not a TrueType font; texts are drawn as boxes", file.string());
        return nullptr;
    }
    return face;
}

FontFace::~FontFace() = default;

FontAtlas::FontAtlas(const FontFace* face, int pixelSize)
    : face_(face), pixelSize_(std::clamp(pixelSize, 4, 256)), ascii_(256) {
    if (!face_) {
        BakeBoxes();
        return;
    }
    const stbtt_fontinfo& info = face_->info();
    // Em-based scaling matches STBTT_POINT_SIZE below, so the line metrics and the baked glyphs
    // share one scale.
    scale_ = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize_));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * scale_;
    descent_ = static_cast<float>(descent) * scale_;
    lineGap_ = static_cast<float>(gap) * scale_;

    // Small sizes get horizontal oversampling so glyphs placed at fractional pixels stay crisp.
    const unsigned oversample = pixelSize_ < 40 ? 2 : 1;
    // Estimates a padded cell per glyph plus 30 percent for packing waste. At 16 pixels the cell
    // is 22, the area 22 * 22 * 2 * 207 * 1.3, about 260489, and the side doubles from 64 to 512,
    // since 512 * 512 is 262144.
    const float cell = (static_cast<float>(pixelSize_) * 1.25f + 2.0f);
    const float area = cell * cell * static_cast<float>(oversample) * static_cast<float>(GlyphCount()) * 1.3f;
    int side = 64;
    while (static_cast<float>(side) * static_cast<float>(side) < area && side < 4096) side *= 2;
    width_ = side;
    height_ = side;
    for (int attempt = 0; attempt < 2; ++attempt) {
        bitmap_.assign(static_cast<std::size_t>(width_) * height_, 0);
        // One result array per range and a last one for the symbols. The pack ranges point into
        // these arrays, so none may be resized once its range is pushed.
        std::vector<std::vector<stbtt_packedchar>> packed(kRanges.size() + 1);
        std::vector<stbtt_pack_range> ranges;
        for (std::size_t i = 0; i < kRanges.size(); ++i) {
            packed[i].resize(static_cast<std::size_t>(kRanges[i].count));
            ranges.push_back({STBTT_POINT_SIZE(static_cast<float>(pixelSize_)), kRanges[i].first, nullptr,
                              kRanges[i].count, packed[i].data(), 0, 0});
        }
        std::vector<int> symbols(kSymbols.begin(), kSymbols.end());
        packed.back().resize(symbols.size());
        ranges.push_back({STBTT_POINT_SIZE(static_cast<float>(pixelSize_)), 0, symbols.data(),
                          static_cast<int>(symbols.size()), packed.back().data(), 0, 0});
        stbtt_pack_context pack;
        // Stride 0 means tightly packed rows; the one pixel of padding keeps filtering from
        // picking up a neighbouring glyph.
        stbtt_PackBegin(&pack, bitmap_.data(), width_, height_, 0, 1, nullptr);
        stbtt_PackSetOversampling(&pack, oversample, 1);
        const int ok =
            stbtt_PackFontRanges(&pack, face_->data(), 0, ranges.data(), static_cast<int>(ranges.size()));
        stbtt_PackEnd(&pack);
        // Only the first attempt can ask for more room. After the second the result is taken as it
        // is: a glyph that still did not fit keeps its zeroed record, and Get answers with the
        // fallback.
        if (!ok && attempt == 0 && height_ < 4096) {
            height_ *= 2;  // glyphs that did not fit are skipped by stb; give them room and bake again
            continue;
        }
        const float iw = 1.0f / static_cast<float>(width_), ih = 1.0f / static_cast<float>(height_);
        // Offsets and advance are already in output pixels, oversampling included; only the atlas
        // rectangle needs scaling to the 0..1 uv range.
        const auto store = [&](int codepoint, const stbtt_packedchar& c) {
            Glyph g;
            g.x0 = c.xoff;
            g.y0 = c.yoff;
            g.x1 = c.xoff2;
            g.y1 = c.yoff2;
            g.u0 = static_cast<float>(c.x0) * iw;
            g.v0 = static_cast<float>(c.y0) * ih;
            g.u1 = static_cast<float>(c.x1) * iw;
            g.v1 = static_cast<float>(c.y1) * ih;
            g.advance = c.xadvance;
            g.visible = c.x1 > c.x0 && c.y1 > c.y0;
            if (codepoint < 256) {
                ascii_[static_cast<std::size_t>(codepoint)] = g;
            } else {
                others_[static_cast<std::uint32_t>(codepoint)] = g;
            }
        };
        for (std::size_t i = 0; i < kRanges.size(); ++i) {
            for (int k = 0; k < kRanges[i].count; ++k)
                store(kRanges[i].first + k, packed[i][static_cast<std::size_t>(k)]);
        }
        for (std::size_t k = 0; k < symbols.size(); ++k) store(symbols[k], packed.back()[k]);
        break;
    }
    fallback_ = ascii_['?'];
}

void FontAtlas::BakeBoxes() {
    // One opaque texel block; every printable glyph samples it.
    width_ = height_ = 4;
    bitmap_.assign(16, 255);
    const float px = static_cast<float>(pixelSize_);
    ascent_ = px * 0.93f;
    descent_ = -px * 0.24f;
    lineGap_ = 0.0f;
    Glyph box;
    box.x0 = px * 0.06f;
    box.x1 = px * 0.52f;
    box.y0 = -px * 0.7f;
    box.y1 = 0.0f;
    // Sampling from the middle of the block keeps linear filtering inside opaque texels.
    box.u0 = box.v0 = 0.25f;
    box.u1 = box.v1 = 0.75f;
    box.advance = px * 0.6f;
    box.visible = true;
    // others_ stays empty here, so code points from 256 up reach the box through fallback_.
    for (std::size_t c = 0; c < ascii_.size(); ++c) ascii_[c] = box;
    Glyph space;
    space.advance = px * 0.3f;
    ascii_[' '] = space;
    ascii_[160] = space;
    fallback_ = box;
}

// A slot with neither advance nor visible pixels was never filled, such as the control codes 0 to
// 31, and yields the fallback. A space has an advance and is returned as itself. The reference
// points into the atlas and lives as long as it does.
const Glyph& FontAtlas::Get(std::uint32_t codepoint) const {
    if (codepoint < 256) {
        const Glyph& g = ascii_[codepoint];
        return (g.advance > 0.0f || g.visible) ? g : fallback_;
    }
    auto it = others_.find(codepoint);
    return it != others_.end() && (it->second.advance > 0.0f || it->second.visible) ? it->second : fallback_;
}

// The face answers in font units, which scale_ turns into pixels. Boxes have no face and so no
// kerning.
float FontAtlas::Kerning(std::uint32_t left, std::uint32_t right) const {
    if (!face_) return 0.0f;
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&face_->info(), static_cast<int>(left),
                                                            static_cast<int>(right))) *
           scale_;
}

}  // namespace engine
