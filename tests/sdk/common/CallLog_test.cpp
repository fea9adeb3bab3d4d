// The call log numbers and stamps every entry in order and keeps only the newest in memory.
#include "sdk/common/CallLog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace sdk {
namespace {

// Records small entries in a CallLog and reads them back through Calls, checking the sequence and
// time that Record filled in.
struct Stamped {
    std::string name;
    double time = 0.0;
    std::uint64_t sequence = 0;
};

TEST(CallLog, NumbersAndStampsEntriesAndKeepsTheNewest) {
    double now = 1.5;
    // The clock reads the test's variable by reference, so changing it between records changes the
    // next stamp: "a" gets 1.5, "b" and "c" get 2.0.
    CallLog<Stamped> log({.capacity = 2, .clock = [&] { return now; }});
    log.Record({.name = "a"});
    now = 2.0;
    log.Record({.name = "b"});
    EXPECT_EQ(log.Record({.name = "c"}), 3u);
    const auto calls = log.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "b");
    EXPECT_EQ(calls[0].sequence, 2u);
    EXPECT_DOUBLE_EQ(calls[0].time, 2.0);
    EXPECT_EQ(log.Count(), 3u) << "counts what memory no longer holds";
    EXPECT_EQ(log.error(), "") << "no file, nothing to fail";
}

TEST(CallLog, EntriesFromManyThreadsKeepOneUnbrokenSequence) {
    // The capacity exceeds the 400 entries recorded, so none is dropped.
    CallLog<Stamped> log({.capacity = 1000});
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) log.Record({});
        });
    }
    for (auto& t : threads) t.join();
    const auto calls = log.Calls();
    ASSERT_EQ(calls.size(), 400u);
    // Numbers start at 1 and must match the stored order, whichever thread recorded the entry.
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].sequence, i + 1);
}

}  // namespace
}  // namespace sdk
