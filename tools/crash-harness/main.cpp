// crash-harness: kills a writer of the preferences store with SIGKILL at seeded random moments and
// after each kill checks the store with SQLite and that the game starts again. See docs/architecture.md
// ("Saves that survive").
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tools/crash-harness/Child.h"
#include "tools/crash-harness/StoreCheck.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A command line with "{data}" standing for the data folder.
std::vector<std::string> Command(const std::string& line, const std::string& dataDir) {
    std::vector<std::string> argv;
    std::istringstream words(line);
    for (std::string word; words >> word;) {
        for (std::size_t at = 0; (at = word.find("{data}", at)) != std::string::npos; at += dataDir.size())
            word.replace(at, 6, dataDir);
        argv.push_back(word);
    }
    return argv;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Kills a preferences writer at random moments and checks that no reported save is lost"};
    std::string writer;
    std::string starter;
    std::string dataDir;
    int kills = 200;
    unsigned seed = 1;
    int maxDelayMs = 250;
    int startTimeoutS = 60;
    app.add_option("--writer", writer, "writer command line; {data} is the data folder")->required();
    app.add_option("--starter", starter,
                   "command that starts the game to its first screen and exits 0; {data} is the data folder")
        ->required();
    app.add_option("--data-dir", dataDir, "data folder, emptied first")->required();
    app.add_option("--kills", kills, "how many kills")->check(CLI::Range(1, 1000000));
    app.add_option("--seed", seed, "seed of the kill moments");
    app.add_option("--max-delay-ms", maxDelayMs, "longest wait after the first screen before a kill")
        ->check(CLI::Range(1, 600000));
    app.add_option("--start-timeout", startTimeoutS, "seconds a start may take to reach its first screen")
        ->check(CLI::Range(1, 3600));
    CLI11_PARSE(app, argc, argv);

    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    std::filesystem::create_directories(std::filesystem::path(dataDir) / "data");
    const std::filesystem::path store = std::filesystem::path(dataDir) / "data" / "prefs.sqlite3";

    std::mt19937 random(seed);
    crash::Marks reported;
    int lost = 0;
    int integrity = 0;
    int failedStarts = 0;
    // How long a start takes, so that one kill in four can land inside it (opening, recovery, first
    // writes). A start that follows such a kill always reaches the first screen before its own kill.
    milliseconds startTime{0};
    bool lastKillEarly = true;
    for (int kill = 1; kill <= kills; ++kill) {
        const bool early = !lastKillEarly && startTime.count() > 0 && random() % 4 == 0;
        const milliseconds delay{std::uniform_int_distribution<int>(
            0, early ? static_cast<int>(startTime.count()) : maxDelayMs)(random)};
        const Clock::time_point started = Clock::now();
        crash::Child child(Command(writer, dataDir));
        bool alive = true;
        if (early) {
            alive = child.ReadUntil(started + delay, false);
        } else {
            alive = child.ReadUntil(started + std::chrono::seconds(startTimeoutS), true);
            if (alive && child.marks().ready) {
                const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - started);
                startTime = startTime.count() == 0 ? took : (startTime * 3 + took) / 4;
                alive = child.ReadUntil(Clock::now() + delay, false);
            }
        }
        const bool ready = child.marks().ready;
        child.Kill();
        if (!alive || (!early && !ready)) {
            ++failedStarts;
            std::cerr << "kill " << kill << ": the writer " << (alive ? "did not reach" : "ended before")
                      << " its first screen; its last lines:\n"
                      << child.Tail();
        }
        lastKillEarly = early;
        if (child.marks().round) reported = child.marks();
        const crash::StoreVerdict verdict = crash::CheckStore(store, reported);
        if (!verdict.integrity.empty()) {
            ++integrity;
            std::cerr << "kill " << kill << ": integrity check failed: " << verdict.integrity << "\n";
        }
        if (!verdict.lost.empty()) {
            ++lost;
            std::cerr << "kill " << kill << ": lost save: " << verdict.lost << "\n";
        }
    }
    // The last kill is followed by a start like every other one.
    crash::Child start(Command(starter, dataDir));
    const int code = start.Wait(Clock::now() + std::chrono::seconds(startTimeoutS));
    if (code != 0) {
        ++failedStarts;
        std::cerr << "the start after the last kill ended with " << code << "; its last lines:\n" << start.Tail();
    } else if (const crash::StoreVerdict verdict = crash::CheckStore(store, reported); !verdict.lost.empty()) {
        ++lost;
        std::cerr << "after the last start: lost save: " << verdict.lost << "\n";
    }
    std::printf("kills %d, lost saves %d, integrity failures %d, failed starts %d\n", kills, lost, integrity,
                failedStarts);
    return lost > 0 || integrity > 0 || failedStarts > 0 ? 1 : 0;
}
