#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

// The scene detaches a dying subtree from its surviving parent before freeing it, and frees the whole
// subtree at once, so the destructor must not touch parent or child pointers.
GameObject::~GameObject() = default;

GameObject* GameObject::parent() const {
    return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

bool GameObject::runsWhileCovered() const {
    for (const GameObject* o = this; o; o = o->parent()) {
        if (o->runsWhileCovered_) return true;
    }
    return false;
}

std::string GameObject::path() const {
    const GameObject* p = parent();
    return p ? p->path() + "/" + name_ : name_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() {
    // Children go with their parent: one moved under an object that is being destroyed goes too.
    const GameObject* p = parent();
    if (p && p->destroyQueued_ && !destroyQueued_) scene_->MarkDestroyed(*this);
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const GameObject* p = parent();
    const bool now = activeSelf_ && (!p || p->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Index loops: callbacks may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) scene_->Refresh(*components_[i]);
    const auto& kids = transform_.children();
    for (std::size_t i = 0; i < kids.size(); ++i) kids[i]->gameObject().RefreshActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    c.destroyQueued_ = destroyQueued_;
    components_.push_back(std::move(component));
    scene_->Register(c);
    scene_->Refresh(c);
}

}  // namespace engine
