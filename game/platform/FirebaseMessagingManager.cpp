/*
 * Turns topic requests into calls on the messaging service and keeps each topic's answer as a 1 or
 * 0 preference. Subscribe and Unsubscribe both go through Request, which waits in
 * FirebaseManager's queue until the service is ready, then passes the service a completion.
 * Completions, tokens and messages arrive on the SDK's worker thread and cross to the main thread
 * through _handOff, where preferences are written and events raised. Awake must therefore create
 * _handOff before it registers the listeners, and OnDestroy undoes both.
 */
#include "game/platform/FirebaseMessagingManager.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadHandOff.h"
#include "engine/core/Scene.h"
#include "engine/core/Weak.h"
#include "engine/io/Preferences.h"
#include "engine/scenedata/ComponentType.h"
#include "game/core/SaveDataAside.h"
#include "game/platform/FirebaseAnalyticsManager.h"
#include "game/platform/FirebaseManager.h"
#include "sdk/analytics/AnalyticsService.h"

#include <exception>

namespace game {
namespace {

// The static methods have no component of their own, so the store is reached through the
// FirebaseManager instance's scene; null without an instance or without a store.
engine::Preferences* Prefs() {
    const FirebaseManager* manager = FirebaseManager::instance.Get();
    return manager ? manager->scene().services().Get<engine::Preferences>() : nullptr;
}

std::string StateKey(std::string_view topic) {
    return std::string(FirebaseMessagingManager::PREF_MESSAGING_STATE) + std::string(topic);
}

}  // namespace

void FirebaseMessagingManager::Subscribe(std::string_view topic) {
    Request(true, std::string(topic));
}

void FirebaseMessagingManager::Unsubscribe(std::string_view topic) {
    Request(false, std::string(topic));
}

// Reads as subscribed unless a 0 is stored: a missing store, a missing key and a failed read all
// give true. The answer is the last stored outcome, so a request still under way does not show
// here.
bool FirebaseMessagingManager::IsSubscribed(std::string_view topic) {
    engine::Preferences* prefs = Prefs();
    if (!prefs) return true;
    try {
        // Only a stored 0 unsubscribes: a value that is neither was set aside at start and counts as absent.
        return prefs->GetInt(StateKey(topic), 1) != 0;
    } catch (const std::exception& e) {
        engine::Log::Error("Preference \"{}\" cannot be read: {}", StateKey(topic), e.what());
        return true;
    }
}

// Without a store the state is dropped, and a failed write is only logged, so the caller still
// goes on to raise its completion event.
void FirebaseMessagingManager::WriteTopicState(const std::string& topic, int state) {
    engine::Preferences* prefs = Prefs();
    if (!prefs) return;
    try {
        prefs->SetInt(StateKey(topic), state);
        prefs->Save();
    } catch (const std::exception& e) {
        engine::Log::Error("Preference \"{}\" cannot be written: {}", StateKey(topic), e.what());
    }
}

// The topic is an owned string because the call may be replayed frames later, when the text behind
// the caller's view may be gone. A replayed call enters here again and repeats the readiness
// check.
void FirebaseMessagingManager::Request(bool subscribe, std::string topic) {
    if (!FirebaseManager::IsInitialised()) {
        FirebaseManager::AddToInitialiseQueue([subscribe, topic] { Request(subscribe, topic); });
        return;
    }
    FirebaseManager* manager = FirebaseManager::instance.Get();
    sdk::AnalyticsService* service = manager->app();
    // Request is static, so the component is looked up again at each call; its _handOff is needed
    // for the completion.
    FirebaseMessagingManager* self = manager->messagingManager();
    if (!service || !self) {
        engine::Log::Error("{} {}: the messaging component is gone", subscribe ? "Subscribe" : "Unsubscribe",
                           topic);
        return;
    }
    // The completion runs on the SDK's worker thread: it logs there and hands the rest to the main thread.
    auto done = [handOff = self->_handOff, subscribe, topic](const sdk::TaskResult& result) {
        const char* verb = subscribe ? "Subscribe" : "Unsubscribe";
        switch (result.outcome) {
            case sdk::TaskOutcome::Cancelled:
                engine::Log::Error("{} notifications cancelled!", verb);
                handOff->Post([subscribe] {
                    (subscribe ? OnSubscribeActionFailed : OnUnsubscribeActionFailed).Raise("Cancelled");
                });
                break;
            case sdk::TaskOutcome::Failed:
                engine::Log::Error("{} notifications failed! Error: {}", verb, result.error.message);
                // The result is only a reference, so its texts are copied for the later
                // main-thread call; verb points to a string literal and can be captured as it is.
                // The analytics log gets the short message, the event the full text.
                handOff->Post(
                    [subscribe, verb, message = result.error.message, full = result.error.FullText()] {
                        FirebaseAnalyticsManager::LogError(std::string(verb) + " - " + message);
                        (subscribe ? OnSubscribeActionFailed : OnUnsubscribeActionFailed)
                            .Raise("Failed with error: " + full);
                    });
                break;
            case sdk::TaskOutcome::Succeeded:
                // The store is main-thread only: the state is written just before the event is raised.
                handOff->Post([subscribe, topic] {
                    // For a topic "news", success stores 1 or 0 under PREF_MESSAGING_STATE
                    // followed by "news", so a handler of the event already sees the new answer
                    // from IsSubscribed. Cancelled and failed requests leave the old state alone.
                    WriteTopicState(topic, subscribe ? 1 : 0);
                    (subscribe ? OnSubscribeActionComplete : OnUnsubscribeActionComplete).Raise();
                });
                break;
        }
    };
    try {
        if (subscribe) {
            service->messaging().Subscribe(topic, std::move(done));
        } else {
            service->messaging().Unsubscribe(topic, std::move(done));
        }
    } catch (const std::exception& e) {
        engine::Log::Error("{} {} failed in the service: {}", subscribe ? "Subscribe" : "Unsubscribe", topic,
                           e.what());
    }
}

void FirebaseMessagingManager::Awake() {
    _onInitialised = FirebaseManager::OnFirebaseInitialised.Subscribe(
        *this, &FirebaseMessagingManager::HandleFirebaseInitialised);
    _handOff = engine::MainThreadHandOff::Create(scene().mainThreadQueue());
    _service = scene().services().Get<sdk::AnalyticsService>();
    if (_service) {
        // Delivered on the SDK's worker thread; handled on the main thread, where the facade lives.
        const engine::Weak<FirebaseMessagingManager> self(this);
        auto handOff = _handOff;
        _tokenListener = _service->messaging().AddTokenListener([handOff, self](const std::string& token) {
            handOff->Post([self, token] {
                if (FirebaseMessagingManager* m = self.Get()) m->TokenReceived(token);
            });
        });
        _messageListener =
            _service->messaging().AddMessageListener([handOff, self](const sdk::RemoteMessage& message) {
                handOff->Post([self, sender = message.from] {
                    if (FirebaseMessagingManager* m = self.Get()) m->MessageReceived(sender);
                });
            });
    }
    engine::Preferences* prefs = scene().services().Get<engine::Preferences>();
    // The listeners are registered by now, so tokens and messages still arrive without a store.
    if (!prefs) return;
    try {
        // A state that is neither 1 nor 0 is kept aside: a topic's reads as subscribed until its next
        // answer is stored, the main one is set anew.
        for (const std::string& key : prefs->Keys()) {
            if (key.starts_with(PREF_MESSAGING_STATE) && key != kMainStateKey && !IsKeptAside(key))
                ReadFlag(*prefs, key, "the topic reads as subscribed");
        }
        // An absent or unreadable main state becomes 1, while a stored 0 is a value and stays 0.
        if (!ReadFlag(*prefs, kMainStateKey, "it is set to 1 again").has_value()) {
            prefs->SetInt(kMainStateKey, 1);
            prefs->Save();
        }
    } catch (const std::exception& e) {
        engine::Log::Error("Preference \"{}\" cannot be written: {}", kMainStateKey, e.what());
    }
}

// Listeners go first so that no new deliveries are registered against this component, then the
// hand-off closes. Pending completions share ownership of the hand-off, so it outlives the
// component. Both checks cover members Awake left null.
void FirebaseMessagingManager::OnDestroy() {
    if (_service) {
        _service->messaging().RemoveListener(_tokenListener);
        _service->messaging().RemoveListener(_messageListener);
    }
    if (_handOff) _handOff->Close();
}

// FirebaseManager sets its ready flag before raising the event, so this subscription goes straight
// to the service, ahead of the queued requests, which replay a frame later. Releasing first makes
// it run once.
void FirebaseMessagingManager::HandleFirebaseInitialised() {
    _onInitialised.Release();
    Subscribe(kRemoteConfigTopic);
}

// Runs on the main thread through the listener from Awake. Each new token replaces the last, so
// registrationToken holds the latest one received.
void FirebaseMessagingManager::TokenReceived(const std::string& token) {
    FirebaseAnalyticsManager::LogEvent("messaging_token", "error", token);
    engine::Log::Info("Received messaging token!");
    registrationToken = token;
}

void FirebaseMessagingManager::MessageReceived(const std::string& sender) {
    FirebaseAnalyticsManager::LogEvent("messaging_message", "error", sender);
    engine::Log::Info("Received message from {}", sender);
}

CD_REGISTER_COMPONENT(FirebaseMessagingManager);

}  // namespace game
