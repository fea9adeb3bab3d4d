#pragma once
// The one rule for names of files inside the assets folder (templates, sprites, clips): whatever scene
// data names must stay inside that folder, so data cannot make the game read any other file.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// "" when relative names a place inside assetsDir, else why not: it is empty or absolute, steps out
// with "..", or goes through a symbolic link that leads out of the folder. The place need not exist.
std::string CheckInsideAssets(const std::filesystem::path& assetsDir, std::string_view relative);

}  // namespace engine
