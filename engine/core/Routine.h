#pragma once
// Deferred routines: C++20 coroutines started by a component and resumed by the scene between frames.
//
//   engine::Routine Blink(Image& image) {
//       while (true) {
//           co_await engine::WaitSeconds{0.5f};   // scaled time: stops while the time scale is 0
//           image.SetEnabled(!image.enabled());
//       }
//   }
//   StartRoutine(Blink(image));
//
// A routine belongs to the component that started it and ends silently, running the destructors of its
// locals, when that component's object is deactivated or destroyed. Only the awaitables below (and other
// routines) can be awaited inside a routine; anything else is rejected at compile time.

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace engine {

class RoutineRunner;
struct RoutineTask;

// Resumes after the given seconds of scaled time (never in the frame it started).
struct WaitSeconds {
    float seconds;
};
// Resumes after the given seconds of real time, whatever the time scale.
struct WaitSecondsRealtime {
    float seconds;
};
// Resumes in the next frame, after Update.
struct NextFrame {};
// Resumes at the end of the current frame, after LateUpdate.
struct EndOfFrame {};
// Resumes n frames later (n <= 0 behaves as 1).
struct WaitFrames {
    int frames;
};
// Resumes once the predicate returns true; checked now and then once per frame, after Update.
struct WaitUntil {
    std::function<bool()> predicate;
};

// A value produced later, possibly on another thread; a routine awaiting it resumes in the first frame
// after it was set. Setting it twice keeps the first value.
template <typename T>
class AsyncResult {
  public:
    AsyncResult() : state_(std::make_shared<State>()) {}

    // Callable from any thread.
    void Set(T value) const {
        std::lock_guard lock(state_->mutex);
        if (state_->ready.load(std::memory_order_relaxed)) return;
        state_->value.emplace(std::move(value));
        state_->ready.store(true, std::memory_order_release);
    }
    bool Ready() const { return state_->ready.load(std::memory_order_acquire); }
    // Only valid once Ready() is true.
    const T& Value() const { return *state_->value; }

  private:
    struct State {
        std::atomic<bool> ready{false};
        std::mutex mutex;
        std::optional<T> value;
    };
    std::shared_ptr<State> state_;
};

// What a suspended routine frame waits for. Kept in the coroutine's promise, read by the runner.
struct RoutineWait {
    enum class Kind : std::uint8_t { None, ScaledTime, RealTime, Frame, EndOfFrame, Predicate, Async, Child };
    Kind kind = Kind::None;
    double until = 0.0;           // ScaledTime / RealTime: the clock value to reach
    std::int64_t frame = 0;       // earliest frame in which the wait may end
    std::function<bool()> ready;  // Predicate / Async
};

class [[nodiscard]] Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineWait wait;
        RoutineTask* task = nullptr;
        Handle continuation;  // the routine awaiting this one, if any
        std::exception_ptr exception;

        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        struct WaitAwaiter {
            promise_type* promise;
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept { promise->wait = {}; }
        };
        // Owns the awaited routine's frame until the awaiting expression ends.
        struct ChildAwaiter {
            promise_type* promise;
            Handle child;
            ChildAwaiter(promise_type* p, Handle c) : promise(p), child(c) {}
            ChildAwaiter(ChildAwaiter&& o) noexcept : promise(o.promise), child(std::exchange(o.child, {})) {}
            ChildAwaiter(const ChildAwaiter&) = delete;
            ChildAwaiter& operator=(const ChildAwaiter&) = delete;
            ChildAwaiter& operator=(ChildAwaiter&&) = delete;
            ~ChildAwaiter() {
                if (child) child.destroy();
            }
            bool await_ready() const noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(Handle parent) noexcept;
            void await_resume() {
                promise->wait = {};
                if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
            }
        };

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        WaitAwaiter await_transform(WaitSeconds w);
        WaitAwaiter await_transform(WaitSecondsRealtime w);
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(EndOfFrame);
        WaitAwaiter await_transform(WaitFrames w);
        WaitAwaiter await_transform(WaitUntil w);
        // Awaiting another routine runs it at once as part of this one; this one resumes when it ends.
        ChildAwaiter await_transform(Routine&& child);

        template <typename T>
        auto await_transform(const AsyncResult<T>& result) {
            struct Awaiter {
                promise_type* promise;
                AsyncResult<T> result;
                bool await_ready() const noexcept { return result.Ready(); }
                void await_suspend(std::coroutine_handle<>) noexcept {
                    promise->wait.kind = RoutineWait::Kind::Async;
                    promise->wait.frame = 0;
                    promise->wait.ready = [r = result] { return r.Ready(); };
                }
                const T& await_resume() noexcept {
                    promise->wait = {};
                    return result.Value();
                }
            };
            return Awaiter{this, result};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame over to its new owner (the runner or an awaiting routine).
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

    Handle handle_;
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return ChildAwaiter(this, child.Release());
}

// Identifies a started routine for StopRoutine; a handle of a finished routine stops nothing.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
