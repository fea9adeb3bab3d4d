#include "engine/core/Scene.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

Scene::Scene(std::unique_ptr<Clock> clock) : clock_(std::move(clock)), routines_(time_) {
    if (!clock_) clock_ = std::make_unique<VirtualClock>();
}

Scene::~Scene() {
    if (!shutDown_) Shutdown();
}

void Scene::ThrowMissingSystem(const std::type_info& type) {
    const std::string name = TypeName(type);
    throw std::logic_error("the scene has no " + name + ": call scene.AddSystem<" + name + ">() at start-up");
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    if (parent) object.transform().SetParent(&parent->transform(), false);
    return object;
}

void Scene::MarkDestroyed(GameObject& object) {
    object.destroyQueued_ = true;
    for (auto& c : object.components_) c->destroyQueued_ = true;
    for (Transform* child : object.transform().children()) MarkDestroyed(child->gameObject());
    destroyPending_ = true;
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyQueued_) return;
    MarkDestroyed(object);
}

void Scene::Destroy(Component& component) {
    if (component.destroyQueued_) return;
    component.destroyQueued_ = true;
    loneDestroyed_ = true;
    destroyPending_ = true;
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : objects_) {
        if (!o->destroyQueued_ && o->name() == name) return o.get();
    }
    return nullptr;
}

GameObject* Scene::FindByPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& o : objects_) {
        if (o->destroyQueued_ || o->parent() || o->name() != rootName) continue;
        if (Transform* t = o->transform().Find(rest)) return &t->gameObject();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (!o->destroyQueued_ && o->activeInHierarchy() && o->CompareTag(tag)) out.push_back(o.get());
    }
    return out;
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (!o->destroyQueued_ && !o->parent()) out.push_back(o.get());
    }
    return out;
}

void Scene::Register(Component& component) {
    components_.push_back(&component);
    fixedUpdaters_.push_back(&component);
    updaters_.push_back(&component);
    lateUpdaters_.push_back(&component);
}

void Scene::Refresh(Component& c) {
    if (!started_ || shutDown_ || c.destroyQueued_) return;
    if (batchDepth_ > 0 && !c.awoken_) {
        if (std::find(pendingAwakes_.begin(), pendingAwakes_.end(), &c) == pendingAwakes_.end())
            pendingAwakes_.push_back(&c);
        return;
    }
    GameObject& object = *c.gameObject_;
    if (!object.activeInHierarchy()) {
        if (c.enableNotified_) {
            c.enableNotified_ = false;
            c.OnDisable();
        }
        // OnDisable may have brought the object back; its routines then live on.
        if (!object.activeInHierarchy()) routines_.StopAll(&c);
        return;
    }
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Awake or OnEnable may have changed the state again: decide from what holds now.
    const bool wanted = object.activeInHierarchy() && c.enabled_;
    if (wanted && !c.enableNotified_) {
        c.enableNotified_ = true;
        c.OnEnable();
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStarts_.push_back(&c);
        }
    } else if (!wanted && c.enableNotified_) {
        c.enableNotified_ = false;
        c.OnDisable();
    }
}

void Scene::EndBatch() {
    if (--batchDepth_ > 0) return;
    std::vector<Component*> batch;
    batch.swap(pendingAwakes_);
    for (Component* c : batch) Refresh(*c);
}

void Scene::Start() {
    if (started_) return;
    started_ = true;
    time_.SetOrigin(clock_->Now());  // the first frame then lasts one clock tick
    // Creation pass; components added by an Awake are refreshed as they are attached.
    for (std::size_t i = 0; i < components_.size(); ++i) Refresh(*components_[i]);
    // Start pass.
    RunPendingStarts();
}

void Scene::RunPendingStarts() {
    while (!pendingStarts_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStarts_);
        for (Component* c : batch) {
            c->startQueued_ = false;
            if (c->started_ || c->destroyQueued_ || !c->isActiveAndEnabled())
                continue;  // queued again when next enabled
            c->started_ = true;
            c->Start();
        }
    }
}

