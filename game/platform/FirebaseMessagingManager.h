#pragma once
// Push messaging: subscribes the device to topics through the service, remembers each topic's state in
// the preferences store, and reports received tokens and messages as analytics events. Main thread;
// the SDK's completions reach it through the main-thread queue.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"

#include <cstdint>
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

class FirebaseMessagingManager : public engine::Component {
  public:
    // The last push registration token received.
    std::string registrationToken;

    // Prefix of the per-topic state keys (1 subscribed, 0 unsubscribed, missing counts as subscribed).
    static constexpr std::string_view PREF_MESSAGING_STATE = "firebase_messaging_state_";
    static constexpr std::string_view kMainStateKey = "firebase_messaging_state_main";
    // The topic every device joins once the service is ready.
    static constexpr std::string_view kRemoteConfigTopic = "REMOTE_CONFIG";

    // Raised on the main thread after a successful (un)subscription.
    static inline engine::Event<> OnSubscribeActionComplete;
    static inline engine::Event<> OnUnsubscribeActionComplete;
    // Raised on the main thread with "Cancelled" or "Failed with error: " + the error's full text.
    static inline engine::Event<const std::string&> OnSubscribeActionFailed;
    static inline engine::Event<const std::string&> OnUnsubscribeActionFailed;

    // Waits for readiness like every analytics call, then asks the service.
    static void Subscribe(std::string_view topic);
    static void Unsubscribe(std::string_view topic);
    // The stored state of topic equals 1 (true for a topic never touched).
    static bool IsSubscribed(std::string_view topic);

    void Awake() override;
    void OnDestroy() override;

  private:
    static void Request(bool subscribe, std::string topic);
    static void WriteTopicState(const std::string& topic, int state);
    void HandleFirebaseInitialised();
    void TokenReceived(const std::string& token);
    void MessageReceived(const std::string& sender);

    std::shared_ptr<engine::MainThreadHandOff> _handOff;
    sdk::AnalyticsService* _service = nullptr;
    std::uint64_t _tokenListener = 0;
    std::uint64_t _messageListener = 0;
    engine::Subscription _onInitialised;
};

}  // namespace game
