#pragma once
// Banner sizes and where a banner sits: the network's standard sizes, any width x height, the smart and
// anchored adaptive sizes that follow the screen, the seven anchors and custom offsets, and the
// conversion from density-independent units (dp) to screen pixels at the screen's density.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace sdk::ads {

enum class Orientation : int { Portrait = 0, Landscape = 1 };

// The screen the network lays banners out on; the host sets it (pixels and dots per inch).
struct ScreenMetrics {
    int widthPx = 1080;
    int heightPx = 1920;
    float dpi = 420.0f;

    Orientation orientation() const {
        return widthPx > heightPx ? Orientation::Landscape : Orientation::Portrait;
    }
    // dp x dpi / 160, unrounded.
    float DpToPx(float dp) const { return dp * dpi / 160.0f; }
    float PxToDp(float px) const { return px * 160.0f / dpi; }
    bool operator==(const ScreenMetrics&) const = default;
};
// Throws std::invalid_argument naming the bad field (sizes and dpi must be above 0).
void CheckScreen(const ScreenMetrics& screen);

class AdSize {
  public:
    enum class Kind : int { Fixed = 0, Smart = 1, AnchoredAdaptive = 2 };
    // As a width: the full width of the screen.
    static constexpr int kFullWidth = -1;

    // Any width x height in dp; width may be kFullWidth. Throws std::invalid_argument otherwise.
    AdSize(int widthDp, int heightDp);

    static AdSize Banner() { return AdSize(320, 50); }
    static AdSize MediumRectangle() { return AdSize(300, 250); }
    static AdSize Leaderboard() { return AdSize(728, 90); }
    // Full screen width, with a height that steps with the screen's height (32, 50 or 90 dp).
    static AdSize SmartBanner() { return AdSize(Kind::Smart, kFullWidth, 0, Orientation::Portrait); }
    // The anchored adaptive size for an orientation at widthDp (kFullWidth: the screen's width): at most
    // 90 dp tall; portrait 15 % of the width but at least 50 dp, landscape 15 % of the screen's height but
    // at least 32 dp. Throws std::invalid_argument for a width of 0 or less (other than kFullWidth).
    static AdSize AnchoredAdaptive(Orientation orientation, int widthDp, const ScreenMetrics& screen);

    Kind kind() const { return kind_; }
    // In dp; kFullWidth for the smart banner and full-width sizes; the smart banner's height is 0 (it
    // follows the screen).
    int width() const { return width_; }
    int height() const { return height_; }
    Orientation orientation() const { return orientation_; }

    // The network's size comparison: same kind, width, height (and orientation for adaptive sizes).
    bool operator==(const AdSize&) const = default;
    // "320x50", "FULL_WIDTHx50", "SMART_BANNER", "ADAPTIVE_PORTRAIT_411x62".
    std::string ToString() const;

  private:
    AdSize(Kind kind, int width, int height, Orientation orientation)
        : kind_(kind), width_(width), height_(height), orientation_(orientation) {}

    Kind kind_;
    int width_;
    int height_;
    Orientation orientation_;
};

struct PixelSize {
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const PixelSize&) const = default;
};

// The size in whole screen pixels on this screen (dp rounded at its density; full width: the screen's).
PixelSize ToPixels(const AdSize& size, const ScreenMetrics& screen);

enum class BannerAnchor : int { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
// "top", "bottom", "top_left", "top_right", "bottom_left", "bottom_right", "center".
std::string_view ToString(BannerAnchor anchor);
std::optional<BannerAnchor> ParseBannerAnchor(std::string_view text);

// A custom position: the banner's top-left corner in dp from the screen's top-left corner.
struct BannerOffset {
    int xDp = 0;
    int yDp = 0;
    bool operator==(const BannerOffset&) const = default;
};
using BannerPlacement = std::variant<BannerAnchor, BannerOffset>;
// "bottom" or "(12, 40)".
std::string ToString(const BannerPlacement& placement);

// Screen pixels, origin top-left, y down.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const PixelRect&) const = default;
};

// Where a banner of this pixel size sits on the screen: anchored to an edge or corner (top and bottom
// centred horizontally, centre in both directions), or at a custom offset.
PixelRect PlaceBanner(PixelSize size, const BannerPlacement& placement, const ScreenMetrics& screen);

}  // namespace sdk::ads
