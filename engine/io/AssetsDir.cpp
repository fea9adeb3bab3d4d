/*
 * Picks the assets folder by testing candidates in a fixed order and returning the first that is a
 * folder. ExecutableDir and SourceAssetsDir supply defaults for AssetsSearch, so a caller can
 * replace either before FindAssetsDir reads them. What the chosen folder contains is not checked.
 */
#include "engine/io/AssetsDir.h"

#include <string>
#include <system_error>

#ifndef CD_SOURCE_ASSETS_DIR
#error "CD_SOURCE_ASSETS_DIR must name the source tree's assets folder (set by engine/io/CMakeLists.txt)"
#endif

namespace engine {
namespace {

// The error_code overload makes a missing or unreadable path false instead of throwing, so the
// search can go on to the next candidate.
bool IsDirectory(const std::filesystem::path& dir) {
    std::error_code error;
    return std::filesystem::is_directory(dir, error);
}

}  // namespace

std::filesystem::path AssetsSearch::ExecutableDir() {
    // Read once: every clip and mesh load looks for the assets folder, and the program stays put.
    static const std::filesystem::path dir = [] {
        std::error_code error;
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? std::filesystem::path() : exe.parent_path();
    }();
    return dir;
}

std::filesystem::path AssetsSearch::SourceAssetsDir() {
    return CD_SOURCE_ASSETS_DIR;
}

std::filesystem::path FindAssetsDir(const AssetsSearch& search) {
    if (const std::optional<std::string> fromEnv = search.env("CD_ASSETS_DIR");
        fromEnv && !fromEnv->empty()) {
        // An explicit choice that is wrong must not silently fall back to other data.
        if (!IsDirectory(*fromEnv)) throw AssetsError("CD_ASSETS_DIR=" + *fromEnv + " is not a folder");
        // Made absolute so that a later change of working directory cannot redirect it.
        return std::filesystem::absolute(*fromEnv).lexically_normal();
    }
    std::string tried;
    if (!search.exeDir.empty()) {
        // An exeDir of /opt/game/bin gives /opt/game/share/checkpoint-drive/assets; ".." is folded
        // as text, without following symlinks.
        const std::filesystem::path installed =
            (search.exeDir / ".." / "share" / "checkpoint-drive" / "assets").lexically_normal();
        if (IsDirectory(installed)) return installed;
        tried = installed.string() + ", ";
    }
    if (!search.sourceAssetsDir.empty() && IsDirectory(search.sourceAssetsDir)) return search.sourceAssetsDir;
    tried += search.sourceAssetsDir.string();
    throw AssetsError("no assets folder found (looked in " + tried + "); set CD_ASSETS_DIR to the folder");
}

}  // namespace engine
