#include "sdk/ads/AdSize.h"

#include "sdk/common/EnumNames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace sdk::ads {
namespace {

constexpr auto kAnchorNames = MakeEnumNames<BannerAnchor>({{BannerAnchor::Top, "top"},
                                                          {BannerAnchor::Bottom, "bottom"},
                                                          {BannerAnchor::TopLeft, "top_left"},
                                                          {BannerAnchor::TopRight, "top_right"},
                                                          {BannerAnchor::BottomLeft, "bottom_left"},
                                                          {BannerAnchor::BottomRight, "bottom_right"},
                                                          {BannerAnchor::Center, "center"}},
                                                         "top");

constexpr int kMaxBannerHeightDp = 90;

// Rounds down, so a partial dp never makes the screen count as wider than it is.
int ScreenWidthDp(const ScreenMetrics& screen) {
    return static_cast<int>(std::floor(screen.PxToDp(static_cast<float>(screen.widthPx))));
}

int ScreenHeightDp(const ScreenMetrics& screen) {
    return static_cast<int>(std::floor(screen.PxToDp(static_cast<float>(screen.heightPx))));
}

// The smart banner's height for the screen's current height.
int SmartHeightDp(const ScreenMetrics& screen) {
    // The limits are inclusive: 400 dp gives 32, 401 and 720 give 50, 721 gives 90.
    const int height = ScreenHeightDp(screen);
    if (height <= 400) return 32;
    if (height <= 720) return 50;
    return 90;
}

// Rounds to the nearest dp: 411 gives 61.65, so 62.
int FifteenPercent(int dp) {
    return static_cast<int>(std::lround(dp * 0.15));
}

}  // namespace

void CheckScreen(const ScreenMetrics& screen) {
    if (screen.widthPx <= 0 || screen.heightPx <= 0) {
        throw std::invalid_argument("ad network screen: size must be above 0, got " +
                                    std::to_string(screen.widthPx) + "x" + std::to_string(screen.heightPx));
    }
    // The negated comparison catches NaN, and isfinite catches infinity, which is above 0.
    if (!(screen.dpi > 0.0f) || !std::isfinite(screen.dpi)) {
        throw std::invalid_argument("ad network screen: dpi must be above 0, got " +
                                    std::to_string(screen.dpi));
    }
}

AdSize::AdSize(int widthDp, int heightDp)
    : kind_(Kind::Fixed), width_(widthDp), height_(heightDp), orientation_(Orientation::Portrait) {
    // The full-width marker is let through and stored as it is; ToPixels replaces it with the
    // screen's width.
    if (widthDp <= 0 && widthDp != kFullWidth) {
        throw std::invalid_argument("ad size: width must be above 0 or the full width, got " +
                                    std::to_string(widthDp));
    }
    if (heightDp <= 0) {
        throw std::invalid_argument("ad size: height must be above 0, got " + std::to_string(heightDp));
    }
}

AdSize AdSize::AnchoredAdaptive(Orientation orientation, int widthDp, const ScreenMetrics& screen) {
    if (widthDp <= 0 && widthDp != kFullWidth) {
        throw std::invalid_argument("anchored adaptive size: width must be above 0 or the full width, got " +
                                    std::to_string(widthDp));
    }
    // Unlike a fixed size, the full width is resolved here, so the result keeps this width even if
    // the screen changes later.
    const int width = widthDp == kFullWidth ? ScreenWidthDp(screen) : widthDp;
    // In landscape the screen's height is its shorter side, whichever way it is held now.
    const int shortSide = std::min(ScreenWidthDp(screen), ScreenHeightDp(screen));
    // Portrait height follows the banner's width: 320 gives 48, raised to 50; 360 gives 54; 800
    // gives 120, cut to 90. Landscape height ignores the banner's width and follows the short
    // side: 200 gives 30, raised to 32.
    const int height = orientation == Orientation::Portrait
                           ? std::clamp(FifteenPercent(width), 50, kMaxBannerHeightDp)
                           : std::clamp(FifteenPercent(shortSide), 32, kMaxBannerHeightDp);
    return AdSize(Kind::AnchoredAdaptive, width, height, orientation);
}

