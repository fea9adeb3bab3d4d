/*
 * Forwards calls on an advert object to its shared core and, for loading, showing and queries, to
 * the network core reached through it. A moved-from advert has no core, and the network may be
 * gone before the advert, so both pointers are checked before use. Without them a call does
 * nothing or returns a neutral value such as 0 or nullopt.
 */
#include "sdk/ads/Advert.h"

#include "sdk/ads/AdCore.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/NetworkCore.h"

namespace sdk::ads {
namespace {

// Has static lifetime because adUnitId returns a reference; a temporary empty string would dangle.
const std::string kNoAdUnit;

}  // namespace

Advert::Advert(AdNetwork& network, AdFormat format, std::string adUnitId, std::optional<AdSize> size,
               BannerPlacement placement)
    : core_(network.core_->CreateAdvert(format, std::move(adUnitId), size, placement)) {}

Advert& Advert::operator=(Advert&& other) noexcept {
    if (this != &other) {
        // The advert held so far must be destroyed before its core is replaced, since afterwards
        // this object can no longer reach it. The self check keeps an assignment to itself from
        // destroying the advert.
        Destroy();
        core_ = std::move(other.core_);
    }
    return *this;
}

std::uint64_t Advert::id() const {
    return core_ ? core_->id() : 0;
}

const std::string& Advert::adUnitId() const {
    return core_ ? core_->adUnitId() : kNoAdUnit;
}

AdFormat Advert::format() const {
    return core_ ? core_->format() : AdFormat::Interstitial;
}

std::shared_ptr<detail::NetworkCore> Advert::network() const {
    return core_ ? core_->network() : nullptr;
}

void Advert::RemoveHandler(HandlerId id) {
    if (core_) core_->RemoveHandler(id);
}

void Advert::Destroy() {
    // The network is told only after a Close that returned true. The destructor and move
    // assignment also come through here.
    if (!core_ || !core_->Close()) return;
    if (auto net = core_->network()) net->DestroyAdvert(*core_);
}

bool Advert::destroyed() const {
    // A missing core counts as destroyed, so callers may dereference core_ after this one check.
    return !core_ || core_->closed();
}

HandlerId Advert::AddLoadedHandler(std::function<void()> handler) {
    return core_ ? core_->AddLoaded(std::move(handler)) : 0;
}

HandlerId Advert::AddFailedToLoadHandler(std::function<void(const LoadError&)> handler) {
    return core_ ? core_->AddFailedToLoad(std::move(handler)) : 0;
}

HandlerId Advert::AddOpeningHandler(std::function<void()> handler) {
    return core_ ? core_->AddOpening(std::move(handler)) : 0;
}

HandlerId Advert::AddClosedHandler(std::function<void()> handler) {
    return core_ ? core_->AddClosed(std::move(handler)) : 0;
}

HandlerId Advert::AddFailedToShowHandler(std::function<void(const ShowError&)> handler) {
    return core_ ? core_->AddFailedToShow(std::move(handler)) : 0;
}

HandlerId Advert::AddRewardHandler(std::function<void(const Reward&)> handler) {
    return core_ ? core_->AddReward(std::move(handler)) : 0;
}

void Advert::Load(const AdRequest& request) {
    if (destroyed()) return;
    if (auto net = network()) net->Load(core_, request);
}

void Advert::Show() {
    if (destroyed()) return;
    // The local shared pointer keeps the network core alive until the call returns.
    auto net = network();
    if (!net) return;
    if (core_->format() == AdFormat::Banner) {
        net->SetBannerShown(core_, true);
    } else {
        net->Show(core_);
    }
}

bool Advert::IsLoaded() const {
    auto net = network();
    return net && !destroyed() && net->IsLoaded(*core_);
}

std::optional<ResponseInfo> Advert::responseInfo() const {
    auto net = network();
    return net && !destroyed() ? net->ResponseOf(*core_) : std::nullopt;
}

}  // namespace sdk::ads
