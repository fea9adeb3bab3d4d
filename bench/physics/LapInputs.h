#pragma once
// The lap every physics benchmark drives, the same for our world and the raw Bullet one: 7 s of throttle
// weaving gently, 3 s of braking, then back to the start.

namespace bench {

struct LapInputs {
    static constexpr float kDeltaTime = 0.02f;
    static constexpr int kLapSteps = 500;

    bool restart = false;  // put the car back at its start before this step
    float throttle = 0.0f;
    float brake = 0.0f;
    float steer = 0.0f;

    static LapInputs At(int step) {
        const int t = step % kLapSteps;
        return {t == 0, t < 350 ? 0.8f : 0.0f, t < 350 ? 0.0f : 1.0f, (t / 50) % 2 == 0 ? 0.05f : -0.05f};
    }
};

}  // namespace bench
