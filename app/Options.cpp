/*
 * Turns the command line into an Options value or an exit code. The options are declared first,
 * each bound to a field of the result or to a local variable; CLI11 then fills them in one parse,
 * and the steps after it copy the locals into optional fields and refuse combinations the
 * declarations do not cover. Those steps depend on their order, because the script step settles
 * headless before the screenshot checks read it, and record is stored before the replay check. A
 * refusal prints its reason on stderr and returns code 2 without options, so main has nothing to
 * run.
 */
#include "app/Options.h"

#include "app/Scenes.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <iostream>

namespace app {

ParseResult ParseOptions(int argc, char** argv) {
    Options o;
    CLI::App cli{"Checkpoint Drive: drive through the checkpoints and stop in the finish zone."};
    cli.set_version_flag("--version", std::string(CD_VERSION));
    cli.add_flag("--headless", o.headless, "Run without a window, on a virtual clock");
    // CLI11 holds references to these locals and writes them during the parse, so they have to
    // stay in scope until then. An empty string afterwards is read as "not given".
    std::string script;
    cli.add_option("--script", script,
                   "Run a Lua automation script, headless unless --window (see docs/automation.md)")
        ->type_name("FILE")
        ->check(CLI::ExistingFile);
    cli.add_flag("--window", o.window,
                 "With --script: run the script in a window (still on the virtual clock)");
    cli.add_option("--frames", o.frames,
                   "Frames to run (0: until closed, or the headless demo's length); with --script, the most "
                   "the script may run before it is stopped as failed (0: no limit)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--fps", o.fps, "Window frame cap, 0 for uncapped; headless: virtual frames per second")
        ->check(CLI::Range(0, 1000));
    std::string dataDir;
    // A CLI11 check accepts with an empty string and refuses with a message. The empty name is
    // refused here because, after the parse, an empty dataDir means that the option is absent, and
    // the run would quietly use the default folder.
    cli.add_option("--data-dir", dataDir, "Keep saves, settings, logs and caches under this folder")
        ->type_name("DIR")
        ->check(CLI::Validator(
            [](const std::string& dir) { return dir.empty() ? "the folder name is empty" : ""; }, ""));
    // A vector option would otherwise also take the arguments that follow it. With extra arguments
    // off, each --set takes one value, so "--set a=1 --set b=2" gives two entries in that order.
    cli.add_option("--set", o.settings, "Override a setting: --set key=value (repeatable)")
        ->allow_extra_args(false)
        ->type_name("KEY=VALUE");
    std::string config;
    cli.add_option("--config", config, "Settings file to use instead of <config dir>/settings.json")
        ->check(CLI::ExistingFile);
    cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 toggles)");
    std::string size;
    cli.add_option("--size", size, "Window size WxH, e.g. 1920x1080 (default 1280x720)")->type_name("WxH");
    std::string screenshot;
    cli.add_option("--screenshot", screenshot, "Write the window's image to this PNG after --frames frames")
        ->type_name("FILE");
    cli.add_option("--launch-extras", o.launchExtras,
                   "Launch intent extras as key=value pairs, comma-separated");
    cli.add_flag("-v,--verbose", o.verbose, "Print info lines of the log on stderr, not only warnings");
    cli.add_option(
           "--scene", o.scene,
           "The scene to open: " + SceneNames() + " (default " + std::string(DefaultSceneName()) + ")")
        ->type_name("NAME");
    cli.add_flag("--validate-assets", o.validateAssets,
                 "Read every scene-data template under assets/ and report every problem, then stop");
    cli.add_flag("--print-schema", o.printSchema, "Print the JSON Schema of scene-data templates, then stop");
    cli.add_flag("--hash-password", o.hashPassword,
                 "Read the developer password from the first line of stdin and print its setting "
                 "(developer.password_hash=..., for --set or settings.json), then stop");
    cli.add_flag("--validate-levels", o.validateLevels,
                 "Play every level headless with the autopilot, print what each run achieved, then stop "
                 "(exit 1 when a level cannot be completed)");
    int vehicle = -1;
    auto* vehicleOption = cli.add_option("--vehicle", vehicle, "With --validate-levels: the vehicle (roster id) to drive")
                              ->check(CLI::NonNegativeNumber);
    cli.add_flag("--json", o.json, "With --validate-levels: print the results as JSON");
    cli.add_flag("--all-tasks", o.allTasks,
                 "With --validate-levels: go for every task of each level and fail where three stars are missed");
    cli.add_flag("--autopilot-demo", o.autopilotDemo,
                 "Headless demo: the autopilot plays levels 1 to 3 and tells how it goes, then stop");

