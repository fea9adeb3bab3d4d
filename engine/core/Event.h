#pragma once
// A list of callbacks raised in subscription order, like a static event of the game's managers.
// Subscribing and unsubscribing are safe from any thread and from inside a handler; a handler removed
// while the event is being raised is not called afterwards, one added is called from the next raise on.

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Identifies one subscription; 0 is never a valid token.
using EventToken = std::uint64_t;

template <typename... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    using FunctionPointer = void (*)(Args...);

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a handler (any callable); the token removes it again. A free function passed by address can
    // also be removed with Unsubscribe(function).
    template <typename F>
    EventToken Subscribe(F&& handler) {
        if constexpr (std::is_same_v<std::decay_t<F>, FunctionPointer>) {
            return Add(Handler(handler), reinterpret_cast<const void*>(handler), {});
        } else {
            return Add(Handler(std::forward<F>(handler)), nullptr, {});
        }
    }

    // Adds a member function bound to an object; Unsubscribe(object, method) removes it again.
    template <typename T>
    EventToken Subscribe(T* object, void (T::*method)(Args...)) {
        return Add([object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); }, object,
                   MethodKey(method));
    }

    bool Unsubscribe(EventToken token) {
        return RemoveIf([token](const Entry& e) { return e.token == token; });
    }
    bool Unsubscribe(FunctionPointer function) {
        const void* key = reinterpret_cast<const void*>(function);
        return RemoveIf([key](const Entry& e) { return e.target == key && e.method.empty(); });
    }
    template <typename T>
    bool Unsubscribe(T* object, void (T::*method)(Args...)) {
        const auto key = MethodKey(method);
        return RemoveIf([object, &key](const Entry& e) { return e.target == object && e.method == key; });
    }

    // Calls every handler subscribed before this call, in subscription order. Nothing happens when empty.
    void Raise(Args... args) const {
        std::vector<std::shared_ptr<Entry>> snapshot;
        {
            std::lock_guard lock(mutex_);
            if (entries_.empty()) return;
            snapshot = entries_;
        }
        for (const auto& entry : snapshot) {
            if (entry->removed.load(std::memory_order_acquire)) continue;
            entry->handler(args...);
        }
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }
    void Clear() {
        RemoveIf([](const Entry&) { return true; }, /*all=*/true);
    }

  private:
    struct Entry {
        EventToken token = 0;
        Handler handler;
        const void* target = nullptr;
        std::vector<unsigned char> method;  // bytes of a member pointer, for unsubscribing by method
        std::atomic<bool> removed{false};
    };

    template <typename M>
    static std::vector<unsigned char> MethodKey(M method) {
        std::vector<unsigned char> bytes(sizeof(M));
        std::memcpy(bytes.data(), &method, sizeof(M));
        return bytes;
    }

    EventToken Add(Handler handler, const void* target, std::vector<unsigned char> method) {
        auto entry = std::make_shared<Entry>();
        entry->handler = std::move(handler);
        entry->target = target;
        entry->method = std::move(method);
        std::lock_guard lock(mutex_);
        entry->token = ++lastToken_;
        entries_.push_back(std::move(entry));
        return lastToken_;
    }

    template <typename Pred>
    bool RemoveIf(Pred pred, bool all = false) {
        std::lock_guard lock(mutex_);
        bool removed = false;
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (pred(**it)) {
                (*it)->removed.store(true, std::memory_order_release);
                it = entries_.erase(it);
                removed = true;
                if (!all) break;
            } else {
                ++it;
            }
        }
        return removed;
    }

    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Entry>> entries_;
    EventToken lastToken_ = 0;
};

}  // namespace engine
