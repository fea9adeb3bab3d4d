#include "game/platform/FirebaseManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadHandOff.h"
#include "engine/core/Scene.h"
#include "engine/io/Preferences.h"
#include "engine/io/Settings.h"
#include "engine/scenedata/ComponentType.h"
#include "game/core/SaveDataAside.h"
#include "game/platform/FirebaseAnalyticsManager.h"
#include "game/platform/FirebaseMessagingManager.h"
#include "game/platform/Guid.h"
#include "sdk/analytics/AnalyticsService.h"

#include <algorithm>
#include <exception>

namespace game {
namespace {

// The installation id names this device to the analytics service, and logs travel in bug reports: they
// show only enough of it to tell two installations from each other.
std::string IdForLog(std::string_view id) {
    const std::string length = "(" + std::to_string(id.size()) + " characters)";
    return id.size() < 12 ? length : std::string(id.substr(0, 4)) + "... " + length;
}

}  // namespace

// Calls leave in the order they came. The queue is drained once per boot, so a caller tests
// IsInitialised first, as FirebaseMessagingManager::Request does, and queues only while it is
// false.
void FirebaseManager::AddToInitialiseQueue(std::function<void()> action) {
    functionQueue.push_back(std::move(action));
}

std::string FirebaseManager::GetPathFriendlyIdentifier() const {
    std::string id = uniqueGameIdentifier;
    std::replace(id.begin(), id.end(), '.', '_');
    return id;
}

std::int64_t FirebaseManager::GetTimestamp() const {
    // The cast drops the fraction: 90.7 seconds after the epoch gives 90.
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now() - epochStart)
        .count();
}

void FirebaseManager::Awake() {
    // Two bootstraps would check dependencies twice and send the app-open event twice.
    if (!instance.Claim(*this, engine::Duplicates::Ignore)) {
        _inert = true;
        return;
    }
    ApplySettings();
    epochStart = std::chrono::system_clock::time_point{};  // the Unix epoch, 1970-01-01 00:00:00 UTC
    LoadOrCreateUserId();
    _handOff = engine::MainThreadHandOff::Create(scene().mainThreadQueue());

    engine::GameObject& object = gameObject();
    // The scene's own main-thread queue serves as the action queue component, so only the managers are added.
    FirebaseAnalyticsManager* analytics = object.GetComponent<FirebaseAnalyticsManager>();
    if (!analytics) analytics = &object.AddComponent<FirebaseAnalyticsManager>();
    _analyticsManager = analytics;
    FirebaseMessagingManager* messaging = object.GetComponent<FirebaseMessagingManager>();
    if (!messaging) messaging = &object.AddComponent<FirebaseMessagingManager>();
    _messagingManager = messaging;

    _onInitialised = OnFirebaseInitialised.Subscribe(*this, &FirebaseManager::HandleFirebaseInitialised);
}

void FirebaseManager::ApplySettings() {
    const auto* settings = scene().services().Get<engine::Settings>();
    if (!settings) return;
    // A run can ask for the verbose log without editing the scene; it cannot silence a scene that asks.
    debugMode = settings->GetBool("analytics.debugMode", false) || debugMode;
    if (std::string id = settings->GetString("analytics.uniqueGameIdentifier", ""); !id.empty())
        uniqueGameIdentifier = std::move(id);
}

