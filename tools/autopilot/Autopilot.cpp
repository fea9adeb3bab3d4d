#include "tools/autopilot/Autopilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/VehicleController.h"
#include "game/core/SaveDataManager.h"
#include "game/gameplay/CheckPoint.h"
#include "game/gameplay/CollectableItem.h"
#include "game/gameplay/HPManager.h"
#include "game/gameplay/LevelFinishPosition.h"
#include "game/gameplay/LevelHandler.h"
#include "game/gameplay/LevelManager.h"
#include "game/vehicles/InputControlManager.h"
#include "game/vehicles/SteeringWheelInput.h"
#include "game/vehicles/VehicleManager.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace autopilot {
namespace {

using game::InputControlManager;

constexpr float kPi = 3.14159265f;
// Below this the car counts as not moving when it asks for speed; this long so counts as stuck.
constexpr float kStuckSpeed = 0.6f;
constexpr float kStuckAfter = 1.5f;
constexpr float kReverseFor = 1.4f;
// The slowest corner speed and the turn (degrees) that asks for it.
constexpr float kCornerSpeed = 5.0f;
constexpr float kTightTurn = 75.0f;
// Heading errors (degrees) up to this need no slowing.
constexpr float kFreeTurn = 12.0f;
// The probe for what stands between the car and where it steers: a ball this wide at this height,
// this far ahead; an obstacle is passed this far to its side.
constexpr float kProbeRadius = 1.1f;
constexpr float kProbeHeight = 1.0f;
constexpr float kLookAhead = 25.0f;
constexpr float kPassWide = 4.0f;
// The speed at the ends of a detour and at the hidden item it goes for.
constexpr float kDetourSpeed = 4.0f;
// While the car's nose points up or down this much (a ramp), it keeps to this speed.
constexpr float kRampPitch = 0.12f;
constexpr float kRampSpeed = 11.0f;
// Within this of a point that is only a place to pass (a detour's end), it counts as reached.
constexpr float kReach = 3.5f;
// A waypoint that takes this long is given up (a coin the car cannot get to): the chain goes on.
constexpr float kPointPatience = 30.0f;

engine::VehicleController* Car() {
    const game::VehicleManager* roster = game::VehicleManager::Instance.Get();
    return roster ? roster->currentVehicleController.Get() : nullptr;
}

float Wrap(float radians) {
    while (radians > kPi) radians -= 2.0f * kPi;
    while (radians < -kPi) radians += 2.0f * kPi;
    return radians;
}

float HeadingOf(glm::vec2 v) {
    return std::atan2(v.x, v.y);  // 0 along +Z, positive towards +X (right)
}

float Wheelbase(const engine::VehicleDefinition& d) {
    float front = -1e9f;
    float back = 1e9f;
    for (const auto& wheel : d.wheels) front = std::max(front, wheel.position.z), back = std::min(back, wheel.position.z);
    return front > back ? front - back : 2.5f;
}

// The steering angle the car has at this speed (degrees), as the vehicle reduces it.
float SteerAngleAt(const engine::VehicleDefinition& d, float speed) {
    const float t = std::clamp(std::abs(speed) / std::max(d.steerReductionSpeed, 1.0f), 0.0f, 1.0f);
    return d.maxSteerAngle * (1.0f + (d.highSpeedSteerFactor - 1.0f) * t);
}

// What the brakes shed per second, with a margin for grip and slopes.
float Braking(const engine::VehicleDefinition& d) {
    return std::clamp(0.55f * d.brakeForce / std::max(d.mass, 1.0f), 3.0f, 9.0f);
}

}  // namespace

const char* Autopilot::phase() const {
    if (_done) return "done";
    switch (_phase) {
        case Phase::Driving: return "driving";
        case Phase::Reversing: return "reversing";
        case Phase::Stopping: return "stopping";
    }
    return "driving";
}

void Autopilot::Start() {
    const game::LevelManager* levels = game::LevelManager::Instance.Get();
    const engine::GameObject* level = levels ? levels->currentLevel() : nullptr;
    if (!level || !levels->isLevelInProgress || !Car()) return Finish(false, "no level is being played");
    _route = PlanRoute(*level, options.collect);
    _result.coinsTotal = _route.coins;
    _result.hiddenTotal = _route.hidden;
    _result.gatesTotal = static_cast<int>(level->GetComponentsInChildren<game::CheckPoint>(true).size());
    if (!_route.problem.empty()) return Finish(false, _route.problem);
    const game::SaveDataManager* save = game::SaveDataManager::Instance.Get();
    if (save && save->settings.inputMethod == game::SettingsData::InputMethod::Tilt)
        return Finish(false, "the tilt scheme steers by the accelerometer; choose the wheel or the arrows");
    const game::HPManager* hp = game::HPManager::Instance.Get();
    _startHp = hp ? hp->currentHp() : 0;
    _started = true;
}

