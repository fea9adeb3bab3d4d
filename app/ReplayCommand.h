#pragma once
// --replay FILE: plays a recorded run headless on the virtual clock and compares what it comes to with
// what the recording came to, bit for bit.

#include "app/Options.h"

#include <functional>
#include <memory>

namespace engine {
struct Runtime;
}

namespace app {

// 0 when the replay ends as the recording did, 1 when it differs (each difference printed, with how to
// re-record), 2 when the file cannot be replayed here (unreadable, another version, a level or vehicle
// the game lacks). build makes the headless runtime with the game's scene from the options. A replay
// completes its level as the player did, which stores stars and cash: without --data-dir it plays on a
// temporary folder, so the player's saves and settings never see it.
int RunReplay(const Options& options,
              const std::function<std::unique_ptr<engine::Runtime>(const Options&)>& build);

}  // namespace app
