#pragma once
// The UI's fonts: DejaVu Sans in four styles, each baked on demand at the pixel sizes the texts need.
// Atlases are kept for the whole run (a few sizes per screen).

#include "engine/render/FontAtlas.h"

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class FontLibrary {
  public:
    // Where DejaVu lives on Debian (fonts-dejavu-core).
    static constexpr const char* kDefaultDirectory = "/usr/share/fonts/truetype/dejavu";

    // Reads the four faces from directory; a missing one is logged and drawn as boxes.
    explicit FontLibrary(const std::filesystem::path& directory = kDefaultDirectory);

    // The atlas of a style at a pixel size (clamped to 4..256), baked on first use.
    const FontAtlas& Atlas(bool bold, bool italic, int pixelSize);
    struct Key {
        bool bold = false;
        bool italic = false;
        int pixelSize = 0;
    };
    // Bakes the atlases of these keys that do not exist yet, on several threads at once (the first frame
    // of a screen needs a handful; baking them one after another shows as start-up time).
    void Prepare(const std::vector<Key>& keys);

  private:
    std::array<std::unique_ptr<FontFace>, 4> faces_;
    static std::pair<int, int> Slot(bool bold, bool italic, int pixelSize);
    std::map<std::pair<int, int>, std::unique_ptr<FontAtlas>> atlases_;
};

}  // namespace engine
