#pragma once
// TrueType text with stb_truetype: a font face read from a .ttf file and its glyphs baked at one pixel
// size into a single-channel atlas. A face that cannot be read draws every glyph as a solid box, so
// missing text is visible rather than silently blank.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

struct stbtt_fontinfo;

namespace engine {

class FontFace {
  public:
    // Null when the file cannot be read or is not a font; the reason is logged with the file name.
    static std::unique_ptr<FontFace> Load(const std::filesystem::path& file);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::filesystem::path& path() const { return path_; }
    const unsigned char* data() const { return data_.data(); }
    const stbtt_fontinfo& info() const { return *info_; }

  private:
    FontFace() = default;
    std::filesystem::path path_;
    std::vector<unsigned char> data_;
    std::unique_ptr<stbtt_fontinfo> info_;
};

// Where to draw one glyph, in pixels relative to the pen on the baseline (y down), and its atlas uvs.
struct Glyph {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    float advance = 0.0f;
    bool visible = false;  // false for spaces
};

class FontAtlas {
  public:
    // Bakes Latin-1, common punctuation, arrows and a few symbols of face at pixelSize pixels per em.
    // With a null face every glyph is a box.
    FontAtlas(const FontFace* face, int pixelSize);

    int pixelSize() const { return pixelSize_; }
    // Pixels above (positive) and below (negative) the baseline, and the gap between lines.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }
    // The glyph of a code point; '?' for one the atlas does not have.
    const Glyph& Get(std::uint32_t codepoint) const;
    // Extra advance in pixels between two neighbouring code points.
    float Kerning(std::uint32_t left, std::uint32_t right) const;

    int width() const { return width_; }
    int height() const { return height_; }
    // width * height coverage bytes, rows from the top.
    const std::vector<std::uint8_t>& bitmap() const { return bitmap_; }
    bool placeholder() const { return face_ == nullptr; }

  private:
    void BakeBoxes();

    const FontFace* face_;
    int pixelSize_;
    float scale_ = 1.0f;
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> bitmap_;
    std::vector<Glyph> ascii_;  // 0..255 by code point
    std::unordered_map<std::uint32_t, Glyph> others_;
    Glyph fallback_;
};

}  // namespace engine