void Autopilot::OnDisable() {
    if (_started && !_done) Write(0.0f, 0.0f);
}

void Autopilot::Write(float pedal, float steer) {
    InputControlManager* store = InputControlManager::Instance.Get();
    if (!store) return;
    store->SetValue(InputControlManager::Input::Acceleration, pedal);
    const game::SaveDataManager* save = game::SaveDataManager::Instance.Get();
    const bool wheelScheme = !save || save->settings.inputMethod == game::SettingsData::InputMethod::SteeringWheel;
    if (game::SteeringWheelInput* wheel = store->steeringWheelInput.Get(); wheel && wheelScheme) {
        // As a finger holding the wheel at that angle.
        wheel->wheelBeingHeld = steer != 0.0f;
        wheel->wheelAngle = steer * wheel->maximumSteeringAngle;
    } else {
        store->SetValue(InputControlManager::Input::Rotate, steer);
    }
}

void Autopilot::Finish(bool completed, std::string reason) {
    if (_done) return;
    _done = true;
    _result.completed = completed;
    _result.reason = std::move(reason);
    if (_started) {
        InputControlManager::ClearAll();
        Count();
    }
    const game::LevelManager* levels = game::LevelManager::Instance.Get();
    if (levels) _result.time = levels->currentTime;
    if (completed && levels) {
        if (const game::LevelHandler* handler = levels->currentLevelHandler.Get()) {
            _result.stars = handler->StarsEarned();
            _result.cash = handler->reward;
        }
    }
    if (onProgress) {
        onProgress(completed ? fmt::format("finished in {:.2f} s: {} star{}, {} cash", _result.time, _result.stars,
                                           _result.stars == 1 ? "" : "s", _result.cash)
                             : "gave up: " + _result.reason);
    }
}

const Autopilot::Course& Autopilot::CourseOf(engine::GameObject& level) {
    if (_course.level == &level) return _course;
    _course = Course{&level, {}, {}, level.GetComponentInChildren<game::LevelFinishPosition>(true)};
    for (game::CheckPoint* gate : level.GetComponentsInChildren<game::CheckPoint>(true)) _course.gates.emplace_back(gate);
    for (game::CollectableItem* item : level.GetComponentsInChildren<game::CollectableItem>(true))
        _course.items.emplace_back(item);
    return _course;
}

// The course as the player sees it: what was passed and taken, told as it happens.
void Autopilot::Count() {
    const game::LevelManager* levels = game::LevelManager::Instance.Get();
    engine::GameObject* level = levels ? levels->currentLevel() : nullptr;
    if (!level) return;
    const Course& course = CourseOf(*level);
    int gates = 0;
    for (const auto& gate : course.gates) gates += gate && gate->checkPointChecked ? 1 : 0;
    int coins = 0;
    int hidden = 0;
    for (const auto& weak : course.items) {
        const game::CollectableItem* item = weak.Get();
        if (item && item->isCollected) ++(item->type == game::CollectableItem::CollectableType::Coin ? coins : hidden);
    }
    const float time = levels->currentTime;
    if (onProgress) {
        if (gates > _result.gates) onProgress(fmt::format("gate {}/{} at {:.1f} s", gates, _result.gatesTotal, time));
        if (coins > _result.coins) onProgress(fmt::format("coin {}/{}", coins, _result.coinsTotal));
        if (hidden > _result.hidden) onProgress(fmt::format("hidden item {}/{} found", hidden, _result.hiddenTotal));
    }
    _result.gates = gates;
    _result.coins = coins;
    _result.hidden = hidden;
    if (const game::HPManager* hp = game::HPManager::Instance.Get()) _result.hits = std::max(0, _startHp - hp->currentHp());
}

void Autopilot::Advance(glm::vec2 car) {
    while (_next < _route.points.size()) {
        const Waypoint& w = _route.points[_next];
        const float distance = glm::length(w.point - car);
        bool reached = false;
        switch (w.kind) {
            case Waypoint::Kind::Gate: reached = !w.gate || w.gate->checkPointChecked; break;
            case Waypoint::Kind::Item:
                // Taken, or driven past: the closest approach is behind and the car moves away.
                reached = !w.item || w.item->isCollected || (_closest < kReach * 2.0f && distance > _closest + 5.0f);
                break;
            case Waypoint::Kind::Return: reached = distance < kReach; break;
            case Waypoint::Kind::Finish: return;
        }
        if (!reached && w.kind != Waypoint::Kind::Gate && _onPoint > kPointPatience) reached = true;
        if (!reached) {
            _closest = std::min(_closest, distance);
            return;
        }
        ++_next;
        _closest = 1e9f;
        _onPoint = 0.0f;
        _recoveries = 0;
    }
}

