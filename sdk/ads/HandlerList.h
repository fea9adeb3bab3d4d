#pragma once
// The handlers registered for one notification. Calling them works on a snapshot, so a handler may add or
// remove handlers (itself included) while it runs; a handler removed by an earlier one in the same
// delivery is skipped. Not locked: the owner serialises access.

#include "sdk/ads/AdTypes.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace sdk::ads::detail {

template <typename... Args>
class HandlerList {
  public:
    using Handler = std::function<void(Args...)>;

    void Add(HandlerId id, Handler handler) { entries_.emplace_back(id, std::move(handler)); }
    bool Remove(HandlerId id) {
        return std::erase_if(entries_, [id](const auto& e) { return e.first == id; }) > 0;
    }
    void Clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }

    void Call(const Args&... args) {
        const auto snapshot = entries_;
        for (const auto& [id, handler] : snapshot) {
            if (Contains(id) && handler) handler(args...);
        }
    }

  private:
    bool Contains(HandlerId id) const {
        return std::any_of(entries_.begin(), entries_.end(), [id](const auto& e) { return e.first == id; });
    }

    std::vector<std::pair<HandlerId, Handler>> entries_;
};

}  // namespace sdk::ads::detail
