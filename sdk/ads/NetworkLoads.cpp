// The load side of the network core: planning each load, holding scripted loads until an outcome or a
// release comes, and completing them on the network lane.
#include "sdk/ads/NetworkCore.h"

#include <algorithm>

namespace sdk::ads::detail {

// Decides under the lock which way the load goes: rejected, failed for lack of a network, planned,
// or left waiting for a scripted outcome.
void NetworkCore::Load(const std::shared_ptr<AdCore>& ad, const AdRequest& request) {
    std::optional<LoadError> reject;
    {
        std::lock_guard lock(mutex_);
        AdvertState* state = FindLocked(*ad);
        if (!state) return;  // destroyed
        std::vector<std::pair<std::string, std::string>> values(request.extras().begin(),
                                                                request.extras().end());
        // The prefix keeps configuration values apart from the request's extras in the record.
        for (auto& v : ConfigValues(requestConfig_, "config.")) values.push_back(std::move(v));
        // Recorded under the lock, so the load comes before its completion in the record.
        Record(*ad, AdCallKind::Load, {}, std::move(values));
        // Banners may reload at any time, a full-screen advert only while it is neither showing
        // nor used. A rejection leaves the status and generation as they were.
        if (IsFullScreen(ad->format()) && state->status == AdvertStatus::Showing) {
            reject = LoadError{
                kLoadErrorInvalidRequest, "The advert is on screen.", std::string(kErrorDomain), {}};
        } else if (IsFullScreen(ad->format()) && state->status == AdvertStatus::Used) {
            reject = LoadError{kLoadErrorInvalidRequest,
                               "A full-screen advert loads once; create a new one.",
                               std::string(kErrorDomain),
                               {}};
        } else {
            DropPendingLocked(ad->id());  // a newer load replaces one still outstanding
            state->status = AdvertStatus::Loading;
            state->testAd = !requestConfig_.testDeviceIds().empty();
            // A completion already posted can't be withdrawn, so the generation marks it as old:
            // after a second load the state holds 2, and the first load's completion, carrying 1,
            // is dropped.
            PendingLoad pending{ad, ++state->generation, {}};
            // Tested before the planner is asked, so an unreachable network uses up neither a
            // scripted outcome nor a random draw.
            if (!reachable_) {
                pending.plan =
                    PlannedLoad{false, kLoadErrorNetwork, StandardLoadErrorMessage(kLoadErrorNetwork),
                                config_.networkErrorDelaySeconds, false};
                PlanLocked(std::move(pending));
            } else if (auto plan = planner_.Next(ad->format(), BehaviourLocked(ad->adUnitId()))) {
                pending.plan = std::move(*plan);
                PlanLocked(std::move(pending));
            } else {
                // The status stays Loading until ResolveWaitingLocked finds a plan for it.
                waiting_.push_back(std::move(pending));
            }
        }
    }
    if (reject) Reject(ad, std::move(*reject));
}

void NetworkCore::PlanLocked(PendingLoad pending) {
    // A held load gets no timer yet; its latency starts to count at ReleaseHeld.
    if (pending.plan.held) {
        held_.push_back(std::move(pending));
        return;
    }
    const double latency = pending.plan.latencySeconds;
    ScheduleLocked(std::move(pending), latency);
}

// The task owns the pending load and with it a reference to the advert, so the object still exists
// at completion even if it was destroyed in the meantime.
void NetworkCore::ScheduleLocked(PendingLoad pending, double delaySeconds) {
    dispatcher_.Post(Lane::Network, delaySeconds,
                     [this, pending = std::move(pending)] { CompleteLoad(pending); });
}

// Reaches only the two queues; tasks already with the dispatcher are filtered out in CompleteLoad.
void NetworkCore::DropPendingLocked(std::uint64_t advertId) {
    const auto same = [advertId](const PendingLoad& p) { return p.core->id() == advertId; };
    std::erase_if(waiting_, same);
    std::erase_if(held_, same);
}

void NetworkCore::ResolveWaitingLocked() {
    // Oldest first, so loads of one format take outcomes in the order they were made. A load
    // without a plan is skipped and does not end the walk, because a later one may be of a format
    // that has outcomes queued.
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        auto plan = planner_.Next(it->core->format(), BehaviourLocked(it->core->adUnitId()));
        if (!plan) {
            ++it;
            continue;
        }
        PendingLoad pending = std::move(*it);
        it = waiting_.erase(it);
        pending.plan = std::move(*plan);
        // This may add to held_ but not to waiting_, which keeps the iterator valid.
        PlanLocked(std::move(pending));
    }
}

void NetworkCore::SetLoadMode(LoadMode mode) {
    std::lock_guard lock(mutex_);
    planner_.SetMode(mode);
    // Switching to random mode plans every waiting load at once, as an empty queue now means a
    // draw.
    ResolveWaitingLocked();
}

