#include "engine/io/AssetPath.h"

#include <algorithm>
#include <system_error>

namespace engine {

std::string CheckInsideAssets(const std::filesystem::path& assetsDir, std::string_view relative) {
    if (relative.empty()) return "an empty name";
    const std::filesystem::path name(relative);
    if (name.has_root_path()) return "'" + std::string(relative) + "' is absolute; names are relative to the assets folder";
    for (const auto& part : name) {
        if (part == "..") return "'" + std::string(relative) + "' steps out of the assets folder with '..'";
    }
    // Symbolic links are followed as the reader would; what does not exist yet is taken as written.
    std::error_code error;
    std::filesystem::path root = std::filesystem::weakly_canonical(assetsDir, error);
    if (error) return "the assets folder " + assetsDir.string() + " cannot be resolved (" + error.message() + ")";
    if (!root.has_filename()) root = root.parent_path();  // "assets/" ends in an empty element
    const std::filesystem::path target = std::filesystem::weakly_canonical(assetsDir / name, error);
    if (error) return "'" + std::string(relative) + "' cannot be resolved (" + error.message() + ")";
    const auto [rootEnd, targetAt] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    if (rootEnd != root.end()) {
        return "'" + std::string(relative) + "' leads outside the assets folder (to " + target.string() +
               ") through a symbolic link";
    }
    return {};
}

}  // namespace engine
