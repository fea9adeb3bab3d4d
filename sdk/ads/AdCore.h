#pragma once
// What outlives an advert object while the network still works for it: its identity and the handlers
// the app registered. Notification tasks hold it, never the app's advert object, so destroying that
// object while a notification is in flight is safe; once Close returns no handler of it runs again,
// also not one already being delivered on a worker thread (Close waits for it).

#include "sdk/ads/AdSize.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/ads/HandlerList.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace sdk::ads::detail {

class NetworkCore;

class AdCore {
  public:
    AdCore(std::uint64_t id, AdFormat format, std::string adUnitId, std::optional<AdSize> size,
           std::weak_ptr<NetworkCore> network)
        : id_(id),
          format_(format),
          adUnitId_(std::move(adUnitId)),
          size_(size),
          network_(std::move(network)) {}

    std::uint64_t id() const { return id_; }
    AdFormat format() const { return format_; }
    const std::string& adUnitId() const { return adUnitId_; }
    // Banners: the size the view was created with.
    const std::optional<AdSize>& size() const { return size_; }
    // Null once the network is gone.
    std::shared_ptr<NetworkCore> network() const { return network_.lock(); }

    // Any thread; 0 once closed.
    HandlerId AddLoaded(std::function<void()> handler);
    HandlerId AddFailedToLoad(std::function<void(const LoadError&)> handler);
    HandlerId AddOpening(std::function<void()> handler);
    HandlerId AddClosed(std::function<void()> handler);
    HandlerId AddFailedToShow(std::function<void(const ShowError&)> handler);
    HandlerId AddReward(std::function<void(const Reward&)> handler);
    void RemoveHandler(HandlerId id);
    // The loaded and failed-to-load handlers only (a static load's own, once it completed).
    void RemoveLoadHandlers();
    // Called with the reward of the current show, beside the reward handlers.
    void SetShowReward(std::function<void(const Reward&)> callback);

    // Drops every handler; later deliveries do nothing. Returns false when already closed.
    bool Close();
    bool closed() const { return closed_.load(std::memory_order_acquire); }

    // Worker threads: call the handlers of one notification.
    void DeliverLoaded();
    void DeliverFailedToLoad(const LoadError& error);
    void DeliverOpening();
    void DeliverClosed();
    void DeliverFailedToShow(const ShowError& error);
    void DeliverReward(const Reward& reward);

  private:
    template <typename List, typename Handler>
    HandlerId Add(List& list, Handler handler);
    template <typename List, typename... Args>
    void Deliver(List& list, const Args&... args);

    const std::uint64_t id_;
    const AdFormat format_;
    const std::string adUnitId_;
    const std::optional<AdSize> size_;
    const std::weak_ptr<NetworkCore> network_;

    // Held while handlers run, so Close and RemoveHandler wait for a delivery under way; recursive so a
    // handler may register, remove, or destroy its own advert.
    std::recursive_mutex mutex_;
    std::atomic<bool> closed_{false};
    HandlerId nextId_ = 0;
    HandlerList<> loaded_;
    HandlerList<LoadError> failedToLoad_;
    HandlerList<> opening_;
    HandlerList<> closedHandlers_;
    HandlerList<ShowError> failedToShow_;
    HandlerList<Reward> reward_;
    std::function<void(const Reward&)> showReward_;
};

}  // namespace sdk::ads::detail
