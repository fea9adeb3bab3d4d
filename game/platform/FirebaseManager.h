#pragma once
// Boots the analytics and messaging service: checks the SDK's dependencies, owns the anonymous user id
// and holds the calls that arrived before the service was ready, replaying them one frame after it is.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Weak.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace sdk {
class AnalyticsService;
}

namespace game {

class FirebaseAnalyticsManager;
class FirebaseMessagingManager;

class FirebaseManager : public engine::Component {
  public:
    // The first instance created; later ones stay inert.
    static inline FirebaseManager* instance = nullptr;

    // Scene values.
    bool debugMode = false;  // verbose SDK log, reserved-name checks, extra log lines
    std::string uniqueGameIdentifier = "unique_game_id";

    // Raised on the main thread when the service became ready.
    static inline engine::Event<> OnFirebaseInitialised;
    // Raised on the main thread when start-up ended, ready (after the installation id came) or not.
    static inline engine::Event<> OnFirebaseInitialisationDone;

    // Preference key of the anonymous user id.
    static constexpr std::string_view kUserIdKey = "firebase_user_id";

    // Whether the service is ready; false without an instance. Any thread.
    static bool IsInitialised();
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
    sdk::AnalyticsService* app() const;
    FirebaseAnalyticsManager* analyticsManager() const;
    FirebaseMessagingManager* messagingManager() const;
    bool isInitialised() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // What the SDK's worker thread touches: it outlives this component while a completion is pending.
    struct WorkerShared;

    void LoadOrCreateUserId();
    void HandleFirebaseInitialised();
    engine::Routine InvokeQueuedFunctions();

    static inline std::deque<std::function<void()>> functionQueue;

    std::chrono::system_clock::time_point epochStart{};
    std::string _persistantUserId;
    bool _isFirstSession = false;
    bool _inert = false;  // a later instance: does nothing
    engine::Weak<FirebaseAnalyticsManager> _analyticsManager;
    engine::Weak<FirebaseMessagingManager> _messagingManager;
    std::shared_ptr<WorkerShared> _shared;
};

}  // namespace game
