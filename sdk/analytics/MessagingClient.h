#pragma once
// The push-messaging part of the service: topic subscriptions that complete on the worker thread as
// succeeded, failed or cancelled, and the token-received and message-received notifications.

#include "sdk/analytics/AnalyticsTypes.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

class CallRecorder;
class ServiceLogger;
class Worker;

class MessagingClient {
  public:
    using Completion = std::function<void(const TaskResult& result)>;
    using TokenListener = std::function<void(const std::string& token)>;
    using MessageListener = std::function<void(const RemoteMessage& message)>;
    using ListenerId = std::uint64_t;

    MessagingClient(CallRecorder& recorder, Worker& worker, const ServiceLogger& log,
                    TaskResult outcome, double delaySeconds);

    // Asks for a topic (un)subscription; done runs on the worker thread with the outcome chosen by
    // SetTopicOutcome when this call was made. Any thread.
    void Subscribe(std::string topic, Completion done);
    void Unsubscribe(std::string topic, Completion done);

    // Listeners are called on the worker thread. Any thread; 0 is never a valid id.
    ListenerId AddTokenListener(TokenListener listener);
    ListenerId AddMessageListener(MessageListener listener);
    // Once this returns the listener is not called again, also not by a delivery already under way.
    void RemoveListener(ListenerId id);

    // Test and automation controls. The outcome applies to (un)subscriptions asked from now on.
    void SetTopicOutcome(TaskResult outcome);
    TaskResult topicOutcome() const;
    // Hands a new registration token or a received message to the listeners on the worker thread.
    void DeliverToken(std::string token);
    void DeliverMessage(RemoteMessage message);

    // The topics whose last completed operation was a successful subscription, sorted.
    std::vector<std::string> SubscribedTopics() const;

  private:
    void Request(bool subscribe, std::string topic, Completion done);

    CallRecorder& recorder_;
    Worker& worker_;
    const ServiceLogger& log_;
    const double delay_;

    mutable std::mutex mutex_;
    TaskResult outcome_;
    std::set<std::string> subscribed_;

    // Held while listeners run, so RemoveListener waits for a delivery in progress; recursive so a
    // listener may add or remove listeners.
    std::recursive_mutex listenersMutex_;
    ListenerId nextListener_ = 0;
    std::vector<std::pair<ListenerId, TokenListener>> tokenListeners_;
    std::vector<std::pair<ListenerId, MessageListener>> messageListeners_;
};

}  // namespace sdk