// Without append, outcomes still queued are discarded; loads already planned keep theirs.
void NetworkCore::SetOutcomes(AdFormat format, std::vector<ScriptedOutcome> outcomes, bool append) {
    std::lock_guard lock(mutex_);
    if (append) {
        planner_.AddOutcomes(format, std::move(outcomes));
    } else {
        planner_.SetOutcomes(format, std::move(outcomes));
    }
    ResolveWaitingLocked();
}

std::size_t NetworkCore::QueuedOutcomes(AdFormat format) const {
    std::lock_guard lock(mutex_);
    return planner_.Queued(format);
}

// Returns how many loads were released, 0 if none of the format is held. One scripted as
// "fill@held" has no latency and is due at once.
std::size_t NetworkCore::ReleaseHeld(AdFormat format) {
    std::lock_guard lock(mutex_);
    std::size_t released = 0;
    for (auto it = held_.begin(); it != held_.end();) {
        if (it->core->format() != format) {
            ++it;
            continue;
        }
        PendingLoad pending = std::move(*it);
        it = held_.erase(it);
        pending.plan.held = false;
        const double latency = pending.plan.latencySeconds;
        ScheduleLocked(std::move(pending), latency);
        ++released;
    }
    return released;
}

// Counts by status, so waiting, held and scheduled loads are all included.
std::size_t NetworkCore::PendingLoads(AdFormat format) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(adverts_.begin(), adverts_.end(), [format](const auto& e) {
        return e.second.core->format() == format && e.second.status == AdvertStatus::Loading;
    }));
}

// Adapter readiness is read at completion, so an adapter that became ready during the load can
// still serve it.
ResponseInfo NetworkCore::ResponseLocked(const PlannedLoad& plan) {
    ResponseInfo response;
    if (!plan.fill && plan.errorCode == kLoadErrorNetwork) return response;  // never reached the servers
    response.responseId = "r-" + std::to_string(++nextResponseId_);
    for (AdapterId id : kAdapterIds) {
        const MediationAdapter& a = adapter(id);
        AdapterResponse answer{
            std::string(a.name()), a.state() == AdapterState::Ready, plan.latencySeconds, {}};
        if (answer.ready) {
            // The first ready adapter in kAdapterIds order serves a fill and later ready ones are
            // "outbid". On a failure each ready adapter carries the plan's message; one that isn't
            // ready is listed without an error.
            if (plan.fill && response.servedBy.empty()) {
                response.servedBy = answer.adapter;
            } else {
                answer.error = plan.fill ? "outbid" : plan.errorMessage;
            }
        }
        response.adapters.push_back(std::move(answer));
    }
    // With no adapter ready the network's own demand serves.
    if (plan.fill && response.servedBy.empty()) response.servedBy = std::string(kErrorDomain);
    return response;
}

// Updates the state under the lock, then delivers after releasing it, so the app's handlers may
// call back into the core.
void NetworkCore::CompleteLoad(const PendingLoad& pending) {
    AdCore& ad = *pending.core;
    bool appear = false;
    LoadError error;
    {
        std::lock_guard lock(mutex_);
        AdvertState* state = FindLocked(ad);
        // Stale if the advert was destroyed, a newer load replaced this one, or the status has
        // moved on from Loading.
        if (!state || state->generation != pending.generation || state->status != AdvertStatus::Loading)
            return;
        state->response = ResponseLocked(pending.plan);
        if (pending.plan.fill) {
            state->status = AdvertStatus::Loaded;
            if (ad.format() == AdFormat::Banner) {
                state->hasCreative = true;
                // A hidden banner takes the creative without opening, and one already on screen is
                // refreshed without a second "opening".
                appear = !state->hidden && !state->onScreen;
                if (appear) state->onScreen = true;
            }
        } else {
            // A banner that fails a reload keeps showing the creative it has.
            state->status = state->hasCreative ? AdvertStatus::Loaded : AdvertStatus::Empty;
            error = LoadError{pending.plan.errorCode, pending.plan.errorMessage, std::string(kErrorDomain),
                              *state->response};
        }
    }
    if (pending.plan.fill) {
        Deliver(ad, "loaded", {}, [](AdCore& c) { c.DeliverLoaded(); });
    } else {
        Deliver(ad, "failed_to_load", {{"code", std::to_string(error.code)}, {"message", error.message}},
                [&error](AdCore& c) { c.DeliverFailedToLoad(error); });
    }
    // Posted after "loaded" has been delivered, so the app hears of the load before the opening.
    if (appear)
        PostNotification(Lane::Ui, pending.core, "opening", {}, [](AdCore& c) { c.DeliverOpening(); });
}

// Posted to the network lane, so the app's failure handler does not run inside its own call to
// Load.
void NetworkCore::Reject(const std::shared_ptr<AdCore>& ad, LoadError error) {
    PostNotification(Lane::Network, ad, "failed_to_load",
                     {{"code", std::to_string(error.code)}, {"message", error.message}},
                     [error = std::move(error)](AdCore& c) { c.DeliverFailedToLoad(error); });
}

}  // namespace sdk::ads::detail
