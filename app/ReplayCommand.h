#pragma once
// --replay FILE: plays a recorded run headless on the virtual clock and compares what it comes to with
// what the recording came to, bit for bit.

#include <filesystem>
#include <functional>
#include <memory>

namespace engine {
struct Runtime;
}

namespace app {

// 0 when the replay ends as the recording did, 1 when it differs (each difference printed, with how to
// re-record), 2 when the file cannot be replayed here (unreadable, another version, a level or vehicle
// the game lacks). build makes the headless runtime with the game's scene.
int RunReplay(const std::filesystem::path& file, const std::function<std::unique_ptr<engine::Runtime>()>& build);

}  // namespace app
