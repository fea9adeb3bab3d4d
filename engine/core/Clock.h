#pragma once
// Sources of real time for the frame loop: the steady clock on desktop, a virtual clock in headless runs
// and tests so that a script gives the same result every run.

#include <chrono>

namespace engine {

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since the clock was created.
    virtual double Now() const = 0;
    // Called once per frame by the loop; a virtual clock advances here, a real one does nothing.
    virtual void Tick() {}
};

class SteadyClock final : public Clock {
  public:
    SteadyClock() : start_(std::chrono::steady_clock::now()) {}
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

  private:
    std::chrono::steady_clock::time_point start_;
};

// Advances by a fixed amount on every Tick (1/60 s by default) and by Advance for real-time waits.
class VirtualClock final : public Clock {
  public:
    explicit VirtualClock(double frameSeconds = 1.0 / 60.0) : frameSeconds_(frameSeconds) {}
    double Now() const override { return now_; }
    void Tick() override { now_ += frameSeconds_; }
    void Advance(double seconds) { now_ += seconds; }
    double FrameSeconds() const { return frameSeconds_; }
    void SetFrameSeconds(double seconds) { frameSeconds_ = seconds; }

  private:
    double frameSeconds_;
    double now_ = 0.0;
};

}  // namespace engine
