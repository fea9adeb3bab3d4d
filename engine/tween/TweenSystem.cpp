/*
 * Owns the tweens in two lists: tweens_ is the one advanced, added_ holds those started while a
 * walk is under way. Setters and callbacks can call back into the system in mid-walk, so walking_
 * steers Add to the waiting list, and ended tweens keep their slots until Advance has finished its
 * loop. Merge then joins the lists.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Scene.h"

#include <algorithm>
#include <iterator>

namespace engine {

void TweenSystem::OnAfterUpdate(Scene& scene) {
    Advance(scene.time().deltaTime(), scene.time().unscaledDeltaTime());
}

void TweenSystem::Merge() {
    // A tween may be killed or lose its target while it waits; such a one is dropped here without
    // ever moving.
    std::erase_if(added_, [](const Tween& t) { return !t.alive(); });
    tweens_.insert(tweens_.end(), std::make_move_iterator(added_.begin()),
                   std::make_move_iterator(added_.end()));
    added_.clear();
}

void TweenSystem::Advance(float scaledSeconds, float unscaledSeconds) {
    // Takes in tweens left waiting by a walk outside Advance, such as those started by a
    // completing KillAll.
    Merge();
    // A depth, not a flag: a callback that calls KillAll walks the lists inside this walk, and on
    // its return the count drops from 2 to 1, so Add still knows not to grow tweens_.
    ++walking_;
    for (std::size_t i = 0; i < tweens_.size(); ++i) tweens_[i].Advance(scaledSeconds, unscaledSeconds);
    --walking_;
    std::erase_if(tweens_, [](const Tween& t) { return !t.alive(); });
    Merge();
}

TweenHandle TweenSystem::Add(Tween tween) {
    // Incremented before use, so the first id is 1 and 0 stays free for the empty handle.
    tween.SetId(++lastId_);
    tween.Start();
    (walking_ > 0 ? added_ : tweens_).push_back(std::move(tween));
    return {lastId_};
}

void TweenSystem::PauseAll(const Lifetime* key) {
    ForEach([&](Tween& t) {
        if (t.Matches(key)) t.SetPaused(true);
    });
}

void TweenSystem::ResumeAll(const Lifetime* key) {
    ForEach([&](Tween& t) {
        if (t.Matches(key)) t.SetPaused(false);
    });
}

void TweenSystem::KillAll(const Lifetime* key, bool complete) {
    ForEach([&](Tween& t) {
        if (t.Matches(key)) t.Kill(complete);
    });
}

void TweenSystem::Kill(TweenHandle handle, bool complete) {
    ForEach([&](Tween& t) {
        if (handle && t.id() == handle.id) t.Kill(complete);
    });
}

const Tween* TweenSystem::Find(TweenHandle handle) const {
    // The waiting list is searched too, so a handle got inside a callback works straight away. The
    // pointer returned goes into a vector and lasts only until that list next changes.
    for (const std::vector<Tween>* list : {&tweens_, &added_}) {
        for (const Tween& t : *list) {
            if (t.id() == handle.id) return &t;
        }
    }
    return nullptr;
}

bool TweenSystem::IsAlive(TweenHandle handle) const {
    const Tween* t = handle ? Find(handle) : nullptr;
    return t && t->alive();
}

std::size_t TweenSystem::CountFor(const Lifetime* key) const {
    std::size_t n = 0;
    for (const std::vector<Tween>* list : {&tweens_, &added_})
        n += static_cast<std::size_t>(
            std::count_if(list->begin(), list->end(), [&](const Tween& t) { return t.Matches(key); }));
    // Matches is false for ended tweens, so those not yet dropped are left out of the count.
    return n;
}

}  // namespace engine
