// The recorder keeps the newest calls in memory and appends every call as one JSON line to its file.
#include "sdk/analytics/CallRecorder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace sdk {
namespace {

// The process id in the directory name keeps test processes running at the same time apart. A file
// left under this name is removed, so each test starts without old lines. The tests delete the
// whole directory when they finish.
std::filesystem::path TempFile(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("cd_recorder_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / name;
    std::filesystem::remove(file);
    return file;
}

// A missing file gives an empty list, while a line that is not complete JSON makes parse throw and
// fails the test, so half-written lines cannot go unnoticed.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<nlohmann::json> out;
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(CallRecorder, AppendsOneJsonLinePerCallAndKeepsTheNewestInMemory) {
    const auto file = TempFile("calls.jsonl");
    {
        CallRecorder recorder(file, 2);
        ASSERT_EQ(recorder.error(), "");
        ServiceCall event;
        event.kind = ServiceCallKind::LogEvent;
        event.name = "duz_click";
        // One parameter each of string, integer and floating type, to check that the file keeps
        // them as such rather than turning them all into text.
        event.parameters = {{"slot", std::string("s1")}, {"count", std::int64_t{3}}, {"ratio", 0.5}};
        recorder.Record(event);
        ServiceCall crash;
        crash.kind = ServiceCallKind::CrashLog;
        // The space after \xff matters: a hex escape takes every hex digit that follows, and the b
        // of "byte" is one.
        crash.value = "bad \xff byte";  // not UTF-8: replaced in the file, never a crash
        recorder.Record(crash);
        ServiceCall off;
        off.kind = ServiceCallKind::SetAnalyticsCollection;
        off.enabled = false;
        recorder.Record(off);
        // Recorded calls may still be pending, so the file is read only after this.
        recorder.Flush();

        const auto calls = recorder.Calls();
        ASSERT_EQ(calls.size(), 2u);  // capacity 2: the oldest went
        // Sequence numbers start at 1 and are not reassigned when a call is dropped, so the older
        // of the two kept calls is number 2. Count covers all three.
        EXPECT_EQ(calls[0].sequence, 2u);
        EXPECT_EQ(recorder.Count(), 3u);

        const auto lines = ReadLines(file);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0]["seq"], 1);
        EXPECT_EQ(lines[0]["call"], "log_event");
        EXPECT_EQ(lines[0]["params"]["slot"], "s1");
        EXPECT_EQ(lines[0]["params"]["count"], 3);
        EXPECT_EQ(lines[0]["params"]["ratio"], 0.5);
        EXPECT_EQ(lines[1]["call"], "crash_log");
        // EF BF BD is the UTF-8 form of U+FFFD, the replacement character, standing in for the
        // single bad byte.
        EXPECT_EQ(lines[1]["value"], "bad \xEF\xBF\xBD byte");
        EXPECT_EQ(lines[2]["enabled"], false);
    }
    // A second recorder on the same file appends.
    {
        CallRecorder recorder(file, 10);
        ServiceCall call;
        call.kind = ServiceCallKind::SetUserId;
        call.value = "u";
        recorder.Record(call);
    }  // the destructor writes what is pending
    // Three lines from the first recorder and one from the second.
    EXPECT_EQ(ReadLines(file).size(), 4u);
    std::filesystem::remove_all(file.parent_path());
}

TEST(CallRecorder, UnwritableFileLeavesAMemoryOnlyRecorderThatSaysWhy) {
    // Directories cannot be created under /proc, so opening fails even for root, where a mere
    // permission check would not.
    CallRecorder recorder("/proc/no/such/dir/analytics.jsonl", 10);
    EXPECT_NE(recorder.error().find("/proc/no/such/dir/analytics.jsonl"), std::string::npos);
    ServiceCall call;
    call.kind = ServiceCallKind::CrashLog;
    recorder.Record(call);
    recorder.Flush();
    EXPECT_EQ(recorder.Calls().size(), 1u);
}

ServiceCall EventNamed(std::string name) {
    ServiceCall call;
    call.kind = ServiceCallKind::LogEvent;
    call.name = std::move(name);
    return call;
}

TEST(CallRecorder, TheFileRotatesAtItsLimit) {
    const auto file = TempFile("rotating.jsonl");
    const std::filesystem::path previous = file.parent_path() / "rotating.1.jsonl";
    // TempFile clears only the name it was given, so the rotated file has to be removed
    // separately.
    std::filesystem::remove(previous);
    std::size_t lineBytes = 0;
    {
        CallRecorder recorder(file, 10, 300);
        for (int i = 0; i < 30; ++i) {
            // Starting at 100 keeps every name equally long, event_100 to event_129, so line
            // lengths do not vary with the name.
            recorder.Record(EventNamed("event_" + std::to_string(100 + i)));
            recorder.Flush();  // one call per write, so rotation happens between lines
        }
        // Measured from the last call, plus one byte for the newline, so the test need not
        // hard-code the length of a line.
        lineBytes = ToJsonLine(recorder.Calls().back()).size() + 1;
        EXPECT_EQ(recorder.error(), "");
    }
    const auto current = ReadLines(file);
    const auto before = ReadLines(previous);
    EXPECT_LE(std::filesystem::file_size(file), 300u);
    EXPECT_LE(std::filesystem::file_size(previous), 300u);
    // Integer division gives the whole lines that fit: at 70 bytes a line, 300 / 70 = 4, filling
    // 280 bytes. A lower count would mean the file rotated too early.
    EXPECT_EQ(before.size(), 300 / lineBytes) << "the previous file was full";
    ASSERT_FALSE(current.empty());
    EXPECT_EQ(current.back()["name"], "event_129");
    // Adjacent sequence numbers across the two files show that the call which triggered the
    // rotation was written exactly once.
    EXPECT_EQ(before.back()["seq"].get<int>() + 1, current.front()["seq"].get<int>())
        << "no call lost between";
    std::filesystem::remove_all(file.parent_path());
}

TEST(CallRecorder, AFailedWriteIsReported) {
    // Both are declared outside the recorder's block because the handler refers to them until the
    // recorder is destroyed. After that block no handler can run, so reports is read without the
    // lock.
    std::vector<std::string> reports;
    std::mutex mutex;
    {
        // On Linux /dev/full opens normally but fails every write for lack of space, so this
        // reaches the write error rather than the open error.
        CallRecorder recorder("/dev/full", 10, CallRecorder::kDefaultMaxFileBytes,
                              [&](const std::string& message) {
                                  std::lock_guard lock(mutex);
                                  reports.push_back(message);
                              });
        // Flushing after each call makes three separate failing writes, which is what puts the
        // single report to the test.
        for (int i = 0; i < 3; ++i) {
            recorder.Record(EventNamed("lost"));
            recorder.Flush();
        }
        EXPECT_EQ(recorder.error(),
                  "analytics record file /dev/full: write failed (No space left on device)");
        EXPECT_EQ(recorder.Calls().size(), 3u) << "memory keeps them";
    }
    ASSERT_EQ(reports.size(), 1u) << "said once, not for every batch";
    EXPECT_EQ(
        reports[0],
        "analytics record file /dev/full: write failed (No space left on device); calls are missing from "
        "the record");
}

}  // namespace
}  // namespace sdk
