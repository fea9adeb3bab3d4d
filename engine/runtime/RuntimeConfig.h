#pragma once
// What a run of the engine is set up from: where its files live, which settings layers apply, and
// whether it runs on the virtual clock. The app fills it from its command line.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct RuntimeConfig {
    bool headless = false;                            // virtual clock, no window
    bool virtualClock = false;                        // the virtual clock in a window too (scripts)
    int fps = 60;                                     // virtual clock: frames per virtual second
    std::optional<std::filesystem::path> dataDir;     // every folder under it instead of the XDG ones
    std::optional<std::filesystem::path> configFile;  // replaces <config dir>/settings.json
    std::vector<std::string> settingOverrides;        // "key=value", applied last, in order
    bool verbose = false;                             // info lines on stderr too
};

}  // namespace engine
