// The screen side of the network core: showing full-screen adverts and how they end (the interstitial's
// close button, the rewarded countdown), banner views appearing and leaving, and the snapshot the host
// draws.
#include "sdk/ads/NetworkCore.h"

#include <algorithm>

namespace sdk::ads::detail {
namespace {

// Network time is a double; the close button must not miss its moment by a rounding step.
constexpr double kTimeSlack = 1e-9;

// Formats other than the interstitial can be closed from the start. The slack matters for a close
// posted for exactly the delay: if Now() minus shownAt comes out 1e-10 short, adding 1e-9 still
// lets it through.
bool CloseButtonAvailable(AdFormat format, double elapsed) {
    return format != AdFormat::Interstitial || elapsed + kTimeSlack >= kInterstitialCloseDelaySeconds;
}

}  // namespace

// Call this with mutex_ free, since deliver runs the app's handlers and they may call the network
// again. Recording first puts the notification ahead of whatever calls the handler makes.
void NetworkCore::Deliver(AdCore& ad, std::string name,
                          std::vector<std::pair<std::string, std::string>> values,
                          const std::function<void(AdCore&)>& deliver) {
    if (ad.closed()) return;
    Record(ad, AdCallKind::Notification, std::move(name), std::move(values));
    deliver(ad);
}

void NetworkCore::PostNotification(Lane lane, const std::shared_ptr<AdCore>& ad, std::string name,
                                   std::vector<std::pair<std::string, std::string>> values,
                                   std::function<void(AdCore&)> deliver) {
    // Only queues, so callers may hold mutex_. The task owns a reference to the advert, which
    // keeps it alive until Deliver has looked at closed(), even if it is destroyed in between.
    dispatcher_.Post(lane, 0.0,
                     [this, ad, name = std::move(name), values = std::move(values),
                      deliver = std::move(deliver)]() mutable {
                         Deliver(*ad, std::move(name), std::move(values), deliver);
                     });
}

// The order of the checks picks the error. An advert that is itself on screen is reported as
// already used, not as blocked by another one. A show refused as not ready or because another
// advert is showing leaves the status alone, so a loaded advert can be tried again later.
void NetworkCore::Show(const std::shared_ptr<AdCore>& ad) {
    std::lock_guard lock(mutex_);
    AdvertState* state = FindLocked(*ad);
    if (!state) return;
    Record(*ad, AdCallKind::Show);
    if (state->status == AdvertStatus::Used || state->status == AdvertStatus::Showing) {
        FailShowLocked(ad, kShowErrorAlreadyUsed, "The advert was already shown.");
    } else if (state->status != AdvertStatus::Loaded) {
        FailShowLocked(ad, kShowErrorNotReady, "The advert is not loaded.");
    } else if (fullScreen_) {
        FailShowLocked(ad, kShowErrorAnotherAdShowing, "Another full-screen advert is showing.");
    } else if (const AdUnitBehaviour& b = BehaviourLocked(ad->adUnitId()); b.showEnd == ShowEnd::FailToShow) {
        // A configured failure spends the advert just as a real show does; while it stays Used,
        // further shows report kShowErrorAlreadyUsed.
        state->status = AdvertStatus::Used;
        FailShowLocked(ad, b.showErrorCode, b.showErrorMessage);
    } else {
        BeginShowLocked(ad, *state);
    }
}

void NetworkCore::FailShowLocked(const std::shared_ptr<AdCore>& ad, int code, std::string message) {
    ShowError error{code, std::move(message), std::string(kErrorDomain)};
    // The values read error.message because message has been moved from by now.
    PostNotification(Lane::Ui, ad, "failed_to_show",
                     {{"code", std::to_string(code)}, {"message", error.message}},
                     [error](AdCore& c) { c.DeliverFailedToShow(error); });
}

// Needs fullScreen_ empty and state to be the advert's own entry. The tasks posted here are not
// cancelled when the show ends sooner; they carry showId and do nothing once it no longer matches.
// Where showEnd is neither WatchToEnd nor CloseEarly, no end is posted, and the advert stays until
// the host ends it or it is destroyed.
void NetworkCore::BeginShowLocked(const std::shared_ptr<AdCore>& ad, AdvertState& state) {
    const AdUnitBehaviour& b = BehaviourLocked(ad->adUnitId());
    state.status = AdvertStatus::Showing;
    const std::uint64_t showId = ++nextShowId_;
    fullScreen_ =
        FullScreen{ad, showId, dispatcher_.Now(), b.durationSeconds, b.reward, false, false, state.testAd};
    PostNotification(Lane::Ui, ad, "opening", {}, [](AdCore& c) { c.DeliverOpening(); });
    if (IsRewarded(ad->format())) {
        // With a duration of 30 and WatchToEnd, countdown and finish are both due at 30. Whichever
        // runs first sets rewardEarned, so the reward is given once. Closed early at 10, the show
        // is gone when the countdown comes at 30, and there is no reward.
        dispatcher_.Post(Lane::Ui, b.durationSeconds, [this, showId] { CountdownEnded(showId); });
    }
    if (b.showEnd == ShowEnd::WatchToEnd) {
        dispatcher_.Post(Lane::Ui, b.durationSeconds,
                         [this, showId] { EndFullScreen(EndKind::Finish, showId); });
    } else if (b.showEnd == ShowEnd::CloseEarly) {
        // An interstitial cannot be closed before its close button is there.
        const double after = ad->format() == AdFormat::Interstitial
                                 ? std::max(b.closeAfterSeconds, kInterstitialCloseDelaySeconds)
                                 : b.closeAfterSeconds;
        // This close is tried once: EndFullScreen refuses one that comes too early and nothing
        // posts it again, hence the lower bound above. With closeAfterSeconds 0 a rewarded advert
        // closes at once, while an interstitial waits for its button.
        dispatcher_.Post(Lane::Ui, after, [this, showId] { EndFullScreen(EndKind::Close, showId); });
    }
}

// An accepted close sets ending, so a countdown that falls between it and FinishEnding gives
// nothing.
void NetworkCore::CountdownEnded(std::uint64_t showId) {
    std::shared_ptr<AdCore> core;
    Reward reward;
    {
        std::lock_guard lock(mutex_);
        if (!fullScreen_ || fullScreen_->showId != showId || fullScreen_->ending || fullScreen_->rewardEarned)
            return;
        // Set before the lock is released, so an end that arrives while the reward handler runs
        // does not grant it again.
        fullScreen_->rewardEarned = true;
        core = fullScreen_->core;
        reward = fullScreen_->reward;
    }
    Deliver(*core, "reward", {{"type", reward.type}, {"amount", std::to_string(reward.amount)}},
            [&reward](AdCore& c) { c.DeliverReward(reward); });
}

// First half of ending a show: it marks the show and posts FinishEnding, which does the rest on
// the UI lane. Without a showId it ends whatever is showing. It returns true only for the call
// that started the end; a repeat before FinishEnding has run gets false.
bool NetworkCore::EndFullScreen(EndKind kind, std::optional<std::uint64_t> showId) {
    std::lock_guard lock(mutex_);
    if (!fullScreen_ || fullScreen_->ending || (showId && *showId != fullScreen_->showId)) return false;
    const AdFormat format = fullScreen_->core->format();
    const double elapsed = dispatcher_.Now() - fullScreen_->shownAt;
    if (kind == EndKind::Close && !CloseButtonAvailable(format, elapsed)) return false;
    // Watched to the end earns the reward if the countdown has not yet; closed early never does.
    const bool grant = kind == EndKind::Finish && IsRewarded(format) && !fullScreen_->rewardEarned;
    fullScreen_->ending = true;
    // Marked as earned already here, so Screen() stops counting down before the reward is
    // delivered.
    if (grant) fullScreen_->rewardEarned = true;
    const std::uint64_t id = fullScreen_->showId;
    dispatcher_.Post(Lane::Ui, 0.0, [this, id, grant] { FinishEnding(id, grant); });
    return true;
}

void NetworkCore::FinishEnding(std::uint64_t showId, bool grantReward) {
    std::shared_ptr<AdCore> core;
    Reward reward;
    {
        std::lock_guard lock(mutex_);
        if (!fullScreen_ || fullScreen_->showId != showId) return;  // destroyed meanwhile
        core = fullScreen_->core;
        reward = fullScreen_->reward;
        // Cleared before the handlers run, so a "closed" handler can show the next advert without
        // meeting kShowErrorAnotherAdShowing.
        fullScreen_.reset();
        if (AdvertState* state = FindLocked(*core)) state->status = AdvertStatus::Used;
    }
    if (grantReward) {
        Deliver(*core, "reward", {{"type", reward.type}, {"amount", std::to_string(reward.amount)}},
                [&reward](AdCore& c) { c.DeliverReward(reward); });
    }
    // If the reward handler destroyed the advert, Deliver drops this one; core keeps the object
    // alive until then.
    Deliver(*core, "closed", {}, [](AdCore& c) { c.DeliverClosed(); });
}

bool NetworkCore::FinishFullScreen() {
    return EndFullScreen(EndKind::Finish, std::nullopt);
}

bool NetworkCore::CloseFullScreen() {
    return EndFullScreen(EndKind::Close, std::nullopt);
}

bool NetworkCore::IsLoaded(const AdCore& ad) const {
    std::lock_guard lock(mutex_);
    const AdvertState* state = FindLocked(ad);
    if (!state) return false;
    // A banner goes by its creative, whatever its status. A full-screen advert stops being loaded
    // as soon as it is showing.
    return ad.format() == AdFormat::Banner ? state->hasCreative : state->status == AdvertStatus::Loaded;
}

std::optional<ResponseInfo> NetworkCore::ResponseOf(const AdCore& ad) const {
    std::lock_guard lock(mutex_);
    const AdvertState* state = FindLocked(ad);
    return state ? state->response : std::nullopt;
}

// hidden keeps the app's wish even when there is nothing to draw. Showing a banner without a
// creative clears hidden but reports nothing, as onScreen stays false. Showing a visible banner
// again is recorded without a second "opening".
void NetworkCore::SetBannerShown(const std::shared_ptr<AdCore>& ad, bool shown) {
    std::lock_guard lock(mutex_);
    AdvertState* state = FindLocked(*ad);
    if (!state) return;
    Record(*ad, shown ? AdCallKind::Show : AdCallKind::Hide);
    state->hidden = !shown;
    // On screen while shown with a creative; each change is reported.
    const bool onScreen = shown && state->hasCreative;
    if (onScreen == state->onScreen) return;
    state->onScreen = onScreen;
    if (onScreen) {
        PostNotification(Lane::Ui, ad, "opening", {}, [](AdCore& c) { c.DeliverOpening(); });
    } else {
        PostNotification(Lane::Ui, ad, "closed", {}, [](AdCore& c) { c.DeliverClosed(); });
    }
}

void NetworkCore::MoveBanner(const AdCore& ad, BannerPlacement placement) {
    std::lock_guard lock(mutex_);
    AdvertState* state = FindLocked(ad);
    if (!state) return;
    Record(ad, AdCallKind::SetPosition, {}, {{"position", ToString(placement)}});
    // Only the placement is kept; Screen() works out the pixels from it and the current screen
    // each time.
    state->placement = placement;
}

// Gives a default PixelSize for a destroyed advert or one without a size. The result follows the
// current screen, so ask again after SetScreen.
PixelSize NetworkCore::BannerPixels(const AdCore& ad) const {
    std::lock_guard lock(mutex_);
    const AdvertState* state = FindLocked(ad);
    return state && ad.size() ? ToPixels(*ad.size(), screen_) : PixelSize{};
}

AdSize NetworkCore::AnchoredAdaptiveSize(int widthDp) const {
    std::lock_guard lock(mutex_);
    return AdSize::AnchoredAdaptive(screen_.orientation(), widthDp, screen_);
}

// Still true while a show is ending, until FinishEnding clears it. An open test suite does not
// count.
bool NetworkCore::FullScreenOnTop() const {
    std::lock_guard lock(mutex_);
    return fullScreen_.has_value();
}

// Built under one lock, so banners, full-screen advert and test suite belong to the same moment.
// The time is read once, and elapsed is worked out from that same value.
ScreenState NetworkCore::Screen() const {
    std::lock_guard lock(mutex_);
    ScreenState out;
    out.now = dispatcher_.Now();
    out.screen = screen_;
    out.testSuiteOpen = testSuiteOpen_;
    for (const auto& [id, state] : adverts_) {
        const auto& size = state.core->size();
        if (!state.onScreen || !size) continue;
        out.banners.push_back(BannerOnScreen{id, state.core->adUnitId(), *size, state.placement,
                                             PlaceBanner(ToPixels(*size, screen_), state.placement, screen_),
                                             state.testAd});
    }
    if (fullScreen_) {
        const AdFormat format = fullScreen_->core->format();
        const double elapsed = std::max(0.0, out.now - fullScreen_->shownAt);
        FullScreenOnScreen fs;
        fs.advertId = fullScreen_->core->id();
        fs.format = format;
        fs.adUnitId = fullScreen_->core->adUnitId();
        fs.elapsedSeconds = elapsed;
        fs.durationSeconds = fullScreen_->duration;
        fs.closeButtonAvailable = CloseButtonAvailable(format, elapsed);
        fs.rewardEarned = fullScreen_->rewardEarned;
        if (IsRewarded(format) && !fs.rewardEarned)
            fs.rewardSecondsLeft = std::max(0.0, fs.durationSeconds - elapsed);
        fs.reward = fullScreen_->reward;
        fs.testAd = fullScreen_->testAd;
        out.fullScreen = fs;
    }
    return out;
}

}  // namespace sdk::ads::detail
