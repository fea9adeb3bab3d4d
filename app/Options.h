#pragma once
// The command line of checkpoint-drive.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::optional<std::filesystem::path> script;  // implies headless unless window is set
    bool window = false;                          // --window: the script runs in a window
    // 0: until closed (window) or the demo's length (headless); with a script, the most frames it may run
    // (0: no limit).
    int frames = 0;
    int fps = 60;  // window: frame cap (0 uncapped); headless: virtual frame rate
    std::optional<std::filesystem::path> dataDir;
    std::vector<std::string> settings;  // --set key=value, in order
    std::optional<std::filesystem::path> config;
    bool fullscreen = false;
    int width = 1280;  // window size in screen points
    int height = 720;
    std::optional<std::filesystem::path> screenshot;
    std::string launchExtras;
    bool verbose = false;
    std::string scene;  // by name (--scene); empty: the default scene
    bool validateAssets = false;
    bool printSchema = false;
    bool hashPassword = false;  // --hash-password: read a password on stdin, print its setting
    // --validate-levels: every level played by the autopilot; with --vehicle, --json and --all-tasks.
    bool validateLevels = false;
    std::optional<int> vehicle;
    bool json = false;
    bool allTasks = false;
    bool autopilotDemo = false;  // --autopilot-demo: levels 1-3 played headless by the autopilot
    std::optional<std::filesystem::path> record;  // --record: keep the level attempts' runs in this file
    std::optional<std::filesystem::path> replay;  // --replay: play this recorded run headless, then stop
    bool measure = false;  // --measure: print the time to the first frame and the peak memory on stderr
};

// Parses the command line. Returns the options, or the exit code to end with at once: 0 after --help
// or --version, 2 for a usage error (unknown option, bad value), with the message already printed.
struct ParseResult {
    std::optional<Options> options;
    int exitCode = 0;
};
ParseResult ParseOptions(int argc, char** argv);

}  // namespace app
