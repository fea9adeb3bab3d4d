#pragma once
// A list of callbacks raised in subscription order, like a static event of the game's managers.
// Subscribing and unsubscribing are safe from any thread and from inside a handler; a handler removed
// while the event is being raised is not called afterwards, one added is called from the next raise on.
// A handler tied to an owner (a component, anything derived from Lifetime) is never called once the
// owner's life has ended, whether or not it unsubscribed.

#include "engine/core/Subscription.h"
#include "engine/core/Weak.h"

#include <atomic>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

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
            return state_->Add(Handler(handler), reinterpret_cast<const void*>(handler), {}, nullptr);
        } else {
            return state_->Add(Handler(std::forward<F>(handler)), nullptr, {}, nullptr);
        }
    }

    // Adds a member function bound to an object; Unsubscribe(object, method) removes it again. An object
    // derived from Lifetime is not called once its life has ended.
    template <typename T>
    EventToken Subscribe(T* object, void (T::*method)(Args...)) {
        return state_->Add([object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); },
                           object, MethodKey(method), LifeOf(object));
    }

    // Adds a handler owned by owner: a callable taking the event's arguments, or a member function of
    // owner. It is skipped from the moment owner's life ends, and removed when the returned handle is
    // released; keep the handle as a member of owner. Subscribe on the thread that destroys owner.
    template <typename O, typename F>
    requires std::derived_from<O, Lifetime> Subscription Subscribe(O& owner, F&& handler) {
        if constexpr (std::is_member_function_pointer_v<std::decay_t<F>>) {
            O* object = &owner;
            return Hold(state_->Add(
                [object, handler](Args... args) {
                    std::invoke(handler, object, std::forward<Args>(args)...);
                },
                object, MethodKey(handler), &owner));
        } else {
            return Hold(state_->Add(Handler(std::forward<F>(handler)), nullptr, {}, &owner));
        }
    }

    // Adds a handler removed when the returned handle is released, for subscribers that are not Lifetimes.
    template <typename F>
    Subscription SubscribeScoped(F&& handler) {
        return Hold(Subscribe(std::forward<F>(handler)));
    }

    bool Unsubscribe(EventToken token) { return state_->Remove(token); }
    bool Unsubscribe(FunctionPointer function) {
        const void* key = reinterpret_cast<const void*>(function);
        return state_->RemoveIf([key](const Entry& e) { return e.target == key && e.method.empty(); });
    }
    template <typename T>
    bool Unsubscribe(T* object, void (T::*method)(Args...)) {
        const auto key = MethodKey(method);
        const void* target = object;
        return state_->RemoveIf(
            [target, &key](const Entry& e) { return e.target == target && e.method == key; });
    }

    // Calls every handler subscribed before this call, in subscription order. Nothing happens when empty.
    void Raise(Args... args) const {
        for (const auto& entry : state_->Snapshot()) {
            if (entry->removed.load(std::memory_order_acquire) || entry->OwnerGone()) continue;
            entry->handler(args...);
        }
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

    // Handlers that may still be called (those of ended owners do not count).
    std::size_t Count() const { return state_->Count(); }
    void Clear() {
        state_->RemoveIf([](const Entry&) { return true; }, /*all=*/true);
    }

  private:
    struct Entry {
        EventToken token = 0;
        Handler handler;
        const void* target = nullptr;
        std::vector<unsigned char> method;  // bytes of a member pointer, for unsubscribing by method
        bool owned = false;                 // skipped once life expires
        std::weak_ptr<void> life;
        std::atomic<bool> removed{false};

        bool OwnerGone() const { return owned && life.expired(); }
    };

    // Shared with the Subscription handles, which may outlive the event.
    class State final : public detail::EventCore {
      public:
        EventToken Add(Handler handler, const void* target, std::vector<unsigned char> method,
                       const Lifetime* owner) {
            auto entry = std::make_shared<Entry>();
            entry->handler = std::move(handler);
            entry->target = target;
            entry->method = std::move(method);
            if (owner) {
                entry->owned = true;
                entry->life = owner->LifeToken();
            }
            std::lock_guard lock(mutex_);
            // Handlers of ended owners are dropped here, so forgetting to unsubscribe does not pile up.
            std::erase_if(entries_, [](const auto& e) { return e->OwnerGone(); });
            entry->token = ++lastToken_;
            entries_.push_back(std::move(entry));
            return lastToken_;
        }

        bool Remove(EventToken token) override {
            return RemoveIf([token](const Entry& e) { return e.token == token; });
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

        std::vector<std::shared_ptr<Entry>> Snapshot() const {
            std::lock_guard lock(mutex_);
            return entries_;
        }

        std::size_t Count() const {
            std::lock_guard lock(mutex_);
            std::size_t n = 0;
            for (const auto& e : entries_) n += e->OwnerGone() ? 0 : 1;
            return n;
        }

      private:
        mutable std::mutex mutex_;
        std::vector<std::shared_ptr<Entry>> entries_;
        EventToken lastToken_ = 0;
    };

    template <typename M>
    static std::vector<unsigned char> MethodKey(M method) {
        std::vector<unsigned char> bytes(sizeof(M));
        std::memcpy(bytes.data(), &method, sizeof(M));
        return bytes;
    }

    template <typename T>
    static const Lifetime* LifeOf(T* object) {
        if constexpr (std::is_base_of_v<Lifetime, T>) {
            return object;
        } else {
            return nullptr;
        }
    }

    Subscription Hold(EventToken token) const { return Subscription(state_, token); }

    const std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine
