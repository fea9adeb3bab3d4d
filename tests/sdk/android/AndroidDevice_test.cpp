// The desktop device behind the core library: toasts by duration, vibration as rumble or a log line,
// launch extras, and memory figures from /proc text.
#include "sdk/android/AndroidDevice.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

namespace sdk {
namespace {

// Each toast keeps its own expiry. The one with duration 0 still gets a default time on screen: it
// is there after the first step and gone after the second.
TEST(AndroidDevice, ToastsShowForTheirDurationAndHideCancelsTheNewest) {
    AndroidDevice device(AndroidConfig{});
    device.ShowToast("short", 0);
    device.ShowToast("five", 5);
    device.AdvanceTime(1.9);
    EXPECT_EQ(device.ActiveToasts().size(), 2u);
    device.AdvanceTime(2.0);
    ASSERT_EQ(device.ActiveToasts().size(), 1u);
    EXPECT_EQ(device.ActiveToasts()[0].text, "five");
    // Shown at time 0 with a duration of 5, so it expires at 5.0.
    EXPECT_DOUBLE_EQ(device.ActiveToasts()[0].expiresAt, 5.0);
    device.HideToast();
    EXPECT_TRUE(device.ActiveToasts().empty());
    // The record of shown toasts is separate from the active list, so expiry and hiding leave it
    // at 2.
    EXPECT_EQ(device.toastsShown().size(), 2u);
}

TEST(AndroidDevice, VibrationRumblesAControllerWhenOneCanElseLogs) {
    std::vector<std::string> log;
    AndroidConfig config;
    // The sink writes into log by reference. log is declared before the device and therefore
    // outlives it.
    config.log = [&](std::string_view line) { log.emplace_back(line); };
    AndroidDevice device(config);
    device.Vibrate(100, 51);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "Vibration: 100 ms at amplitude 51 (no controller can rumble)");

    // Starting values that no expected rumble produces, so a callback that never ran shows up.
    float strength = -1.0f;
    std::int64_t ms = -1;
    device.SetRumble([&](float s, std::int64_t m) {
        strength = s;
        ms = m;
        // Returning true says a controller took the rumble, which is why log stays at one line
        // below.
        return true;
    });
    device.Vibrate(250, 255);
    EXPECT_FLOAT_EQ(strength, 1.0f);
    EXPECT_EQ(ms, 250);
    // Stopping goes through the same callback as a rumble of 0 ms and is recorded as the third
    // vibration.
    device.StopVibration();
    EXPECT_EQ(ms, 0);
    EXPECT_EQ(log.size(), 1u);
    ASSERT_EQ(device.vibrations().size(), 3u);
    EXPECT_FALSE(device.vibrations()[0].rumbled);
    EXPECT_TRUE(device.vibrations()[1].rumbled);
}

TEST(LaunchExtras, ParsesPairsAndNamesTheBadOne) {
    EXPECT_TRUE(ParseLaunchExtras("").empty());
    // Spaces around keys and values are trimmed, and the trailing comma adds no empty pair.
    const auto extras = ParseLaunchExtras(" from = notification ,id=42,");
    ASSERT_EQ(extras.size(), 2u);
    EXPECT_EQ(extras[0], (std::pair<std::string, std::string>{"from", "notification"}));
    EXPECT_EQ(LaunchExtrasJson(extras), R"({"from":"notification","id":"42"})");
    EXPECT_EQ(LaunchExtrasJson({}), "");
    // In turn: no equals sign, an empty key, and a key given twice.
    for (const char* bad : {"novalue", "=x", "a=1,a=2"}) {
        try {
            ParseLaunchExtras(bad);
            ADD_FAILURE() << bad;
        } catch (const LaunchExtrasError& e) {
            EXPECT_NE(std::string(e.what()).find("--launch-extras"), std::string::npos) << e.what();
        }
    }
    AndroidConfig config;
    config.launchExtras = "oops";
    // The constructor parses the extras, so a bad string stops the device from being built.
    EXPECT_THROW(AndroidDevice{config}, LaunchExtrasError);
}

TEST(SystemMemory, ReadsMeminfoAndProcessStatus) {
    const char* meminfo =
        "MemTotal:       16314384 kB\nMemFree:         1000000 kB\nMemAvailable:    8000000 kB\n";
    // A kB figure is returned in bytes: 16314384 * 1024 = 16705929216.
    EXPECT_EQ(ProcField(meminfo, "MemTotal"), 16314384LL * 1024);
    // The whole field name must match; a prefix of MemAvailable finds nothing.
    EXPECT_EQ(ProcField(meminfo, "MemAvail"), std::nullopt);
    EXPECT_EQ(ProcField("HugePages_Total:       3\n", "HugePages_Total"), 3);
    EXPECT_EQ(ProcField("MemTotal: lots\n", "MemTotal"), std::nullopt);

    // The process id keeps test processes running side by side out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("cd_proc_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "self");
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read.
    std::ofstream(dir / "meminfo") << meminfo;
    std::ofstream(dir / "self" / "status") << "Name:\tgame\nVmRSS:\t  2048 kB\n";
    const SystemMemory m = ReadSystemMemory(dir);
    EXPECT_TRUE(m.valid);
    EXPECT_EQ(m.availableBytes, 8000000LL * 1024);
    EXPECT_EQ(m.freeBytes, 1000000LL * 1024);
    EXPECT_EQ(m.residentBytes, 2048LL * 1024);
    std::filesystem::remove_all(dir);
    // With the files gone the result is marked invalid instead of an exception being thrown.
    EXPECT_FALSE(ReadSystemMemory(dir).valid);
}

}  // namespace
}  // namespace sdk