float Autopilot::SpeedLimit(glm::vec2 car) const {
    const engine::VehicleController* vehicle = Car();
    const float braking = Braking(vehicle->definition());
    float limit = options.cruise;
    // Every point ahead within braking reach caps the speed now: its corner speed plus what the brakes
    // shed on the way there.
    glm::vec2 from = car;
    float along = 0.0f;
    for (std::size_t i = _next; i < _route.points.size() && along < 120.0f; ++i) {
        const Waypoint& w = _route.points[i];
        along += glm::length(w.point - from);
        float corner = options.cruise;
        if (w.kind == Waypoint::Kind::Finish) {
            corner = 0.0f;
        } else if (w.kind == Waypoint::Kind::Return || (w.item && w.item->type == game::CollectableItem::CollectableType::Hidden)) {
            corner = kDetourSpeed;  // a sharp turn off the route onto a small target, or back
        } else if (i + 1 < _route.points.size()) {
            const glm::vec2 in = w.point - from;
            const glm::vec2 out = _route.points[i + 1].point - w.point;
            if (glm::length(in) > 0.1f && glm::length(out) > 0.1f) {
                const float turn = std::abs(glm::degrees(Wrap(HeadingOf(out) - HeadingOf(in))));
                corner = options.cruise + (kCornerSpeed - options.cruise) * std::min(turn / kTightTurn, 1.0f);
            }
        }
        // The stop aims a little short of the centre so the last metre is a crawl.
        const float margin = w.kind == Waypoint::Kind::Finish ? 1.0f : 0.0f;
        limit = std::min(limit, std::sqrt(corner * corner + 2.0f * braking * std::max(along - margin, 0.0f)));
        from = w.point;
    }
    return limit;
}

bool Autopilot::Ended() {
    if (_done || !_started) return true;
    const game::LevelManager* levels = game::LevelManager::Instance.Get();
    engine::GameObject* level = levels ? levels->currentLevel() : nullptr;
    if (!level || !Car()) {
        Finish(false, "the level was left");
        return true;
    }
    Count();
    const game::LevelFinishPosition* finish = CourseOf(*level).finish.Get();
    if (finish && finish->triggered()) {
        Finish(true, "");
    } else if (const game::HPManager* hp = game::HPManager::Instance.Get(); hp && hp->currentHp() <= 0) {
        Finish(false, "wrecked");  // the repair screen is up and the level stands still
    } else if (levels->currentTime > options.timeout) {
        Finish(false, "timed out");
    }
    return _done;
}

glm::vec2 Autopilot::SteerPoint(engine::VehicleController& vehicle, glm::vec2 target) {
    engine::PhysicsWorld* world = scene().GetSystem<engine::PhysicsWorld>();
    if (!world) return target;
    const glm::vec3 origin = vehicle.transform().position() + glm::vec3(0.0f, kProbeHeight, 0.0f);
    const glm::vec2 to = target - Flat(origin);
    const float distance = glm::length(to);
    if (distance < 0.5f) return target;
    const glm::vec3 direction{to.x / distance, 0.0f, to.y / distance};
    if (_probeCar != &vehicle) {
        _probeCar = &vehicle;
        _probeFilter = engine::QueryFilter{};
        _probeFilter.ignore = vehicle.colliders();
    }
    const engine::QueryFilter& filter = _probeFilter;
    engine::RaycastHit hit;
    // Ground, ramps and slopes face up and are driven over; what stands up is in the way.
    if (!world->SphereCast(origin, kProbeRadius, direction, std::min(distance, kLookAhead), hit, filter) ||
        hit.normal.y > 0.6f)
        return target;
    // Pass it on the side its face turns the probe to, wide enough for the car's half and a margin.
    const glm::vec2 side{direction.z, -direction.x};
    const float sign = glm::dot(Flat(hit.normal), side) >= 0.0f ? 1.0f : -1.0f;
    for (const float s : {sign, -sign}) {
        const glm::vec2 past = Flat(hit.point) + side * (s * kPassWide);
        const glm::vec2 way = past - Flat(origin);
        const float length = glm::length(way);
        engine::RaycastHit blocked;
        if (!world->SphereCast(origin, kProbeRadius, glm::vec3(way.x, 0.0f, way.y) / length, length, blocked, filter) ||
            blocked.normal.y > 0.6f)
            return past;
    }
    return target;
}