void FirebaseManager::LoadOrCreateUserId() {
    engine::Preferences* prefs = scene().services().Get<engine::Preferences>();
    if (!prefs) {
        _isFirstSession = true;
        _persistantUserId = NewGuid();
        engine::Log::Error("FirebaseManager: no preferences store, so the user id lasts for this run only");
        return;
    }
    try {
        if (prefs->HasKey(kUserIdKey)) {
            const StoredValue stored = ReadStored(*prefs, kUserIdKey);
            if (stored.text && IsGuidText(*stored.text)) {
                _persistantUserId = *stored.text;
                return;
            }
            SetAsideUnreadable(*prefs, kUserIdKey,
                               stored.text ? "it is not an id of 36 characters in groups 8-4-4-4-12"
                                           : "it holds a number, not the id's text",
                               "a new anonymous user id replaces it");
        }
    } catch (const std::exception& e) {
        // The stored id may still be there: keep a temporary one and leave the store alone.
        _isFirstSession = true;
        _persistantUserId = NewGuid();
        engine::Log::Error("Preference \"{}\" cannot be read ({}); a new user id lasts for this run only",
                           kUserIdKey, e.what());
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
    std::shared_ptr<engine::MainThreadHandOff> handOff = _handOff;
    sdk::AnalyticsService* service = scene().services().Get<sdk::AnalyticsService>();
    if (!service) {
        engine::Log::Error("Could not resolve all firebase dependencies: {}", "no analytics service");
        handOff->Post([] { OnFirebaseInitialisationDone.Raise(); });
        return;
    }
    try {
        service->SetLogLevel(debugMode ? sdk::ServiceLogLevel::Verbose : sdk::ServiceLogLevel::Error);
        // The answer and the installation id arrive on the SDK's worker thread: everything but the log
        // line is handed to the main thread, so readiness changes between frames, never within one.
        const engine::Weak<FirebaseManager> self(this);
        service->CheckAndFixDependencies([handOff, service, self](sdk::DependencyStatus status) {
            if (status != sdk::DependencyStatus::Available) {
                engine::Log::Error("Could not resolve all firebase dependencies: {}", sdk::ToString(status));
                handOff->Post([] { OnFirebaseInitialisationDone.Raise(); });
                return;
            }
            handOff->Post([self, service] {
                if (FirebaseManager* manager = self.Get()) manager->HandleServiceReady(service);
            });
            service->GetInstallationId([handOff](const std::string& id) {
                engine::Log::Info("Firebase initialised successfully! Instance id: {}", IdForLog(id));
                handOff->Post([] { OnFirebaseInitialisationDone.Raise(); });
            });
        });
    } catch (const std::exception& e) {
        engine::Log::Error("Could not resolve all firebase dependencies: {}", e.what());
        handOff->Post([] { OnFirebaseInitialisationDone.Raise(); });
    }
}

void FirebaseManager::HandleServiceReady(sdk::AnalyticsService* service) {
    // The app and the flag are set before the event because handlers act at once: the messaging
    // manager subscribes to its topic inside this Raise and must find IsInitialised true to reach
    // the service directly.
    _app = service;
    _initialised.store(true, std::memory_order_release);
    OnFirebaseInitialised.Raise();
}

void FirebaseManager::HandleFirebaseInitialised() {
    if (debugMode) engine::Log::Info("Firebase initialised, invoking queued functions..");
    // The event is static and a later boot can raise it again; letting go here keeps this instance
    // to one replay.
    _onInitialised.Release();
    StartRoutine(InvokeQueuedFunctions());
}

engine::Routine FirebaseManager::InvokeQueuedFunctions() {
    co_await engine::NextFrame{};
    while (!functionQueue.empty()) {
        // Taken off the queue before it runs, so an action that adds another leaves the loop
        // consistent and the new one runs in the same pass.
        std::function<void()> action = std::move(functionQueue.front());
        functionQueue.pop_front();
        action();
    }
}

void FirebaseManager::OnDestroy() {
    // SDK callbacks hold their own reference to the hand-off, so a late completion meets a closed
    // object, not a freed one.
    if (_handOff) _handOff->Close();
    // A duplicate going away must leave the real instance's readiness and queue alone.
    if (instance == this) {
        _initialised.store(false, std::memory_order_release);
        // The run is over for this scene: calls still waiting would only replay into the next one.
        functionQueue.clear();
    }
}

CD_REGISTER_COMPONENT(FirebaseManager);

}  // namespace game
