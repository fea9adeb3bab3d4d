#pragma once
// A copy of the shipped assets in a folder of its own, for the fuzz programs of the scene-data readers:
// the fuzzed template is written into it as a file, so the reader meets it as the game does (by asset
// path, beside the templates, meshes and palette it may name) and the source tree is never written.

#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

class ScratchAssets {
  public:
    // Copies the shipped assets; the folder goes when the program exits.
    static ScratchAssets& Get();

    const std::filesystem::path& dir() const { return dir_; }
    // Writes text as the template at assetPath ("Levels/Level-99"), replacing what was there.
    void Write(std::string_view assetPath, std::string_view text) const;

  private:
    ScratchAssets();
    ~ScratchAssets();

    std::filesystem::path dir_;
};

}  // namespace fuzz
