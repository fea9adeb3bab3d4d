#pragma once
// What every advert object of the network shares: its ad unit id, the handlers the app registers and
// unregisters, load, show and destroy. The format classes expose the parts their format has.
//
// Notifications arrive on the network's worker threads. Destroying an advert (or letting it go) drops
// its handlers: once that returns none of them runs again, and one under way on a worker thread has
// finished, so a handler may use its advert object. An advert may be destroyed from inside its own
// handler. Calls on an advert whose network is gone do nothing.

#include "sdk/ads/AdRequest.h"
#include "sdk/ads/AdSize.h"
#include "sdk/ads/AdTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace sdk::ads {

class AdNetwork;
namespace detail {
class AdCore;
class NetworkCore;
}  // namespace detail

class Advert {
  public:
    Advert(const Advert&) = delete;
    Advert& operator=(const Advert&) = delete;
    Advert(Advert&& other) noexcept = default;
    Advert& operator=(Advert&& other) noexcept;
    // Virtual: the app may hold any format as an Advert. The formats keep no state of their own, so a
    // handler still running while the advert goes sees it whole.
    virtual ~Advert() { Destroy(); }

    // Unique within its network; 0 for a moved-from advert.
    std::uint64_t id() const;
    const std::string& adUnitId() const;
    AdFormat format() const;

    // Any thread. Once it returns the handler is not called again.
    void RemoveHandler(HandlerId id);
    // Takes the advert off the screen (without a closed notification) and drops its handlers; later calls
    // on it do nothing. Any thread; idempotent.
    void Destroy();
    bool destroyed() const;

  protected:
    Advert(AdNetwork& network, AdFormat format, std::string adUnitId,
           std::optional<AdSize> size = std::nullopt, BannerPlacement placement = BannerAnchor::Top);
    explicit Advert(std::shared_ptr<detail::AdCore> core) : core_(std::move(core)) {}

    // Handlers; 0 once destroyed.
    HandlerId AddLoadedHandler(std::function<void()> handler);
    HandlerId AddFailedToLoadHandler(std::function<void(const LoadError&)> handler);
    HandlerId AddOpeningHandler(std::function<void()> handler);
    HandlerId AddClosedHandler(std::function<void()> handler);
    HandlerId AddFailedToShowHandler(std::function<void(const ShowError&)> handler);
    HandlerId AddRewardHandler(std::function<void(const Reward&)> handler);

    // Asks for an advert; loaded or failed to load follows on the network lane. A newer load replaces
    // one still outstanding (its completion is dropped).
    void Load(const AdRequest& request);
    // Full-screen: opening follows, or failed to show. Banner: puts the view on screen once it has a
    // creative (opening when it appears).
    void Show();
    bool IsLoaded() const;
    // The mediation response of the last completed load, if any.
    std::optional<ResponseInfo> responseInfo() const;

    std::shared_ptr<detail::NetworkCore> network() const;
    std::shared_ptr<detail::AdCore> core_;
};

// An advert the app loads itself (every format but the rewarded interstitial): load and show, and the
// loaded, failed to load, opening and closed notifications.
class LoadableAdvert : public Advert {
  public:
    using Advert::AddClosedHandler;
    using Advert::AddFailedToLoadHandler;
    using Advert::AddLoadedHandler;
    using Advert::AddOpeningHandler;
    using Advert::IsLoaded;
    using Advert::Load;
    using Advert::responseInfo;
    using Advert::Show;

  protected:
    using Advert::Advert;
};

// A full-screen advert the app loads itself: a show that cannot happen reports failed to show.
class FullScreenAdvert : public LoadableAdvert {
  public:
    using Advert::AddFailedToShowHandler;

  protected:
    using LoadableAdvert::LoadableAdvert;
};

}  // namespace sdk::ads
