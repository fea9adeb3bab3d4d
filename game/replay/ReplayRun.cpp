/*
 * Turns a recorded run into bytes and back, and moves those bytes to and from a file. EncodeReplay
 * writes magic, version, run and checksum; DecodeReplay checks the frame from the outside in, lets
 * DecodeRun read the fields and then has Check compare them with each other. The encoder and
 * DecodeRun must list the same fields in the same order and widths, since the bytes carry no field
 * names. Failures that these checks and the file functions detect leave as ReplayError, with the
 * file's name added by ReadReplayFile and WriteReplayFile.
 */
#include "game/replay/ReplayRun.h"

#include "engine/io/BinaryBuffer.h"
#include "engine/io/BoundedFile.h"
#include "engine/io/FileOutput.h"
#include "engine/io/RecordError.h"

#include <bit>
#include <cmath>
#include <system_error>

namespace game {
namespace {

constexpr std::string_view kMagic = "CDRP";
// Magic and format version, then the run, then the checksum.
constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kChecksumSize = 4;
// Encoded bytes of one stretch: 4 for the steps, 1 for the method, 4 each for acceleration and
// steering. It must change with the stretch loops in EncodeReplay and DecodeRun.
constexpr std::size_t kStretchSize = 13;
// Three position floats and four rotation floats of 4 bytes each: 7 * 4 = 28.
constexpr std::size_t kPoseSize = 28;

// FNV-1a: enough to tell a damaged or cut file from a good one; nothing here needs to resist tampering.
std::uint32_t Checksum(std::string_view bytes) {
    std::uint32_t hash = 2166136261u;
    // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which would
    // give the same file another checksum there.
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

void Float(engine::BinaryWriter& out, float value) {
    // The bit pattern is stored, not a rounded text form, so a value read back passes SameBits
    // against the one written.
    out.Unsigned(std::bit_cast<std::uint32_t>(value), 4);
}

float Float(engine::BinaryReader& in) {
    return std::bit_cast<float>(static_cast<std::uint32_t>(in.Unsigned(4)));
}

void Int(engine::BinaryWriter& out, std::int32_t value) {
    // Negative values travel as their two's complement: -1 is written as 0xFFFFFFFF and the
    // reader's casts turn it back into -1.
    out.Unsigned(static_cast<std::uint32_t>(value), 4);
}

std::int32_t Int(engine::BinaryReader& in) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(in.Unsigned(4)));
}

void Pose(engine::BinaryWriter& out, const ReplayPose& pose) {
    for (int i = 0; i < 3; ++i) Float(out, pose.position[i]);
    for (const float q : {pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.rotation.w}) Float(out, q);
}

ReplayPose Pose(engine::BinaryReader& in) {
    ReplayPose pose;
    for (int i = 0; i < 3; ++i) pose.position[i] = Float(in);
    // Set by name in the written order x, y, z, w; glm's quaternion constructor takes w first, so
    // passing the four values straight to it would mix them up.
    pose.rotation.x = Float(in);
    pose.rotation.y = Float(in);
    pose.rotation.z = Float(in);
    pose.rotation.w = Float(in);
    return pose;
}

SettingsData::InputMethod Method(std::uint8_t value) {
    // Tilt is the upper bound here, so a scheme numbered after it would be written by EncodeReplay
    // but refused on reading until this test is moved.
    if (value > static_cast<std::uint8_t>(SettingsData::InputMethod::Tilt))
        throw ReplayError("an unknown control scheme (" + std::to_string(value) + ")");
    return static_cast<SettingsData::InputMethod>(value);
}

// Reads the run's fields after the header, in EncodeReplay's order. It refuses only what cannot be
// held as a value, such as an unknown enum number; how the fields agree with each other is left to
// Check.
ReplayRun DecodeRun(engine::BinaryReader& in) {
    ReplayRun run;
    const std::size_t versionLength = in.Count(1);
    run.gameVersion = std::string(in.Bytes(versionLength));
    run.level = Int(in);
    run.vehicle = Int(in);
    run.seed = in.Unsigned(8);
    run.fixedStep = Float(in);
    run.startSteer = Float(in);
    run.startHp = Int(in);
    const std::size_t stretches = in.Count(kStretchSize);
    run.stretches.reserve(stretches);
    for (std::size_t i = 0; i < stretches; ++i) {
        ReplayRun::Stretch stretch;
        stretch.steps = static_cast<std::uint32_t>(in.Unsigned(4));
        stretch.method = Method(in.U8());
        stretch.acceleration = Float(in);
        stretch.steering = Float(in);
        // AddStep starts a stretch at one step, so a recorded run has none of zero length.
        if (stretch.steps == 0) throw ReplayError("an empty stretch of steps (" + std::to_string(i) + ")");
        run.stretches.push_back(stretch);
    }
    const std::size_t poses = in.Count(kPoseSize);
    run.poses.reserve(poses);
    for (std::size_t i = 0; i < poses; ++i) run.poses.push_back(Pose(in));
    const std::uint8_t end = in.U8();
    if (end > static_cast<std::uint8_t>(ReplayRun::End::Quit))
        throw ReplayError("an unknown ending (" + std::to_string(end) + ")");
    run.outcome.end = static_cast<ReplayRun::End>(end);
    run.outcome.steps = static_cast<std::uint32_t>(in.Unsigned(4));
    run.outcome.time = Float(in);
    run.outcome.stars = Int(in);
    run.outcome.score = Int(in);
    run.outcome.pose = Pose(in);
    return run;
}

// Compares the decoded fields with each other, so that later code can rely on step count,
// stretches and poses describing the same run.
void Check(const ReplayRun& run) {
    if (run.level < 1) throw ReplayError("level " + std::to_string(run.level) + " (levels count from 1)");
    if (run.vehicle < 0) throw ReplayError("vehicle " + std::to_string(run.vehicle) + " (vehicles count from 0)");
    if (!std::isfinite(run.fixedStep) || run.fixedStep <= 0.0f) throw ReplayError("a physics step that is not positive");
    if (run.stretches.empty()) throw ReplayError("no driving in it");
    if (run.StepCount() != run.outcome.steps)
        throw ReplayError(std::to_string(run.StepCount()) + " steps of driving for a run of " +
                          std::to_string(run.outcome.steps) + " steps");
    // Integer division: a run of 12 steps must have 12 / 5 = 2 poses, and one of 4 steps none.
    if (run.poses.size() != run.outcome.steps / ReplayRun::kPoseInterval)
        throw ReplayError(std::to_string(run.poses.size()) + " poses for a run of " +
                          std::to_string(run.outcome.steps) + " steps");
    if (run.outcome.stars < 0 || run.outcome.stars > 3)
        throw ReplayError(std::to_string(run.outcome.stars) + " stars (0 to 3)");
}

}  // namespace

