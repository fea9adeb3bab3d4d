#pragma once
// The texts of the cross-promotion impression and click events: which game logged them and from
// where (label), and which game was shown (value), cut to what the analytics names can hold.

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

inline constexpr std::size_t kDuzLabelBundleLength = 27;
inline constexpr std::size_t kDuzValuePackageLength = 40;

// The first 27 characters of bundleId followed by "(backscreen)" or "(main)".
std::string DuzEventLabel(std::string_view bundleId, bool isBackscreen);
// The first 40 characters of packageName.
std::string DuzEventValue(std::string_view packageName);

}  // namespace game
