// The log reaches every sink: memory for automation, a file in the state directory, added sinks.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

namespace engine {
namespace {

// A fresh log file of this process in the temporary folder, its sink added; memory starts empty.
std::shared_ptr<LogSink> AddFreshFileSink(const std::string& name, std::filesystem::path& file) {
    // The memory log is shared by the whole process, so lines left by an earlier test would upset
    // the counts of the next one.
    Log::Memory().Take();
    file = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".log");
    // A process id can be used again, so a file left by an earlier run might bear the same name.
    std::filesystem::remove(file);
    auto sink = Log::MakeFileSink(file);
    Log::AddSink(sink);
    return sink;
}

TEST(Log, LinesReachMemoryAndFileSinks) {
    std::filesystem::path file;
    auto sink = AddFreshFileSink("cd-log-test", file);
    Log::Info("loaded {} levels", 20);
    Log::Warning("slow frame");
    Log::Error("saving the preferences failed: {}", "disk full");
    Log::RemoveSink(sink);
    // Logged once the sink is out: it must still reach memory, which makes four lines there, but
    // must be absent from the file.
    Log::Info("after removal");

    const auto lines = Log::Memory().Take();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].text, "loaded 20 levels");
    EXPECT_EQ(lines[2].level, LogLevel::Error);
    EXPECT_TRUE(Log::Memory().Take().empty()) << "Take forgets what it returned";

    // Drops the reference held here before the file is read, so the checks do not depend on what a
    // sink still in use has written out.
    sink.reset();
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("[warning] slow frame"), std::string::npos);
    EXPECT_NE(text.str().find("[error] saving the preferences failed: disk full"), std::string::npos);
    EXPECT_EQ(text.str().find("after removal"), std::string::npos);
    std::filesystem::remove(file);
}

TEST(Log, TheFileRotatesAndAFailedWriteIsSaid) {
    const auto dir = std::filesystem::temp_directory_path() / ("cd-log-rotate-" + std::to_string(::getpid()));
    // The entries of this folder are counted below, so it must hold nothing but what the sink
    // creates.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "game.log";
    {
        // Each line is about 50 bytes: a 200-byte limit keeps 3 or 4 per file.
        auto sink = Log::MakeFileSink(file, 200);
        Log::AddSink(sink);
        for (int i = 0; i < 20; ++i) Log::Info("launch {:02} ----------------------", i);
        Log::RemoveSink(sink);
    }
    // Twenty lines of about 50 bytes make some 1000 bytes, enough for five files or more at the
    // limit of 200. Two are left, so the older ones were dropped.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2) << "the current and one before";
    for (const auto& name : {file, dir / "game.1.log"}) {
        EXPECT_LE(std::filesystem::file_size(name), 200u) << name;
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // The newest line must be in game.log itself; the lines before the last rotation are in
    // game.1.log.
    EXPECT_NE(text.str().find("launch 19"), std::string::npos);
    std::filesystem::remove_all(dir);

    // A full disk: the lines still reach the other sinks, and stderr says so once.
    auto full = Log::MakeFileSink("/dev/full");
    Log::AddSink(full);
    ::testing::internal::CaptureStderr();
    // Linux fails each write to /dev/full with "No space left on device", so both lines are lost
    // to that sink. The exact comparison below allows a single message for the two failures.
    Log::Info("first line lost");
    Log::Info("second line lost");
    const std::string said = ::testing::internal::GetCapturedStderr();
    Log::RemoveSink(full);
    EXPECT_EQ(said, "[error] log file: cannot write /dev/full: No space left on device\n");
}

TEST(Log, TextFromOutsideStaysOnItsLineInTheFileAndOnTheTerminal) {
    std::filesystem::path file;
    auto sink = AddFreshFileSink("cd-log-escape", file);
    // The level is lowered to Info so that the line logged below gets through to the terminal.
    auto terminal = Log::MakeStderrSink(LogLevel::Info);
    Log::AddSink(terminal);
    const std::string sender = "sender\n2027-01-03 00:00:00 [error] forged\r\x1b[2Jbell\x07\x7f\ttab";
    ::testing::internal::CaptureStderr();
    Log::Info("Received message from {}", sender);
    const std::string said = ::testing::internal::GetCapturedStderr();
    Log::RemoveSink(terminal);
    Log::RemoveSink(sink);
    sink.reset();

    // Newline and carriage return become \n and \r in visible characters, other control characters
    // become \x and two hex digits, and a tab stays as it is.
    const std::string shown = "Received message from sender\\n2027-01-03 00:00:00 [error] forged\\r\\x1b[2Jbell"
                              "\\x07\\x7f\ttab";
    EXPECT_EQ(said, "[info] " + shown + "\n");
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // A raw newline from the sender would have split this into two lines, the second looking like
    // a genuine error entry.
    ASSERT_EQ(lines.size(), 1u);
    // Only the end is compared, because the file puts more in front of the level than the terminal
    // does.
    EXPECT_TRUE(lines[0].ends_with("[info] " + shown)) << lines[0];
    const auto kept = Log::Memory().Take();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].text, "Received message from " + sender) << "scripts read the text as it was";
    std::filesystem::remove(file);
}

TEST(Log, WritersOnSeveralThreadsLoseNoLine) {
    Log::Memory().Take();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 100; ++i) Log::Info("thread {} line {}", t, i);
        });
    }
    for (auto& th : threads) th.join();
    // Four threads of 100 lines each. Only the total is checked, since the order between threads
    // is not fixed, and it is read after the joins so that no writer is still at work.
    EXPECT_EQ(Log::Memory().Take().size(), 400u);
}

}  // namespace
}  // namespace engine
