/*
 * Resolves named axes and buttons to values by walking the bindings stored under each name and
 * evaluating them against keys from Input and a snapshot of the gamepad. Setters write to
 * pending_; OnFrameStart shifts current_ to previous_ and pending_ to current_, so gamepad
 * readings stay constant within a frame and edges come from comparing the two snapshots. Keys are
 * not snapshotted here: their state and edges are asked of Input directly.
 */
#include "engine/inputmap/InputMap.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool IsTrigger(GamepadAxis a) {
    return a == GamepadAxis::LeftTrigger || a == GamepadAxis::RightTrigger;
}

// Merges several lambdas into one visitor for std::visit. A variant alternative that no lambda
// accepts is a compile error, so a new binding type has to be handled in both Read and Held.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

void InputMap::BindAxis(const std::string& name, AxisBinding binding) {
    axes_[name].push_back(binding);
}

void InputMap::BindButton(const std::string& name, ButtonBinding binding) {
    buttons_[name].push_back(binding);
}

void InputMap::Unbind(std::string_view name) {
    // One name may be bound as an axis and as a button at once; both sets go.
    if (auto it = axes_.find(name); it != axes_.end()) axes_.erase(it);
    if (auto it = buttons_.find(name); it != buttons_.end()) buttons_.erase(it);
}

void InputMap::ClearBindings() {
    axes_.clear();
    buttons_.clear();
}

std::vector<std::string> InputMap::AxisNames() const {
    std::vector<std::string> out;
    for (const auto& [name, list] : axes_) out.push_back(name);
    return out;
}

std::vector<std::string> InputMap::ButtonNames() const {
    std::vector<std::string> out;
    for (const auto& [name, list] : buttons_) out.push_back(name);
    return out;
}

void InputMap::SetGamepadAxis(GamepadAxis axis, float value) {
    // NaN has to be stopped here because std::clamp would let it through. A rejected value leaves
    // the earlier pending reading in place.
    if (axis >= GamepadAxis::Count || !std::isfinite(value)) return;
    pending_.axes[static_cast<std::size_t>(axis)] = std::clamp(value, IsTrigger(axis) ? 0.0f : -1.0f, 1.0f);
}

float InputMap::Read(const AxisBinding& binding, const GamepadState& pad, const Input* input) {
    return std::visit(
        Overloaded{
            [&](const KeyAxis& k) {
                if (!input) return 0.0f;
                return (input->GetKey(k.positive) ? 1.0f : 0.0f) - (input->GetKey(k.negative) ? 1.0f : 0.0f);
            },
            [&](const StickAxis& s) {
                const float raw = pad.axis(s.axis);
                // Capping the dead zone at 0.99 keeps the divisor below above zero. With the
                // default 0.15, a raw -0.575 becomes -(0.575 - 0.15) / 0.85 = -0.5, so output
                // grows from 0 at the edge of the zone instead of jumping.
                const float dead = std::clamp(s.deadZone, 0.0f, 0.99f);
                const float mag = std::fabs(raw);
                if (mag <= dead) return 0.0f;
                const float rescaled = std::copysign((mag - dead) / (1.0f - dead), raw);
                // A scale above 1 reaches full deflection early; the clamp keeps the result within
                // -1..1.
                return std::clamp(rescaled * s.scale, -1.0f, 1.0f);
            },
            [&](const ButtonAxis& b) {
                return (pad.button(b.positive) ? 1.0f : 0.0f) - (pad.button(b.negative) ? 1.0f : 0.0f);
            },
        },
        binding);
}

bool InputMap::Held(const ButtonBinding& binding, const GamepadState& pad, const Input* input) {
    return std::visit(Overloaded{
                          [&](Key k) { return input && input->GetKey(k); },
                          [&](GamepadButton b) { return pad.button(b); },
                          [&](const AxisPress& p) {
                              const float v = pad.axis(p.axis);
                              return p.threshold >= 0.0f ? v >= p.threshold : v <= p.threshold;
                          },
                      },
                      binding);
}

float InputMap::GetAxis(std::string_view name) const {
    auto it = axes_.find(name);
    if (it == axes_.end()) return 0.0f;
    float best = 0.0f;
    for (const auto& b : it->second) {
        const float v = Read(b, current_, input_);
        // Compares magnitudes but keeps the sign: 0.3 and -0.8 give -0.8. The comparison is
        // strict, so on a tie such as -1 against 1 the binding added first wins.
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

bool InputMap::GetButton(std::string_view name) const {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [this](const ButtonBinding& b) { return Held(b, current_, input_); });
}

bool InputMap::AnyEdge(std::string_view name, bool down) const {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) return false;
    for (const auto& b : it->second) {
        // Keys need their own path: Held ignores the pad snapshot for a Key, so now and before
        // would be equal and no edge would ever show.
        if (const Key* key = std::get_if<Key>(&b)) {
            if (input_ && (down ? input_->GetKeyDown(*key) : input_->GetKeyUp(*key))) return true;
            continue;
        }
        const bool now = Held(b, current_, input_);
        const bool before = Held(b, previous_, input_);
        // Edges are judged per binding, so pressing a second control bound to the name reports a
        // press even while the first is still held.
        if (down ? (now && !before) : (!now && before)) return true;
    }
    return false;
}

bool InputMap::GetButtonDown(std::string_view name) const {
    return AnyEdge(name, true);
}
bool InputMap::GetButtonUp(std::string_view name) const {
    return AnyEdge(name, false);
}

void InputMap::Rumble(float lowFrequency, float highFrequency, float seconds) {
    RumbleRequest r{std::clamp(lowFrequency, 0.0f, 1.0f), std::clamp(highFrequency, 0.0f, 1.0f),
                    std::max(seconds, 0.0f)};
    // Stored already clamped and before the handler runs, so the record does not depend on the
    // handler.
    lastRumble_ = r;
    if (rumbleHandler_) rumbleHandler_(r);
}

void InputMap::OnFrameStart(Scene& scene) {
    input_ = scene.GetSystem<Input>();
    // This order matters: copying pending_ first would make both snapshots equal and hide gamepad
    // edges. pending_ is not reset, so a button stays down until it is fed as released, and a
    // press and release fed between two frames go unseen.
    previous_ = current_;
    current_ = pending_;
}

}  // namespace engine