// One frame, in this order:
//   0. the systems are asked whether something covers the game (a full-screen advert); if so the frame
//      is a covered one, see below
//   1. time: the clock ticks and the frame's scaled and real deltas are taken
//   2. systems' OnFrameStart: platform events and pointer input (UI press, drag, release, click)
//   3. the main-thread action queue, drained in FIFO order
//   4. Start of components created or enabled since the last frame
//   5. fixed steps, 0 or more (0.02 s of scaled time each, none while the time scale is 0): FixedUpdate of
//      every component, then systems' OnFixedStep (physics, then trigger and collision callbacks)
//   6. Start of components created during the fixed steps, then Update of every component
//   7. systems' OnAfterUpdate
//   8. routines whose wait has ended (seconds, frames, predicates, async results)
//   9. LateUpdate of every component
//  10. routines waiting for the end of the frame
//  11. systems' OnRender
//  12. destruction of the objects and components marked during the frame
// Each pass covers the components that existed when it began; later ones join from the next pass.
//
// A covered frame is what the phone runs while another activity is over the game's: the game's own loop
// stands still. Scaled time does not move and no fixed step runs; Update, LateUpdate and routines run only
// for components on objects that run while covered (the advert's layer). Real time, the systems (input,
// pointer events, the SDK clocks, drawing), the main-thread queue, Start and destruction go on.
void Scene::RunFrame() {
    if (shutDown_) return;
    if (!started_) Start();

    covered_ = false;
    for (std::size_t s = 0; s < systems_.size() && !covered_; ++s)
        covered_ = systems_[s]->CoversForeground(*this);

    clock_->Tick();
    time_.BeginFrame(clock_->Now(), covered_);

    for (std::size_t s = 0; s < systems_.size(); ++s) systems_[s]->OnFrameStart(*this);
    queue_.Drain();
    RunPendingStarts();

    const int steps = covered_ ? 0 : time_.TakeFixedSteps();
    for (int step = 0; step < steps; ++step) {
        time_.BeginFixedStep();
        RunComponentPass(fixedUpdaters_, &Component::FixedUpdate, Component::kFixedUpdateHook);
        for (std::size_t s = 0; s < systems_.size(); ++s)
            systems_[s]->OnFixedStep(*this, time_.fixedDeltaTime());
        time_.EndFixedStep();
    }

    RunPendingStarts();
    RunComponentPass(updaters_, &Component::Update, Component::kUpdateHook);
    for (std::size_t s = 0; s < systems_.size(); ++s) systems_[s]->OnAfterUpdate(*this);

    routines_.ResumeFrame(covered_);
    RunComponentPass(lateUpdaters_, &Component::LateUpdate, Component::kLateUpdateHook);
    routines_.ResumeEndOfFrame(covered_);

    for (std::size_t s = 0; s < systems_.size(); ++s) systems_[s]->OnRender(*this);
    DestroyQueued();
}

void Scene::RunComponentPass(std::vector<Component*>& list, void (Component::*hook)(), unsigned char baseHook) {
    // By index over those that existed when the pass began: a hook may add components (appended, so
    // they keep their order after the pass's survivors). The list is compacted as it goes.
    const std::size_t count = list.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c->started_ && c->enableNotified_ && (!covered_ || c->gameObject_->runsWhileCovered())) {
            (c->*hook)();
            if (c->baseHooks_ & baseHook) continue;  // its class has no such hook: never called again
        }
        list[kept++] = c;
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.begin() + static_cast<std::ptrdiff_t>(count));
}

void Scene::SetApplicationPaused(bool paused) {
    if (applicationPaused_ == paused) return;
    applicationPaused_ = paused;
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->awoken_ && c->gameObject_->activeInHierarchy()) c->OnApplicationPause(paused);
    }
}

void Scene::NotifyDestroyed(Component& c) {
    if (c.destroyNotified_) return;
    c.destroyNotified_ = true;
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        c.OnDisable();
    }
    routines_.StopAll(&c);
    if (c.awoken_) c.OnDestroy();
    c.EndLife();
}

void Scene::DestroyNow(GameObject& object) {
    object.destroyNotified_ = true;
    // A copy: a child may leave the hierarchy from its own OnDisable.
    const std::vector<Transform*> kids = object.transform().children();
    for (Transform* kid : kids) {
        GameObject& child = kid->gameObject();
        if (child.destroyQueued_ && !child.destroyNotified_) DestroyNow(child);
    }
    // Index loop: a callback may add a component to the dying object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) NotifyDestroyed(*object.components_[i]);
    object.EndLife();
}

// Two phases. First every callback, repeated until they stop marking more (an OnDestroy may destroy
// others, a child may be created under a dying parent). Then the marked objects and components are
// forgotten and freed, all at once, so no callback ever sees a freed object.
void Scene::DestroyQueued() {
    if (!destroyPending_) return;
    while (destroyPending_) {
        destroyPending_ = false;
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            GameObject& o = *objects_[i];
            const GameObject* p = o.parent();
            const bool parentGoesFirst = p && p->destroyQueued_ && !p->destroyNotified_;
            if (o.destroyQueued_ && !o.destroyNotified_ && !parentGoesFirst) DestroyNow(o);
        }
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (c.destroyQueued_ && !c.destroyNotified_) NotifyDestroyed(c);
        }
    }

    const auto dying = [](Component* c) { return c->destroyQueued_; };
    std::erase_if(components_, dying);
    std::erase_if(fixedUpdaters_, dying);
    std::erase_if(updaters_, dying);
    std::erase_if(lateUpdaters_, dying);
    std::erase_if(pendingStarts_, dying);
    std::erase_if(pendingAwakes_, dying);
    for (const auto& o : objects_) {
        if (o->destroyQueued_) {
            // Detach each dying subtree from a surviving parent; inside a subtree all go together.
            if (o->parent() && !o->parent()->destroyQueued_) o->transform().DetachFromParent();
        } else if (loneDestroyed_) {
            std::erase_if(o->components_, [](const auto& c) { return c->destroyQueued_; });
        }
    }
    loneDestroyed_ = false;
    std::erase_if(objects_, [](const auto& o) { return o->destroyQueued_; });
}

void Scene::Shutdown() {
    if (shutDown_) return;
    if (started_) {
        const std::size_t count = components_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = components_[i];
            if (c->awoken_ && c->gameObject_->activeInHierarchy()) c->OnApplicationQuit();
        }
        for (std::size_t s = 0; s < systems_.size(); ++s) systems_[s]->OnShutdown(*this);
    }
    for (auto& o : objects_) {
        if (!o->parent()) Destroy(*o);
    }
    DestroyQueued();
    routines_.StopEverything();
    shutDown_ = true;
}

}  // namespace engine
