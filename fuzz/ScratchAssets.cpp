/*
 * One copy, made on first use, serves every input of the run, so a written template stays until
 * the next Write to its path.
 */
#include "fuzz/ScratchAssets.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace fuzz {

ScratchAssets& ScratchAssets::Get() {
    static ScratchAssets assets;
    return assets;
}

ScratchAssets::ScratchAssets() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cd-fuzz-assets-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern then holds the real folder name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for the assets' copy");
    dir_ = pattern;
    std::filesystem::copy(CD_FUZZ_ASSETS_DIR, dir_, std::filesystem::copy_options::recursive);
}

ScratchAssets::~ScratchAssets() {
    // With an error code, a failed removal cannot throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

void ScratchAssets::Write(std::string_view assetPath, std::string_view text) const {
    const std::filesystem::path file = dir_ / (std::string(assetPath) + ".json");
    // An ofstream creates no folders, so a new one must exist first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace fuzz
