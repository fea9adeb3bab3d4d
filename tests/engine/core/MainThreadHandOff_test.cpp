// The hand-off from worker threads: actions run on the next drain while it is open, and none runs once
// it is closed, not even those posted earlier and still waiting in the queue.
#include "engine/core/MainThreadHandOff.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace engine {
namespace {

TEST(MainThreadHandOff, ActionsAfterCloseAreDroppedAlsoThoseAlreadyQueued) {
    MainThreadQueue queue;
    auto handOff = MainThreadHandOff::Create(queue);
    std::string ran;
    handOff->Post([&] { ran += 'a'; });
    queue.Drain();
    handOff->Post([&] { ran += 'b'; });  // queued, not yet run
    handOff->Close();
    handOff->Post([&] { ran += 'c'; });
    queue.Drain();
    EXPECT_EQ(ran, "a");
    EXPECT_EQ(queue.Pending(), 0u);
}

TEST(MainThreadHandOff, AWorkerStillPostingWhenTheOwnerClosesReachesNothing) {
    MainThreadQueue queue;
    auto handOff = MainThreadHandOff::Create(queue);
    int ran = 0;  // touched only by the actions, which run on this thread
    std::atomic<bool> closed{false};
    std::thread worker([handOff, &ran, &closed] {
        while (!closed.load()) handOff->Post([&ran] { ++ran; });
    });
    while (ran < 100) queue.Drain();
    handOff->Close();
    const int atClose = ran;
    closed = true;
    worker.join();
    queue.Drain();
    EXPECT_EQ(ran, atClose);
}

}  // namespace
}  // namespace engine