void ReplayRun::AddStep(SettingsData::InputMethod method, float acceleration, float steering) {
    if (!stretches.empty()) {
        Stretch& last = stretches.back();
        // Comparing bits keeps 0.0 and -0.0 in separate stretches, which == would merge, and lets
        // equal NaN patterns share one, which == would not.
        if (last.method == method && SameBits(last.acceleration, acceleration) && SameBits(last.steering, steering)) {
            ++last.steps;
            return;
        }
    }
    stretches.push_back({1, method, acceleration, steering});
}

std::uint32_t ReplayRun::StepCount() const {
    // Summed in 64 bits and capped: two stretches of 2^31 steps give 4294967295 here, where a
    // 32-bit sum would wrap to 0 and could pass for an empty run.
    std::uint64_t steps = 0;
    for (const Stretch& stretch : stretches) steps += stretch.steps;
    return steps > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(steps);
}

std::string EncodeReplay(const ReplayRun& run) {
    engine::BinaryWriter out;
    out.Bytes(kMagic);
    out.Unsigned(ReplayRun::kFormatVersion, 2);
    out.Count(run.gameVersion.size());
    out.Bytes(run.gameVersion);
    Int(out, run.level);
    Int(out, run.vehicle);
    out.Unsigned(run.seed, 8);
    Float(out, run.fixedStep);
    Float(out, run.startSteer);
    Int(out, run.startHp);
    out.Count(run.stretches.size());
    for (const ReplayRun::Stretch& stretch : run.stretches) {
        out.Unsigned(stretch.steps, 4);
        out.U8(static_cast<std::uint8_t>(stretch.method));
        Float(out, stretch.acceleration);
        Float(out, stretch.steering);
    }
    out.Count(run.poses.size());
    for (const ReplayPose& pose : run.poses) Pose(out, pose);
    out.U8(static_cast<std::uint8_t>(run.outcome.end));
    out.Unsigned(run.outcome.steps, 4);
    Float(out, run.outcome.time);
    Int(out, run.outcome.stars);
    Int(out, run.outcome.score);
    Pose(out, run.outcome.pose);
    // The buffer is hashed before these four bytes are appended, so the checksum covers magic,
    // version and run but not itself. Anything written after this would break reading.
    out.Unsigned(Checksum(out.Buffer()), 4);
    return std::move(out.Buffer());
}

