/*
 * Lets automation start coroutines that each wait in one chosen way, and reports when they began
 * and ended. Begin stores a shared record and starts Run, which waits once and fills in the end
 * times; the "probes" section turns the records into JSON. The flag and the list of pending
 * results are how later verbs wake routines that are already suspended. AddRoutineProbe creates
 * the objects and registers the verbs, holding the components only weakly.
 */
#include "tests/engine/runtime/RoutineProbe.h"

#include "engine/automation/AutomationError.h"
#include "engine/automation/AutomationRegistry.h"
#include "engine/core/Scene.h"

#include <nlohmann/json.hpp>

#include <thread>

namespace engine::test {
namespace {

// Marks a record as ended when its routine's frame is destroyed before it finished.
struct EndGuard {
    // Shared ownership, so the record can still be written while the routine's frame is being torn
    // down.
    std::shared_ptr<RoutineProbe::Record> record;
    const engine::Time* time;
    // Does nothing after a normal finish, because Run has set "done" by then. For a routine cut
    // short only the end frame is filled in, not the end times.
    ~EndGuard() {
        if (record->status == "waiting") {
            record->status = "ended";
            record->endFrame = time->frameCount();
        }
    }
};

}  // namespace

// Returns 0 for an unknown kind and records nothing. Ids are the list position plus one, so the
// first is 1 and 0 stays free as the error value.
int RoutineProbe::Begin(const std::string& kind, double argument) {
    static const char* const kKinds[] = {"seconds", "realtime", "next_frame", "end_of_frame",
                                         "frames",  "until",    "async"};
    if (std::find(std::begin(kKinds), std::end(kKinds), kind) == std::end(kKinds)) return 0;
    auto record = std::make_shared<Record>();
    record->id = static_cast<int>(records_.size()) + 1;
    record->kind = kind;
    record->argument = argument;
    record->startFrame = time().frameCount();
    record->startScaled = time().time();
    record->startReal = time().realtimeSinceStartup();
    records_.push_back(record);
    // A routine whose body never began has no EndGuard to mark it, so the status is set here. The
    // caller still gets an id and can look the record up.
    if (!StartRoutine(Run(record))) record->status = "ended";
    return record->id;
}

void RoutineProbe::ResolveAsync(int value) {
    auto pending = std::move(pending_);
    // A moved-from vector has no guaranteed content, so it is cleared before new probes add to it.
    pending_.clear();
    // The worker owns a copy of the list and never touches the component. The join makes this call
    // block until each result is set.
    std::thread([pending, value] {
        for (const auto& result : pending) result.Set(value);
    }).join();
}

// The record is taken by value so that the coroutine frame owns a share of it; k refers into that
// record and stays valid across the wait. Only one of the conditions can match, as the kind never
// changes.
engine::Routine RoutineProbe::Run(std::shared_ptr<Record> record) {
    EndGuard guard{record, &time()};
    const auto& k = record->kind;
    const auto arg = record->argument;
    if (k == "seconds") co_await engine::WaitSeconds{static_cast<float>(arg)};
    if (k == "realtime") co_await engine::WaitSecondsRealtime{static_cast<float>(arg)};
    if (k == "next_frame") co_await engine::NextFrame{};
    if (k == "end_of_frame") co_await engine::EndOfFrame{};
    if (k == "frames") co_await engine::WaitFrames{static_cast<int>(arg)};
    if (k == "until") co_await engine::WaitUntil{[this] { return flag_; }};
    if (k == "async") {
        engine::AsyncResult<int> result;
        // Stored before suspending, so that ResolveAsync can find it; the stored copy and the
        // awaited one stand for the same result.
        pending_.push_back(result);
        // The delivered value replaces the argument: after probe_resolve(7) the record reports 7.
        record->argument = co_await result;
    }
    // Must be set before the frame ends, or the guard would mark the routine "ended".
    record->status = "done";
    record->endFrame = time().frameCount();
    record->endScaled = time().time();
    record->endReal = time().realtimeSinceStartup();
}

void AddRoutineProbe(engine::Scene& scene, engine::AutomationRegistry& registry) {
    auto& probeObject = scene.CreateObject("Probe");
    auto& probe = probeObject.AddComponent<RoutineProbe>();
    auto& counter = scene.CreateObject("Demo").AddComponent<FixedStepCounter>();
    engine::Weak<RoutineProbe> weak(probe);
    // The verbs can outlive the probe object, so each call looks it up afresh and fails with an
    // error rather than using a dead reference.
    auto get = [weak]() -> RoutineProbe& {
        if (!weak) throw engine::AutomationError("the probe object is gone");
        return *weak.Get();
    };

    registry.AddVerb("probe_start", "probe_start(kind, argument) -> id",
                     [get](const nlohmann::json& a) -> nlohmann::json {
                         if (a.empty() || !a[0].is_string())
                             throw engine::AutomationError("probe_start(kind, argument) needs a kind");
                         // An absent or non-numeric argument counts as 0.
                         const double arg = a.size() > 1 && a[1].is_number() ? a[1].get<double>() : 0.0;
                         const int id = get().Begin(a[0].get<std::string>(), arg);
                         if (id == 0) throw engine::AutomationError("unknown probe kind " + a[0].dump());
                         return id;
                     });
    // Only a literal true sets the flag; a missing or other value clears it.
    registry.AddVerb("probe_flag", "probe_flag(bool): the condition of 'until' probes",
                     [get](const nlohmann::json& a) -> nlohmann::json {
                         get().SetFlag(!a.empty() && a[0].is_boolean() && a[0].get<bool>());
                         return nullptr;
                     });
    // Anything but an integer, such as 2.5, delivers 0.
    registry.AddVerb("probe_resolve", "probe_resolve(value): completes 'async' probes from a worker thread",
                     [get](const nlohmann::json& a) -> nlohmann::json {
                         get().ResolveAsync(!a.empty() && a[0].is_number_integer() ? a[0].get<int>() : 0);
                         return nullptr;
                     });
    registry.AddVerb("probe_active", "probe_active(bool): activates or deactivates the probe's object",
                     [get](const nlohmann::json& a) -> nlohmann::json {
                         get().gameObject().SetActive(!a.empty() && a[0].is_boolean() && a[0].get<bool>());
                         return nullptr;
                     });
    engine::Weak<FixedStepCounter> weakCounter(counter);
    // Reads the weak pointers directly instead of through get, so a destroyed probe gives an empty
    // list and a destroyed counter gives 0, not an error.
    registry.AddSection("probes", [weak, weakCounter]() {
        nlohmann::json list = nlohmann::json::array();
        if (weak) {
            for (const auto& r : weak->records()) {
                list.push_back({{"id", r->id},
                                {"kind", r->kind},
                                {"argument", r->argument},
                                {"status", r->status},
                                {"start_frame", r->startFrame},
                                {"start_scaled", r->startScaled},
                                {"start_real", r->startReal},
                                {"end_frame", r->endFrame},
                                {"end_scaled", r->endScaled},
                                {"end_real", r->endReal}});
            }
        }
        return nlohmann::json{{"list", list}, {"fixed_steps", weakCounter ? weakCounter->steps : 0}};
    });
}

}  // namespace engine::test
