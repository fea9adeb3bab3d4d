#pragma once
// What sets one advert format's notifications apart from another's: which slot flags they write, the
// lines they log, the events and analytics names they raise and what follows on the main thread. The
// ad manager's handlers are written once over it (AdMobNotifications.cpp); each format file describes
// its own.

#include "engine/core/Event.h"
#include "game/ads/AdSlots.h"
#include "sdk/ads/AdTypes.h"

#include <atomic>
#include <string_view>

namespace game {

class AdMob_Manager;

struct AdFormatNotifications {
    using Flags = AtomicSlots<bool> AdMob_Manager::*;
    // The active banner's copy of a flag, kept alongside the slot's while the slot is the active one.
    using Mirror = std::atomic<bool> AdMob_Manager::*;
    // Runs on the main thread, for the slot the notification came for.
    using Action = void (*)(AdMob_Manager&, int slot);

    // The format's per-slot arrays.
    struct Slots {
        Flags ready, loading, visible, wanted;
        AtomicSlots<int> AdMob_Manager::*retries;
    };
    struct Mirrors {
        Mirror ready = nullptr, loading = nullptr, visible = nullptr;
    };
    struct Events {
        engine::Event<>* ready;
        engine::Event<>* shown;
        engine::Event<>* closed;
        engine::Event<const sdk::ads::Reward&>* rewarded = nullptr;
    };
    template <class Error>
    struct Failure {
        std::string_view what;  // "Failed to load <what> ad! ..."
        engine::Event<const Error&>* event = nullptr;
        std::string_view analytics;  // the analytics category, e.g. "interstitial_ad_load_failed"
    };
    // What follows a notification, chosen by the slot's wanted-visible flag as the notification finds it.
    struct FollowUp {
        Action ifWanted = nullptr;
        Action otherwise = nullptr;
    };
    static constexpr FollowUp Always(Action action) { return {action, action}; }

    Slots slots;
    Mirrors active = {};
    // The verbose lines: "<title> ad loaded", "... visible", "... closed" and "... rewarded".
    std::string_view title;
    Events events;
    Failure<sdk::ads::LoadError> failedToLoad;
    Failure<sdk::ads::ShowError> failedToShow = {};
    // A banner stays ready when it closes, and says nothing; a full-screen advert is no longer ready, and
    // a rewarded one no longer loading either.
    bool closeLogged = true;
    bool closeEndsReady = true;
    bool closeEndsLoading = false;
    FollowUp afterLoaded = {}, afterVisible = {}, afterClosed = {};
    // After either failure: the slot's retry attempt.
    Action retry = nullptr;
};

}  // namespace game
