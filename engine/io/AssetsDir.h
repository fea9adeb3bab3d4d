#pragma once
// Finds the folder with the game's data files (scene settings, levels, maps, sounds) for an installed
// build, a build tree or a test that points elsewhere.

#include <filesystem>
#include <stdexcept>

#include "engine/io/Environment.h"

namespace engine {

// No assets folder where one was expected; the message lists the places looked at.
class AssetsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The places FindAssetsDir looks at; the defaults describe this process.
struct AssetsSearch {
    EnvLookup env = ProcessEnv();
    // Folder of the running executable; empty to skip the installed location.
    std::filesystem::path exeDir = ExecutableDir();
    // The source tree's assets folder this build was configured from.
    std::filesystem::path sourceAssetsDir = SourceAssetsDir();

    // Folder of /proc/self/exe, or empty when it cannot be read.
    static std::filesystem::path ExecutableDir();
    // The CD_SOURCE_ASSETS_DIR this library was compiled with.
    static std::filesystem::path SourceAssetsDir();
};

// $CD_ASSETS_DIR when set and non-empty (an error if it is not a folder), else
// <exe dir>/../share/checkpoint-drive/assets when that is a folder, else the source tree's assets/.
// Throws AssetsError naming every place tried when none is a folder.
std::filesystem::path FindAssetsDir(const AssetsSearch& search = {});

}  // namespace engine
