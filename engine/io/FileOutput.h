#pragma once
// The files the game writes whole (screenshots), with every write and the close checked: a full
// disk is an error naming the file, never a short file reported as written.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes bytes to file, replacing what it held. Returns nullopt, or why it failed ("cannot write
// /dev/full: No space left on device").
std::optional<std::string> WriteWholeFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace engine
