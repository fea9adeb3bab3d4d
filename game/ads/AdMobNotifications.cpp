// The network's notifications of every format, written once: each handler updates the slot's flags in
// the notification's own thread, so that a reader on the main thread sees the change at once, and hands
// the events, the analytics and whatever follows to the main thread, in the order the notifications came.
#include "game/ads/AdMob_Manager.h"

#include <string>

namespace game {

void AdMob_Manager::SetSlotFlag(AdFormatNotifications::Flags flags, AdFormatNotifications::Mirror mirror,
                                int slot, bool value) {
    (this->*flags).Set(slot, value);
    if (mirror && slot == activeBannerRefId) this->*mirror = value;
}

void AdMob_Manager::QueueFollowUp(const AdFormatNotifications& format,
                                  const AdFormatNotifications::FollowUp& followUp, int slot) {
    // Decided by the flag as the notification finds it, not as it is when the queue runs.
    const AdFormatNotifications::Action action =
        (this->*format.slots.wanted)[slot] ? followUp.ifWanted : followUp.otherwise;
    if (action) Queue([this, action, slot] { action(*this, slot); });
}

void AdMob_Manager::NotifyLoaded(const AdFormatNotifications& format, int slot) {
    Debug(std::string(format.title) + " ad loaded");
    SetSlotFlag(format.slots.ready, format.active.ready, slot, true);
    SetSlotFlag(format.slots.loading, format.active.loading, slot, false);
    (this->*format.slots.retries).Set(slot, 0);
    Queue([event = format.events.ready] { event->Raise(); });
    QueueFollowUp(format, format.afterLoaded, slot);
}

void AdMob_Manager::NotifyVisible(const AdFormatNotifications& format, int slot) {
    Debug(std::string(format.title) + " ad visible");
    SetSlotFlag(format.slots.visible, format.active.visible, slot, true);
    Queue([event = format.events.shown] { event->Raise(); });
    QueueFollowUp(format, format.afterVisible, slot);
}

void AdMob_Manager::NotifyClosed(const AdFormatNotifications& format, int slot) {
    if (format.closeLogged) Debug(std::string(format.title) + " ad closed");
    if (format.closeEndsReady) SetSlotFlag(format.slots.ready, format.active.ready, slot, false);
    SetSlotFlag(format.slots.visible, format.active.visible, slot, false);
    if (format.closeEndsLoading) SetSlotFlag(format.slots.loading, format.active.loading, slot, false);
    Queue([event = format.events.closed] { event->Raise(); });
    QueueFollowUp(format, format.afterClosed, slot);
}

void AdMob_Manager::NotifyRewarded(const AdFormatNotifications& format, const Reward& reward) {
    Debug(std::string(format.title) + " ad rewarded");
    Queue([event = format.events.rewarded, reward] { event->Raise(reward); });
}

template <class Error>
void AdMob_Manager::NotifyFailure(const AdFormatNotifications& format,
                                  const AdFormatNotifications::Failure<Error>& failure, const Error& error,
                                  int slot) {
    LogFailure(failure.what, error);
    SetSlotFlag(format.slots.ready, format.active.ready, slot, false);
    SetSlotFlag(format.slots.loading, format.active.loading, slot, false);
    Queue([event = failure.event, error] { event->Raise(error); });
    QueueFailureEvent(failure.analytics, error.code);
    Queue([this, retry = format.retry, slot] { retry(*this, slot); });
}

void AdMob_Manager::NotifyFailedToLoad(const AdFormatNotifications& format, const LoadError& error,
                                       int slot) {
    NotifyFailure(format, format.failedToLoad, error, slot);
}

void AdMob_Manager::NotifyFailedToShow(const AdFormatNotifications& format, const ShowError& error,
                                       int slot) {
    NotifyFailure(format, format.failedToShow, error, slot);
}

}  // namespace game