std::string AdSize::ToString() const {
    switch (kind_) {
        case Kind::Smart:
            return "SMART_BANNER";
        case Kind::AnchoredAdaptive:
            return std::string(orientation_ == Orientation::Portrait ? "ADAPTIVE_PORTRAIT_"
                                                                     : "ADAPTIVE_LANDSCAPE_") +
                   std::to_string(width_) + "x" + std::to_string(height_);
        case Kind::Fixed:
            break;
    }
    // A full-width size prints the marker as a word, for example "FULL_WIDTHx50".
    return (width_ == kFullWidth ? std::string("FULL_WIDTH") : std::to_string(width_)) + "x" +
           std::to_string(height_);
}

PixelSize ToPixels(const AdSize& size, const ScreenMetrics& screen) {
    // A smart size has no height of its own until a screen is given, so it is looked up on each
    // call.
    const float heightDp =
        size.kind() == AdSize::Kind::Smart ? static_cast<float>(SmartHeightDp(screen)) : size.height();
    // The full width takes the screen's pixels directly, as going through whole dp could leave a
    // gap at the edge.
    const float width = size.width() == AdSize::kFullWidth ? static_cast<float>(screen.widthPx)
                                                           : std::round(screen.DpToPx(size.width()));
    return {width, std::round(screen.DpToPx(heightDp))};
}

std::string_view ToString(BannerAnchor anchor) {
    return kAnchorNames.Name(anchor);
}

std::optional<BannerAnchor> ParseBannerAnchor(std::string_view text) {
    return kAnchorNames.Parse(text);
}

std::string ToString(const BannerPlacement& placement) {
    if (const auto* anchor = std::get_if<BannerAnchor>(&placement)) return std::string(ToString(*anchor));
    const auto& offset = std::get<BannerOffset>(placement);
    return "(" + std::to_string(offset.xDp) + ", " + std::to_string(offset.yDp) + ")";
}

PixelRect PlaceBanner(PixelSize size, const BannerPlacement& placement, const ScreenMetrics& screen) {
    PixelRect rect{0.0f, 0.0f, size.width, size.height};
    // Offsets count from the top-left corner and are not clamped, so a banner can lie partly off
    // the screen.
    if (const auto* offset = std::get_if<BannerOffset>(&placement)) {
        rect.x = screen.DpToPx(static_cast<float>(offset->xDp));
        rect.y = screen.DpToPx(static_cast<float>(offset->yDp));
        return rect;
    }
    // These are the x and y that put the banner against the right and bottom edges. On a 1080x1920
    // screen a 960x150 banner gets 120 and 1770; half of each centres it, so Top has x 60 and
    // Center has 60 and 885. A banner wider than the screen gets a negative x, overhanging equally
    // on both sides when centred.
    const float right = static_cast<float>(screen.widthPx) - size.width;
    const float bottom = static_cast<float>(screen.heightPx) - size.height;
    switch (std::get<BannerAnchor>(placement)) {
        case BannerAnchor::Top:
            rect.x = right / 2.0f;
            break;
        case BannerAnchor::Bottom:
            rect.x = right / 2.0f;
            rect.y = bottom;
            break;
        // The rectangle already starts at 0, 0.
        case BannerAnchor::TopLeft:
            break;
        case BannerAnchor::TopRight:
            rect.x = right;
            break;
        case BannerAnchor::BottomLeft:
            rect.y = bottom;
            break;
        case BannerAnchor::BottomRight:
            rect.x = right;
            rect.y = bottom;
            break;
        case BannerAnchor::Center:
            rect.x = right / 2.0f;
            rect.y = bottom / 2.0f;
            break;
    }
    return rect;
}

}  // namespace sdk::ads
