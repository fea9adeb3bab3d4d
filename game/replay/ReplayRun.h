#pragma once
// A recorded run of one level: what the controls asked for at every physics step (run-length coded),
// where the car was every few steps (for the ghost), what the run started from and how it ended. Its file
// is our own little-endian binary format, versioned and checksummed; reading refuses anything it cannot
// trust with a ReplayError that says what is wrong.

#include "game/core/SettingsData.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Replays compare floats by their bits: a run either repeats exactly or it has diverged.
inline bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

class ReplayError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct ReplayPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct ReplayRun {
    static constexpr std::uint16_t kFormatVersion = 1;
    // Physics steps between two poses of the ghost's track.
    static constexpr std::uint32_t kPoseInterval = 5;

    // How an attempt ended.
    enum class End : std::uint8_t { Left = 0, Completed = 1, Quit = 2 };

    // Steps driven with the same inputs.
    struct Stretch {
        std::uint32_t steps = 0;
        SettingsData::InputMethod method = SettingsData::InputMethod::Arrows;
        float acceleration = 0.0f;
        float steering = 0.0f;
    };

    struct Outcome {
        End end = End::Left;
        std::uint32_t steps = 0;  // physics steps the attempt was driven for
        float time = 0.0f;        // the level clock
        std::int32_t stars = 0;   // what the tasks gave (0 unless completed)
        std::int32_t score = 0;   // the coin score
        ReplayPose pose;          // the car at the end
    };

    std::string gameVersion;
    std::int32_t level = 0;
    std::int32_t vehicle = 0;
    // Nothing random is in play in a level today; kept so a random source can be seeded from it.
    std::uint64_t seed = 0;
    float fixedStep = 0.02f;
    float startSteer = 0.0f;
    std::int32_t startHp = 0;
    std::vector<Stretch> stretches;
    std::vector<ReplayPose> poses;  // one every kPoseInterval steps, from the first step's end
    Outcome outcome;

    // Appends a step, lengthening the last stretch when the inputs are the same bit for bit.
    void AddStep(SettingsData::InputMethod method, float acceleration, float steering);
    std::uint32_t StepCount() const;
};

std::string EncodeReplay(const ReplayRun& run);
// Throws ReplayError: not a replay, another format version, truncated, damaged, inconsistent.
ReplayRun DecodeReplay(std::string_view bytes);

// Writes through a temporary file beside it and a rename, so a crash leaves the old file or the new one.
// Throws ReplayError naming the file.
void WriteReplayFile(const std::filesystem::path& file, const ReplayRun& run);
// The largest replay file read: a day of driving with the controls changing at every step stays below it.
inline constexpr std::size_t kMaxReplayFileBytes = std::size_t{64} << 20;
// Throws ReplayError naming the file, also for one that is not a regular file (a FIFO, a device) or is
// larger than kMaxReplayFileBytes: --replay takes any path, and the best runs' folder is the player's.
ReplayRun ReadReplayFile(const std::filesystem::path& file);

}  // namespace game
