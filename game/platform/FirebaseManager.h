#pragma once
// Boots the analytics and messaging service: checks the SDK's dependencies, owns the anonymous user id
// and holds the calls that arrived before the service was ready, replaying them one frame after it is.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SingletonSlot.h"
#include "engine/core/Subscription.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class MainThreadHandOff;
}

namespace sdk {
class AnalyticsService;
}

namespace game {

class FirebaseAnalyticsManager;
class FirebaseMessagingManager;

class FirebaseManager : public engine::Component {
  public:
    // The first instance awoken; later ones stay inert. Main thread.
    static inline engine::SingletonSlot<FirebaseManager> instance;

    // Scene values. The settings "analytics.debugMode" (true turns it on too) and
    // "analytics.uniqueGameIdentifier" (when not empty it replaces the scene's) apply when it wakes.
    bool debugMode = false;  // verbose SDK log, reserved-name checks, extra log lines
    std::string uniqueGameIdentifier = "unique_game_id";

    // Raised on the main thread when the service became ready.
    static inline engine::Event<> OnFirebaseInitialised;
    // Raised on the main thread when start-up ended, ready (after the installation id came) or not.
    static inline engine::Event<> OnFirebaseInitialisationDone;

    // Preference key of the anonymous user id.
    static constexpr std::string_view kUserIdKey = "firebase_user_id";

    // Whether the instance's service is ready (from the frame OnFirebaseInitialised is raised in until the
    // instance goes); false without an instance. Any thread.
    static bool IsInitialised() { return _initialised.load(std::memory_order_acquire); }
    // Appends a call to replay once the service is ready. Main thread.
    static void AddToInitialiseQueue(std::function<void()> action);
    // Calls waiting for readiness.
    static std::size_t QueueLength() { return functionQueue.size(); }

    // uniqueGameIdentifier with every "." replaced by "_".
    std::string GetPathFriendlyIdentifier() const;
    // Whole seconds since 1970-01-01 00:00:00 UTC.
    std::int64_t GetTimestamp() const;

    const std::string& persistantUserId() const { return _persistantUserId; }
    // True only in the run that created the user id.
    bool isFirstSession() const { return _isFirstSession; }
    // The SDK's default app once the dependency check succeeded, else null.
    sdk::AnalyticsService* app() const { return _app; }
    FirebaseAnalyticsManager* analyticsManager() const { return _analyticsManager.Get(); }
    FirebaseMessagingManager* messagingManager() const { return _messagingManager.Get(); }
    bool isInitialised() const { return _app != nullptr; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ApplySettings();
    void LoadOrCreateUserId();
    // On the main thread, once the dependency check succeeded.
    void HandleServiceReady(sdk::AnalyticsService* service);
    void HandleFirebaseInitialised();
    engine::Routine InvokeQueuedFunctions();

    static inline std::deque<std::function<void()>> functionQueue;
    // Mirrors the instance's readiness for readers on other threads.
    static inline std::atomic<bool> _initialised{false};

    std::chrono::system_clock::time_point epochStart{};
    std::string _persistantUserId;
    bool _isFirstSession = false;
    bool _inert = false;  // a later instance: does nothing
    engine::Weak<FirebaseAnalyticsManager> _analyticsManager;
    engine::Weak<FirebaseMessagingManager> _messagingManager;
    sdk::AnalyticsService* _app = nullptr;
    // Shared with the SDK's worker thread, whose completions may come after this component is gone.
    std::shared_ptr<engine::MainThreadHandOff> _handOff;
    engine::Subscription _onInitialised;

  public:
    CD_FIELDS(FirebaseManager, debugMode, uniqueGameIdentifier, _persistantUserId, _isFirstSession)
};

}  // namespace game
