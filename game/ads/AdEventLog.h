#pragma once
// Keeps the ad manager's public events as they are raised (name, and the error or reward they carry),
// for automation and tests to check their order. Subscribes on construction, unsubscribes when it goes;
// the newest `capacity` entries are kept. Any thread.

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace game {

class AdEventLog {
  public:
    struct Entry {
        std::uint64_t seq = 0;  // 1 for the first event logged
        std::string name;       // "OnRewardAdRewarded"
        std::string detail;     // "10 coins", "LoadError 3 (sdk.ads): No fill.", or empty
    };

    explicit AdEventLog(std::size_t capacity = 200);

    std::vector<Entry> Entries() const;
    // The names of the events logged since the last call, in order.
    std::vector<std::string> TakeNames();
    std::uint64_t total() const;

  private:
    template <class... Args>
    void Watch(engine::Event<Args...>& event, const char* name);
    void Add(const char* name, std::string detail);

    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::deque<Entry> entries_;
    std::uint64_t total_ = 0;
    std::uint64_t taken_ = 0;  // seq of the last entry TakeNames returned
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace game
