#include "engine/io/AssetPath.h"

#include <algorithm>
#include <system_error>

namespace engine {
namespace {

// The assets folder as resolved, kept per thread: templates check hundreds of names against the same
// folder while a level loads, and resolving it walks every element of its path with a system call.
std::filesystem::path ResolvedRoot(const std::filesystem::path& assetsDir, std::error_code& error) {
    thread_local std::filesystem::path lastDir;
    thread_local std::filesystem::path lastRoot;
    // A relative folder resolves against the working directory, which may change: not kept.
    if (!lastRoot.empty() && assetsDir == lastDir) return lastRoot;
    std::filesystem::path root = std::filesystem::weakly_canonical(assetsDir, error);
    if (error) return root;
    if (!root.has_filename()) root = root.parent_path();  // "assets/" ends in an empty element
    if (assetsDir.is_absolute()) {
        lastDir = assetsDir;
        lastRoot = root;
    }
    return root;
}

}  // namespace

std::string CheckInsideAssets(const std::filesystem::path& assetsDir, std::string_view relative) {
    if (relative.empty()) return "an empty name";
    const std::filesystem::path name(relative);
    if (name.has_root_path()) return "'" + std::string(relative) + "' is absolute; names are relative to the assets folder";
    for (const auto& part : name) {
        if (part == "..") return "'" + std::string(relative) + "' steps out of the assets folder with '..'";
    }
    // Symbolic links are followed as the reader would; what does not exist yet is taken as written.
    std::error_code error;
    const std::filesystem::path root = ResolvedRoot(assetsDir, error);
    if (error) return "the assets folder " + assetsDir.string() + " cannot be resolved (" + error.message() + ")";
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