    std::string record;
    cli.add_option("--record", record,
                   "Record the level played into this replay file (written when the attempt ends or the game "
                   "quits; it keeps the last completed attempt)")
        ->type_name("FILE");
    std::string replay;
    cli.add_option("--replay", replay,
                   "Play a recorded run headless and check that it ends as recorded: finish time, stars and "
                   "pose, bit for bit; then stop")
        ->type_name("FILE")
        ->check(CLI::ExistingFile);

    cli.add_flag("--measure", o.measure,
                 "Print on stderr the milliseconds from process start to the end of the first frame and, at "
                 "exit, the peak resident memory (tools/measure reads them)");

    // CLI11 reports --help and --version as exceptions derived from ParseError. Their handlers
    // must come before the general one, or both would end with code 2 instead of 0.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return {std::nullopt, 0};
    } catch (const CLI::CallForVersion&) {
        std::cout << "checkpoint-drive " << CD_VERSION << "\n";
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& e) {
        std::cerr << "checkpoint-drive: " << e.what() << "\nRun with --help for the options.\n";
        return {std::nullopt, 2};
    }
    // Has to run before the script step, which overwrites headless: after it, "--script f --window
    // --headless" would pass for a plain windowed script.
    if (o.window && o.headless) {
        std::cerr << "checkpoint-drive: --window and --headless contradict each other\n";
        return {std::nullopt, 2};
    }
    // "--script f" makes headless true and "--script f --window" makes it false, whatever headless
    // held before.
    if (!script.empty()) {
        o.script = script;
        o.headless = !o.window;
    }
    if (!size.empty()) {
        int w = 0;
        int h = 0;
        char extra = 0;
        // The trailing %c catches leftovers: "1920x1080" converts two items and passes,
        // "1920x1080p" converts three and "1920" one, so both are refused. The range test then
        // keeps width within 320 to 16384 and height within 240 to 16384.
        if (std::sscanf(size.c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w < 320 || h < 240 || w > 16384 ||
            h > 16384) {
            std::cerr << "checkpoint-drive: --size " << size << ": expected WxH, at least 320x240\n";
            return {std::nullopt, 2};
        }
        o.width = w;
        o.height = h;
    }
    // An empty name stays empty and is resolved to the default when the scene is built. Unknown
    // names must stop here, since main's Build uses the lookup result without a null test.
    if (!o.scene.empty() && !FindScene(o.scene)) {
        std::cerr << "checkpoint-drive: --scene " << o.scene << ": no such scene (" << SceneNames() << ")\n";
        return {std::nullopt, 2};
    }
    // The option tests true when it was given, which keeps vehicle 0 apart from no vehicle at all;
    // the initial -1 is not copied.
    if (*vehicleOption) o.vehicle = vehicle;
    if (!o.validateLevels && (o.vehicle || o.json || o.allTasks)) {
        std::cerr << "checkpoint-drive: --vehicle, --json and --all-tasks go with --validate-levels\n";
        return {std::nullopt, 2};
    }
    if (!dataDir.empty()) o.dataDir = dataDir;
    if (!config.empty()) o.config = config;
    if (!screenshot.empty()) o.screenshot = screenshot;
    // Comes before the headless check because a script without --window has already made headless
    // true. In the other order the user would be told to drop a --headless that was not typed.
    if (o.screenshot && o.script) {
        std::cerr << "checkpoint-drive: --screenshot does not go with --script; call screenshot(path) in the "
                     "script and run it with --window\n";
        return {std::nullopt, 2};
    }
    if (o.screenshot && o.headless) {
        std::cerr << "checkpoint-drive: --screenshot needs a window; drop --headless\n";
        return {std::nullopt, 2};
    }
    if (!record.empty()) {
        // A bare name such as "run.bin" has an empty parent path, so it is first made absolute
        // against the current folder. Checking now matters because the file is written when an
        // attempt ends or the game quits, too late to correct a wrong path.
        const std::filesystem::path folder = std::filesystem::absolute(record).parent_path();
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) {
            std::cerr << "checkpoint-drive: --record " << record << ": there is no folder " << folder.string()
                      << " to write it in\n";
            return {std::nullopt, 2};
        }
        o.record = record;
    }
    if (!replay.empty()) o.replay = replay;
    // An explicit --headless is accepted. Headless is not set here, because Run takes the replay
    // branch before it looks at that field.
    if (o.replay && (o.record || o.script || o.window)) {
        std::cerr << "checkpoint-drive: --replay plays on its own, headless; drop --record, --script and --window\n";
        return {std::nullopt, 2};
    }
    return {std::move(o), 0};
}

}  // namespace app