ReplayRun DecodeReplay(std::string_view bytes) {
    // The shortest input let through is 6 + 4 = 10 bytes, which keeps the substr calls and the
    // size subtraction below within range.
    if (bytes.size() < kHeaderSize + kChecksumSize || bytes.substr(0, kMagic.size()) != kMagic)
        throw ReplayError("not a replay of this game");
    engine::BinaryReader header(bytes.substr(kMagic.size(), 2));
    const auto version = header.Unsigned(2);
    // Tested before the checksum and the fields, so a file of another format is reported by its
    // version and not as damaged, and its layout is never read as this one.
    if (version != ReplayRun::kFormatVersion)
        throw ReplayError("replay format version " + std::to_string(version) + "; this game reads version " +
                          std::to_string(ReplayRun::kFormatVersion));
    const std::string_view body = bytes.substr(0, bytes.size() - kChecksumSize);
    engine::BinaryReader checksum(bytes.substr(body.size()));
    if (checksum.Unsigned(4) != Checksum(body)) throw ReplayError("truncated or damaged (its checksum does not match)");
    engine::BinaryReader in(body.substr(kHeaderSize));
    ReplayRun run;
    try {
        run = DecodeRun(in);
    } catch (const engine::RecordError& e) {
        throw ReplayError(std::string("inconsistent: ") + e.what());
    } catch (const ReplayError& e) {
        throw ReplayError(std::string("inconsistent: ") + e.what());
    }
    // Bytes left over mean that the counts and the content disagree, even though the checksum
    // matched.
    if (in.Remaining() != 0)
        throw ReplayError("inconsistent: " + std::to_string(in.Remaining()) + " bytes after the run");
    try {
        Check(run);
    } catch (const ReplayError& e) {
        throw ReplayError(std::string("inconsistent: ") + e.what());
    }
    return run;
}

void WriteReplayFile(const std::filesystem::path& file, const ReplayRun& run) {
    // The temporary sits in the target's own folder ("a.bin" gives "a.bin.part"), so the rename
    // stays on one file system. A failed write throws before the rename and leaves the existing
    // file as it was.
    const std::filesystem::path temporary = file.string() + ".part";
    if (const auto failure = engine::WriteWholeFile(temporary, EncodeReplay(run)))
        throw ReplayError("cannot write the replay " + file.string() + ": " + *failure);
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw ReplayError("cannot write the replay " + file.string() + ": " + error.message());
    }
}

ReplayRun ReadReplayFile(const std::filesystem::path& file) {
    std::string bytes;
    try {
        bytes = engine::ReadRegularFile(file, kMaxReplayFileBytes);
    } catch (const engine::FileReadError& e) {
        throw ReplayError(file.string() + ": " + e.what());
    }
    try {
        return DecodeReplay(bytes);
    } catch (const ReplayError& e) {
        throw ReplayError(file.string() + ": " + e.what());
    }
}

}  // namespace game
