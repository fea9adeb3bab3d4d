#include "sdk/analytics/MessagingClient.h"

#include "sdk/analytics/CallRecorder.h"
#include "sdk/analytics/ServiceLogger.h"
#include "sdk/common/Worker.h"

#include <algorithm>

namespace sdk {

MessagingClient::MessagingClient(CallRecorder& recorder, Worker& worker, const ServiceLogger& log,
                                 TaskResult outcome, double delaySeconds)
    : recorder_(recorder), worker_(worker), log_(log), delay_(delaySeconds), outcome_(std::move(outcome)) {}

void MessagingClient::Subscribe(std::string topic, Completion done) {
    Request(true, std::move(topic), std::move(done));
}

void MessagingClient::Unsubscribe(std::string topic, Completion done) {
    Request(false, std::move(topic), std::move(done));
}

void MessagingClient::Request(bool subscribe, std::string topic, Completion done) {
    ServiceCall call;
    call.kind = subscribe ? ServiceCallKind::Subscribe : ServiceCallKind::Unsubscribe;
    // Copied rather than moved, because the task below still needs the topic.
    call.name = topic;
    recorder_.Record(std::move(call));
    // Taken now, so a SetTopicOutcome made during the delay affects later requests but not this
    // one.
    const TaskResult result = topicOutcome();
    worker_.Post(delay_, [this, subscribe, topic = std::move(topic), result, done = std::move(done)] {
        if (result.outcome == TaskOutcome::Succeeded) {
            // The lock ends with this block, before done runs, so a completion may call Subscribe
            // or SubscribedTopics without deadlocking on the non-recursive mutex.
            std::lock_guard lock(mutex_);
            if (subscribe) {
                subscribed_.insert(topic);
            } else {
                subscribed_.erase(topic);
            }
        }
        log_.Write(ServiceLogLevel::Debug, std::string(subscribe ? "subscribe " : "unsubscribe ") + topic +
                                               ": " + std::string(ToString(result.outcome)));
        if (done) done(result);
    });
}

MessagingClient::ListenerId MessagingClient::AddTokenListener(TokenListener listener) {
    std::lock_guard lock(listenersMutex_);
    // Incrementing first makes 1 the first id. Both listener lists draw on the same counter, so an
    // id belongs to one listener and RemoveListener needs no kind.
    tokenListeners_.emplace_back(++nextListener_, std::move(listener));
    return nextListener_;
}

MessagingClient::ListenerId MessagingClient::AddMessageListener(MessageListener listener) {
    std::lock_guard lock(listenersMutex_);
    messageListeners_.emplace_back(++nextListener_, std::move(listener));
    return nextListener_;
}

void MessagingClient::RemoveListener(ListenerId id) {
    // Waits for a delivery running on the worker, so the caller must not hold a lock that a
    // listener also takes.
    std::lock_guard lock(listenersMutex_);
    std::erase_if(tokenListeners_, [id](const auto& e) { return e.first == id; });
    std::erase_if(messageListeners_, [id](const auto& e) { return e.first == id; });
}

void MessagingClient::SetTopicOutcome(TaskResult outcome) {
    std::lock_guard lock(mutex_);
    outcome_ = std::move(outcome);
}

TaskResult MessagingClient::topicOutcome() const {
    std::lock_guard lock(mutex_);
    return outcome_;
}

void MessagingClient::DeliverToken(std::string token) {
    worker_.Post(delay_, [this, token = std::move(token)] {
        std::lock_guard lock(listenersMutex_);
        // Listeners may add or remove entries while being called, which would invalidate iteration
        // over the live list. The copy also keeps a listener's function alive when it removes
        // itself.
        const auto snapshot = tokenListeners_;
        for (const auto& [id, listener] : snapshot) {
            const bool stillThere = std::any_of(tokenListeners_.begin(), tokenListeners_.end(),
                                                [id = id](const auto& e) { return e.first == id; });
            // If listener 1 removes listener 2 during this delivery, 2 is still in the snapshot
            // but is skipped here. One added meanwhile waits for the next token.
            if (stillThere) listener(token);
        }
    });
}

void MessagingClient::DeliverMessage(RemoteMessage message) {
    worker_.Post(delay_, [this, message = std::move(message)] {
        std::lock_guard lock(listenersMutex_);
        // Same scheme as in DeliverToken: iterate over a copy, but check the live list before each
        // call.
        const auto snapshot = messageListeners_;
        for (const auto& [id, listener] : snapshot) {
            const bool stillThere = std::any_of(messageListeners_.begin(), messageListeners_.end(),
                                                [id = id](const auto& e) { return e.first == id; });
            if (stillThere) listener(message);
        }
    });
}

std::vector<std::string> MessagingClient::SubscribedTopics() const {
    std::lock_guard lock(mutex_);
    return {subscribed_.begin(), subscribed_.end()};
}

}  // namespace sdk
