#pragma once
// A handle to one handler subscribed to an Event: releasing it (or destroying it) unsubscribes. Keep it
// as a member of the subscriber, so the subscription goes when the subscriber does.

#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

// Identifies one subscription; 0 is never a valid token.
using EventToken = std::uint64_t;

namespace detail {
// What a Subscription needs of its event, whatever the event's arguments.
class EventCore {
  public:
    virtual ~EventCore() = default;
    virtual bool Remove(EventToken token) = 0;
};
}  // namespace detail

class [[nodiscard]] Subscription {
  public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCore> event, EventToken token)
        : event_(std::move(event)), token_(token) {}
    ~Subscription() { Release(); }

    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept
        : event_(std::move(other.event_)), token_(std::exchange(other.token_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Release();
            event_ = std::move(other.event_);
            token_ = std::exchange(other.token_, 0);
        }
        return *this;
    }

    // Unsubscribes now (also from inside the handler itself); true when the handler was still subscribed.
    // An event that is already gone is left alone.
    bool Release() {
        const EventToken token = std::exchange(token_, 0);
        const std::shared_ptr<detail::EventCore> event = event_.lock();
        event_.reset();
        return token != 0 && event && event->Remove(token);
    }

    // True until released (or moved from); says nothing of an event that dropped the handler itself.
    bool held() const { return token_ != 0; }
    EventToken token() const { return token_; }

  private:
    std::weak_ptr<detail::EventCore> event_;
    EventToken token_ = 0;
};

}  // namespace engine
