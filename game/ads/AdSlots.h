#pragma once
// What the ad manager shares with the ad network's notification threads: per-slot flags and counters
// that a notification writes at once while the main thread reads them, and the gate through which the
// network's callbacks reach the manager only while it is alive.

#include <atomic>
#include <cstddef>
#include <mutex>
#include <shared_mutex>
#include <utility>
#include <vector>

namespace game {

// One value per advert slot, each readable and writable from any thread. Sized once, before any
// notification can arrive. An index outside the slots reads as the default and writes nothing.
template <class T>
class AtomicSlots {
  public:
    AtomicSlots() = default;
    explicit AtomicSlots(std::size_t count) : values_(count) {}

    std::size_t size() const { return values_.size(); }
    T operator[](int slot) const { return Valid(slot) ? values_[Index(slot)].load() : T{}; }
    void Set(int slot, T value) {
        if (Valid(slot)) values_[Index(slot)].store(value);
    }
    void Add(int slot, T delta) {
        if (Valid(slot)) values_[Index(slot)].fetch_add(delta);
    }
    // Every slot's value now, for inspection.
    std::vector<T> Snapshot() const {
        std::vector<T> out;
        out.reserve(values_.size());
        for (const auto& v : values_) out.push_back(v.load());
        return out;
    }

  private:
    static std::size_t Index(int slot) { return static_cast<std::size_t>(slot); }
    bool Valid(int slot) const { return slot >= 0 && Index(slot) < values_.size(); }

    std::vector<std::atomic<T>> values_;
};

// Lets callbacks that may run on any thread, and after their target is gone, reach it only while it
// lives: Run calls f with the target unless Close has been called. Close waits for calls under way, so
// once it returns none reaches the target again. Several threads may run calls at once, so what they do
// must be thread-safe itself.
template <class T>
class CallbackGate {
  public:
    explicit CallbackGate(T& target) : target_(&target) {}

    template <class F>
    void Run(F&& f) const {
        std::shared_lock lock(mutex_);
        if (target_) std::forward<F>(f)(*target_);
    }
    void Close() {
        std::unique_lock lock(mutex_);
        target_ = nullptr;
    }

  private:
    mutable std::shared_mutex mutex_;
    T* target_;
};

}  // namespace game
