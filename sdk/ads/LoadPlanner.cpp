/*
 * Turns the next load of a format into a plan: fill or error, latency, and whether it is held.
 * Scripted outcomes sit in one queue per format and are used front first in either load mode; the
 * mode only decides what an empty queue means, no plan or a random draw from the ad unit's
 * behaviour.
 */
#include "sdk/ads/LoadPlanner.h"

namespace sdk::ads::detail {

void LoadPlanner::SetOutcomes(AdFormat format, std::vector<ScriptedOutcome> outcomes) {
    queues_[Index(format)].clear();
    AddOutcomes(format, std::move(outcomes));
}

void LoadPlanner::AddOutcomes(AdFormat format, std::vector<ScriptedOutcome> outcomes) {
    auto& queue = queues_[Index(format)];
    queue.insert(queue.end(), outcomes.begin(), outcomes.end());
}

std::optional<PlannedLoad> LoadPlanner::Next(AdFormat format, const AdUnitBehaviour& behaviour) {
    auto& queue = queues_[Index(format)];
    if (!queue.empty()) {
        const ScriptedOutcome outcome = queue.front();
        queue.pop_front();
        return FromScript(outcome, behaviour);
    }
    if (mode_ == LoadMode::Scripted) return std::nullopt;
    return Draw(behaviour);
}

PlannedLoad LoadPlanner::FromScript(const ScriptedOutcome& outcome, const AdUnitBehaviour& behaviour) {
    PlannedLoad plan;
    plan.latencySeconds = outcome.latencySeconds;
    plan.held = outcome.held;
    switch (outcome.kind) {
        case ScriptedOutcome::Kind::Fill:
            // A PlannedLoad starts out as a fill, so there is nothing to change.
            break;
        case ScriptedOutcome::Kind::NoFill:
            plan.fill = false;
            plan.errorCode = kLoadErrorNoFill;
            plan.errorMessage = StandardLoadErrorMessage(kLoadErrorNoFill);
            break;
        case ScriptedOutcome::Kind::Error:
            plan.fill = false;
            plan.errorCode = outcome.errorCode.value_or(behaviour.errorCode);
            if (!outcome.errorMessage.empty()) {
                plan.errorMessage = outcome.errorMessage;
            } else {
                // The message follows the code: a scripted code 2 without a message gets the
                // standard text for 2, and only an error without its own code takes the ad unit's
                // text.
                plan.errorMessage =
                    outcome.errorCode ? StandardLoadErrorMessage(*outcome.errorCode) : behaviour.errorMessage;
            }
            break;
    }
    return plan;
}

PlannedLoad LoadPlanner::Draw(const AdUnitBehaviour& behaviour) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    PlannedLoad plan;
    // Always three draws, so one ad unit's settings do not shift the sequence another one sees.
    const double fill = unit(random_);
    const double error = unit(random_);
    const double latency = unit(random_);
    // Linear over the range: 1 to 3 seconds with a draw of 0.25 gives 1.5.
    plan.latencySeconds =
        behaviour.minLatencySeconds + latency * (behaviour.maxLatencySeconds - behaviour.minLatencySeconds);
    // Draws lie in [0, 1), so a rate of 0 gives no fills and a rate of 1 only fills.
    plan.fill = fill < behaviour.fillRate;
    if (plan.fill) return plan;
    // The error rate is a share of the unfilled loads: fill rate 0.8 and error rate 0.5 make about
    // 10% errors and 10% no-fills.
    if (error < behaviour.errorRate) {
        plan.errorCode = behaviour.errorCode;
        plan.errorMessage = behaviour.errorMessage;
    } else {
        plan.errorCode = kLoadErrorNoFill;
        plan.errorMessage = StandardLoadErrorMessage(kLoadErrorNoFill);
    }
    return plan;
}

}  // namespace sdk::ads::detail
