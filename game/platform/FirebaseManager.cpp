#include "game/platform/FirebaseManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Preferences.h"
#include "game/platform/FirebaseAnalyticsManager.h"
#include "game/platform/FirebaseMessagingManager.h"
#include "game/platform/Guid.h"
#include "game/platform/MainThreadHandOff.h"
#include "sdk/analytics/AnalyticsService.h"

#include <algorithm>
#include <atomic>
#include <exception>

namespace game {

struct FirebaseManager::WorkerShared {
    explicit WorkerShared(engine::MainThreadQueue& queue) : handOff(queue) {}
    MainThreadHandOff handOff;
    // Written by the SDK's worker thread, read by the main thread.
    std::atomic<bool> isInitialised{false};
    std::atomic<sdk::AnalyticsService*> app{nullptr};
};

bool FirebaseManager::IsInitialised() {
    const FirebaseManager* self = instance;
    return self && self->isInitialised();
}

bool FirebaseManager::isInitialised() const {
    return _shared && _shared->isInitialised.load(std::memory_order_acquire);
}

sdk::AnalyticsService* FirebaseManager::app() const {
    return _shared ? _shared->app.load(std::memory_order_acquire) : nullptr;
}

FirebaseAnalyticsManager* FirebaseManager::analyticsManager() const {
    return _analyticsManager.Get();
}

FirebaseMessagingManager* FirebaseManager::messagingManager() const {
    return _messagingManager.Get();
}

void FirebaseManager::AddToInitialiseQueue(std::function<void()> action) {
    functionQueue.push_back(std::move(action));
}

std::string FirebaseManager::GetPathFriendlyIdentifier() const {
    std::string id = uniqueGameIdentifier;
    std::replace(id.begin(), id.end(), '.', '_');
    return id;
}

std::int64_t FirebaseManager::GetTimestamp() const {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now() - epochStart)
        .count();
}

void FirebaseManager::Awake() {
    if (instance && instance != this) {
        // Two bootstraps would check dependencies twice and send the app-open event twice.
        _inert = true;
        engine::Log::Warning("FirebaseManager on '{}' is a second instance and stays inert",
                             gameObject().path());
        return;
    }
    instance = this;
    epochStart = std::chrono::system_clock::time_point{};  // the Unix epoch, 1970-01-01 00:00:00 UTC
    LoadOrCreateUserId();
    _shared = std::make_shared<WorkerShared>(scene().mainThreadQueue());

    engine::GameObject& object = gameObject();
    // The scene's own main-thread queue serves as the action queue component, so only the managers are added.
    FirebaseAnalyticsManager* analytics = object.GetComponent<FirebaseAnalyticsManager>();
    if (!analytics) analytics = &object.AddComponent<FirebaseAnalyticsManager>();
    _analyticsManager = analytics;
    FirebaseMessagingManager* messaging = object.GetComponent<FirebaseMessagingManager>();
    if (!messaging) messaging = &object.AddComponent<FirebaseMessagingManager>();
    _messagingManager = messaging;

    OnFirebaseInitialised.Subscribe(this, &FirebaseManager::HandleFirebaseInitialised);
}

void FirebaseManager::LoadOrCreateUserId() {
    engine::Preferences* prefs = scene().services().Get<engine::Preferences>();
    if (!prefs) {
        _isFirstSession = true;
        _persistantUserId = NewGuid();
        engine::Log::Error("FirebaseManager: no preferences store, so the user id {} lasts for this run only",
                           _persistantUserId);
        return;
    }
    try {
        if (prefs->HasKey(kUserIdKey)) {
            std::string stored = prefs->GetString(kUserIdKey, "");
            if (!stored.empty()) {
                _persistantUserId = std::move(stored);
                return;
            }
            engine::Log::Error("Preference \"{}\" holds no text; a new anonymous user id replaces it",
                               kUserIdKey);
        }
    } catch (const std::exception& e) {
        // The stored id may still be there: keep a temporary one and leave the store alone.
        _isFirstSession = true;
        _persistantUserId = NewGuid();
        engine::Log::Error("Preference \"{}\" cannot be read ({}); the user id {} lasts for this run only",
                           kUserIdKey, e.what(), _persistantUserId);
        return;
    }
    _isFirstSession = true;
    _persistantUserId = NewGuid();
    try {
        prefs->SetString(kUserIdKey, _persistantUserId);
        prefs->Save();
    } catch (const std::exception& e) {
        engine::Log::Error("Preference \"{}\" cannot be written: {}", kUserIdKey, e.what());
    }
}

void FirebaseManager::Start() {
    if (_inert) return;
    std::shared_ptr<WorkerShared> shared = _shared;
    sdk::AnalyticsService* service = scene().services().Get<sdk::AnalyticsService>();
    if (!service) {
        engine::Log::Error("Could not resolve all firebase dependencies: {}", "no analytics service");
        shared->handOff.Post([] { OnFirebaseInitialisationDone.Raise(); });
        return;
    }
    try {
        service->SetLogLevel(debugMode ? sdk::ServiceLogLevel::Verbose : sdk::ServiceLogLevel::Error);
        // The answer and the installation id arrive on the SDK's worker thread: only atomics and the
        // hand-off are touched there.
        service->CheckAndFixDependencies([shared, service](sdk::DependencyStatus status) {
            if (status != sdk::DependencyStatus::Available) {
                engine::Log::Error("Could not resolve all firebase dependencies: {}", sdk::ToString(status));
                shared->handOff.Post([] { OnFirebaseInitialisationDone.Raise(); });
                return;
            }
            shared->app.store(service, std::memory_order_release);
            shared->isInitialised.store(true, std::memory_order_release);
            shared->handOff.Post([] { OnFirebaseInitialised.Raise(); });
            service->GetInstallationId([shared](const std::string& id) {
                engine::Log::Info("Firebase initialised successfully! Instance id: {}", id);
                shared->handOff.Post([] { OnFirebaseInitialisationDone.Raise(); });
            });
        });
    } catch (const std::exception& e) {
        engine::Log::Error("Could not resolve all firebase dependencies: {}", e.what());
        shared->handOff.Post([] { OnFirebaseInitialisationDone.Raise(); });
    }
}

void FirebaseManager::HandleFirebaseInitialised() {
    if (debugMode) engine::Log::Info("Firebase initialised, invoking queued functions..");
    OnFirebaseInitialised.Unsubscribe(this, &FirebaseManager::HandleFirebaseInitialised);
    StartRoutine(InvokeQueuedFunctions());
}

engine::Routine FirebaseManager::InvokeQueuedFunctions() {
    co_await engine::NextFrame{};
    while (!functionQueue.empty()) {
        std::function<void()> action = std::move(functionQueue.front());
        functionQueue.pop_front();
        action();
    }
}

void FirebaseManager::OnDestroy() {
    OnFirebaseInitialised.Unsubscribe(this, &FirebaseManager::HandleFirebaseInitialised);
    if (_shared) _shared->handOff.Close();
    if (instance == this) {
        instance = nullptr;
        // The run is over for this scene: calls still waiting would only replay into the next one.
        functionQueue.clear();
    }
}

}  // namespace game