void Autopilot::FixedUpdate() {
    if (Ended()) return;
    const game::LevelManager* levels = game::LevelManager::Instance.Get();
    engine::VehicleController* vehicle = Car();
    if (!levels->isLevelInProgress) return;  // between attempts
    const game::LevelFinishPosition* finish = CourseOf(*levels->currentLevel()).finish.Get();

    const engine::Transform& pose = vehicle->transform();
    const glm::vec2 car = Flat(pose.position());
    const glm::vec3 forward3 = pose.forward();
    const glm::vec2 forward = Flat(forward3);
    const float speed = vehicle->ForwardSpeed();
    const float step = scene().time().fixedDeltaTime();
    _onPoint += step;
    Advance(car);
    const Waypoint& target = _route.points[std::min(_next, _route.points.size() - 1)];
    const float distance = glm::length(target.point - car);
    const glm::vec2 toTarget = SteerPoint(*vehicle, target.point) - car;

    // Pure pursuit: the arc through the target point, as a share of the steering the car has now.
    const engine::VehicleDefinition& def = vehicle->definition();
    const float alpha = Wrap(HeadingOf(toTarget) - HeadingOf(forward));
    const float lookahead = std::max(distance, 4.0f);
    const float angle = glm::degrees(std::atan(2.0f * Wheelbase(def) * std::sin(alpha) / lookahead));
    const float steerAngle = std::max(SteerAngleAt(def, speed), 1.0f);
    float steer = std::clamp(angle / steerAngle, -1.0f, 1.0f);
    // Behind the car the arc flattens out again (sin falls past 90 degrees): turn at full lock.
    if (std::abs(alpha) > kPi / 2.0f) steer = alpha > 0.0f ? 1.0f : -1.0f;

    // A point inside the circle the car turns on at full lock cannot be reached going forwards: back
    // up on the other lock, which swings the nose towards it, then go on.
    if (_phase == Phase::Driving && target.kind != Waypoint::Kind::Finish && std::abs(alpha) > 0.5f) {
        const float radius = Wheelbase(def) / std::tan(glm::radians(steerAngle));
        const glm::vec2 heading = glm::normalize(forward);
        const glm::vec2 right{heading.y, -heading.x};
        const glm::vec2 centre = car + (alpha > 0.0f ? right : -right) * radius;
        if (glm::length(target.point - centre) < radius * 0.95f) {
            _phase = Phase::Reversing;
            _reverseLeft = kReverseFor;
            _reverseSteer = alpha > 0.0f ? -1.0f : 1.0f;
        }
    }

    if (_phase == Phase::Reversing) {
        _reverseLeft -= step;
        if (_reverseLeft <= 0.0f) _phase = Phase::Driving;
        return Write(-1.0f, _reverseSteer);
    }

    float wanted = SpeedLimit(car);
    // Off the heading it wants, the car slows so the turn holds rather than slides wide.
    const float headingOff = glm::degrees(std::abs(alpha));
    wanted = std::min(wanted, options.cruise + (kCornerSpeed - options.cruise) *
                                                   std::clamp((headingOff - kFreeTurn) / (kTightTurn - kFreeTurn), 0.0f, 1.0f));
    if (std::abs(forward3.y) > kRampPitch) wanted = std::min(wanted, kRampSpeed);
    // A target behind the car: turn round slowly rather than run wide.
    if (std::abs(alpha) > kPi / 2.0f) wanted = std::min(wanted, kCornerSpeed);

    if (target.kind == Waypoint::Kind::Finish && finish) {
        const glm::vec2 centre = Flat(finish->transform().position());
        const glm::vec2 off = glm::abs(car - centre);
        const bool accepted = off.x < finish->accuracyRadiusX() * 0.7f && off.y < finish->accuracyRadiusZ() * 0.7f;
        if (accepted && (distance < 1.2f || speed < 1.0f)) _phase = Phase::Stopping;
        if (_phase == Phase::Stopping) {
            if (!accepted) {
                _phase = Phase::Driving;
            } else {
                // Brake to a stand, then let go: from a stand the brake pedal would reverse.
                return Write(speed > 0.12f ? -1.0f : 0.0f, 0.0f);
            }
        }
        wanted = std::max(wanted, distance > 1.0f ? 1.5f : 0.0f);
    }

    float pedal = 0.0f;
    if (speed < wanted - 0.3f) {
        pedal = std::clamp((wanted - speed) * 0.4f + 0.2f, 0.0f, 1.0f);
    } else if (speed > wanted + 0.8f) {
        pedal = speed > 0.5f ? -std::clamp((speed - wanted) * 0.3f, 0.2f, 1.0f) : 0.0f;
    }

    // Stuck: asking for speed, getting none.
    if (pedal > 0.3f && std::abs(speed) < kStuckSpeed) {
        _slowFor += step;
        if (_slowFor > kStuckAfter) {
            _slowFor = 0.0f;
            ++_result.recoveries;
            if (++_recoveries > options.maxRecoveries) return Finish(false, "stuck");
            _phase = Phase::Reversing;
            _reverseLeft = kReverseFor;
            _reverseSteer = steer >= 0.0f ? -1.0f : 1.0f;  // backing out swings the nose towards the target
            return Write(-1.0f, _reverseSteer);
        }
    } else {
        _slowFor = 0.0f;
    }
    Write(pedal, steer);
}

}  // namespace autopilot
