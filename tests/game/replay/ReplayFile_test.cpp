// The replay file: what it keeps comes back bit for bit, and every file it cannot trust is refused with
// a reason rather than half read.

#include "game/replay/ReplayRun.h"
#include "tests/engine/io/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>

namespace game {
namespace {

using Method = SettingsData::InputMethod;

// Builds a run that the decoder accepts, which the refusal cases then spoil one value at a time.
// Its parts must agree: the loops add 7 + 1 + 2 steps, matching the 10 in the outcome, and two
// poses are what a run of 10 steps needs. Change the steps and the outcome, the poses and the
// error texts below must follow.
ReplayRun SampleRun() {
    ReplayRun run;
    run.gameVersion = "1.2.3";
    run.level = 4;
    run.vehicle = 2;
    run.seed = 0x0123456789abcdefull;
    run.startSteer = -0.25f;
    run.startHp = 2;
    for (int i = 0; i < 7; ++i) run.AddStep(Method::Arrows, 1.0f, 0.0f);
    // Negative zero and the first float above 0.5 are easily lost: the first compares equal to
    // plain zero, and the second needs its last mantissa bit kept.
    run.AddStep(Method::SteeringWheel, -0.0f, std::nextafter(0.5f, 1.0f));
    for (int i = 0; i < 2; ++i) run.AddStep(Method::Tilt, -1.0f, 0.3f);
    run.poses = {{{1.0f, 2.0f, 3.0f}, {0.5f, 0.5f, 0.5f, 0.5f}}, {{-4.0f, 0.1f, 1e-7f}, {1.0f, 0.0f, 0.0f, 0.0f}}};
    run.outcome = {ReplayRun::End::Completed, 10, 0.2f, 3, 750, {{5.5f, 0.25f, -8.0f}, {0.0f, 0.7071068f, 0.0f, 0.7071068f}}};
    return run;
}

// Comparing patterns instead of floats tells -0 from 0, which == treats as equal.
std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// Writes the sample to disk, reads it back and compares the two. The stretch count is asserted
// before the loop on both sides, because the loop indexes three entries without checking.
TEST(ReplayFile, KeepsEveryValueBitForBitAndRunsOfEqualStepsAsOne) {
    const ReplayRun run = SampleRun();
    ASSERT_EQ(run.stretches.size(), 3u) << "equal steps share a stretch; -0 differs from 0";
    engine::testing::TempDir dir;
    WriteReplayFile(dir / "run.cdreplay", run);
    const ReplayRun back = ReadReplayFile(dir / "run.cdreplay");
    EXPECT_EQ(back.gameVersion, "1.2.3");
    EXPECT_EQ(back.level, 4);
    EXPECT_EQ(back.vehicle, 2);
    EXPECT_EQ(back.seed, run.seed);
    EXPECT_EQ(Bits(back.startSteer), Bits(run.startSteer));
    EXPECT_EQ(back.startHp, 2);
    ASSERT_EQ(back.stretches.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.stretches[i].steps, run.stretches[i].steps);
        EXPECT_EQ(back.stretches[i].method, run.stretches[i].method);
        EXPECT_EQ(Bits(back.stretches[i].acceleration), Bits(run.stretches[i].acceleration));
        EXPECT_EQ(Bits(back.stretches[i].steering), Bits(run.stretches[i].steering));
    }
    ASSERT_EQ(back.poses.size(), 2u);
    EXPECT_EQ(Bits(back.poses[1].position.z), Bits(1e-7f));
    EXPECT_EQ(back.outcome.end, ReplayRun::End::Completed);
    EXPECT_EQ(Bits(back.outcome.time), Bits(0.2f));
    EXPECT_EQ(back.outcome.stars, 3);
    EXPECT_EQ(back.outcome.score, 750);
    EXPECT_EQ(Bits(back.outcome.pose.rotation.y), Bits(run.outcome.pose.rotation.y));
    // Encoding both runs again also covers what was not compared above, such as the first pose, as
    // far as the encoder writes it.
    EXPECT_EQ(EncodeReplay(back), EncodeReplay(run));
}

TEST(ReplayFile, RefusesWhatItCannotTrust) {
    const std::string good = EncodeReplay(SampleRun());
    // Changes a fresh sample before encoding it, so the bytes are intact and the refusal has to
    // come from checking the values. This relies on EncodeReplay accepting invalid runs: the table
    // is built outside the try block, so a throw there would end the test.
    const auto spoilt = [](std::function<void(ReplayRun&)> spoil) {
        ReplayRun run = SampleRun();
        spoil(run);
        return EncodeReplay(run);
    };
    std::string otherVersion = good;
    // The format version is read at offset 4. The rest of the file is left as it was, so the
    // expected message also requires the version to be reported ahead of any damage.
    otherVersion[4] = 2;
    std::string flipped = good;
    // Flips a single bit in the middle. The length stays right, so a length check alone would not
    // notice.
    flipped[good.size() / 2] ^= 0x10;
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    // The spoilt runs differ from the sample in as little as possible. Setting 12 steps
    // contradicts the 10 in the stretches, and dropping one of two poses leaves a track too short.
    // The case without driving also clears the step count and the poses, so that these agree with
    // the empty stretches and the missing driving is what gets reported.
    const std::vector<Case> cases = {
        {"empty", "", "not a replay of this game"},
        {"another kind of file", "{\"level\": 1, \"inputs\": []}", "not a replay of this game"},
        {"a later format", otherVersion, "replay format version 2; this game reads version 1"},
        {"cut in half", good.substr(0, good.size() / 2), "truncated or damaged"},
        {"its last byte missing", good.substr(0, good.size() - 1), "truncated or damaged"},
        {"a byte changed", flipped, "truncated or damaged"},
        {"fewer steps than the run", spoilt([](ReplayRun& r) { r.outcome.steps = 12; }),
         "10 steps of driving for a run of 12 steps"},
        {"a scheme that does not exist", spoilt([](ReplayRun& r) { r.stretches[1].method = static_cast<Method>(9); }),
         "an unknown control scheme (9)"},
        {"four stars", spoilt([](ReplayRun& r) { r.outcome.stars = 4; }), "4 stars (0 to 3)"},
        {"no driving", spoilt([](ReplayRun& r) { r.stretches.clear(); r.outcome.steps = 0; r.poses.clear(); }),
         "no driving in it"},
        {"level 0", spoilt([](ReplayRun& r) { r.level = 0; }), "level 0 (levels count from 1)"},
        {"a track of the wrong length", spoilt([](ReplayRun& r) { r.poses.pop_back(); }), "1 poses for a run of 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            DecodeReplay(c.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const ReplayError& e) {
            // The expected text may stand anywhere in the message. An exception of another type is
            // not caught here and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

TEST(ReplayFile, NamesTheFileItCannotRead) {
    engine::testing::TempDir dir;
    std::ofstream(dir / "cut.cdreplay", std::ios::binary) << EncodeReplay(SampleRun()).substr(0, 20);
    // A FIFO would block an unchecked read for ever, and a huge file fill memory before its checksum fails.
    ASSERT_EQ(::mkfifo((dir / "fifo.cdreplay").c_str(), 0600), 0);
    // A good replay is stretched to one byte past the limit, the smallest size that must be
    // refused. Its start is still valid, so the refusal has to come from the size.
    std::ofstream(dir / "huge.cdreplay", std::ios::binary) << EncodeReplay(SampleRun());
    std::filesystem::resize_file(dir / "huge.cdreplay", kMaxReplayFileBytes + 1);
    const std::pair<const char*, const char*> cases[] = {
        {"missing.cdreplay", "missing.cdreplay: cannot be read"},
        {"cut.cdreplay", "cut.cdreplay: truncated or damaged"},
        {"fifo.cdreplay", "fifo.cdreplay: is not a regular file"},
        {"huge.cdreplay", "huge.cdreplay: is larger than the limit of 64 MiB"},
    };
    // The name passed in is looked for together with the reason, since a bare reason would not
    // tell which file failed. A folder path in front of the name is allowed.
    for (const auto& [name, error] : cases) {
        SCOPED_TRACE(name);
        try {
            ReadReplayFile(dir / name);
            ADD_FAILURE() << "read it";
        } catch (const ReplayError& e) {
            EXPECT_NE(std::string(e.what()).find(error), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace game
