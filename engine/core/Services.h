#pragma once
// A typed registry of the scene's shared services (preferences, settings, input state ...), so engine and
// game code can reach them without globals. One instance per type. Main thread.

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace engine {

class Services {
  public:
    // Registers (or replaces) the service of type T, owned by the registry.
    template <typename T>
    T& Set(std::shared_ptr<T> service) {
        T& ref = *service;
        map_[std::type_index(typeid(T))] = std::move(service);
        return ref;
    }
    template <typename T, typename... Args>
    T& Emplace(Args&&... args) {
        return Set<T>(std::make_shared<T>(std::forward<Args>(args)...));
    }
    // The service of type T, made from args the first time it is asked for. The one way to reach a
    // service that any of several places may be first to need.
    template <typename T, typename... Args>
    T& GetOrEmplace(Args&&... args) {
        if (T* existing = Get<T>()) return *existing;
        return Emplace<T>(std::forward<Args>(args)...);
    }
    // The service of type T, or null when none was registered.
    template <typename T>
    T* Get() const {
        auto it = map_.find(std::type_index(typeid(T)));
        return it == map_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    template <typename T>
    bool Has() const {
        return Get<T>() != nullptr;
    }
    void Clear() { map_.clear(); }

  private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> map_;
};

}  // namespace engine
