/*
 * Keeps weak references to the registered groups and decides which subtrees to lay out.
 * RebuildDirty finds the groups that need work, climbs from each to the outermost group of its
 * chain, and passes those roots to ForceRebuildLayoutImmediate, which runs both passes and then
 * clears the dirty flags. The flags and last sizes live in the groups themselves, so a forced
 * rebuild also spares the next automatic one.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/FindComponent.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {

LayoutGroup* EnabledGroup(const GameObject& object) {
    LayoutGroup* group = object.GetComponent<LayoutGroup>();
    return group && group->isActiveAndEnabled() ? group : nullptr;
}

int Depth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* o = object.parent(); o; o = o->parent()) ++depth;
    return depth;
}

}  // namespace

LayoutRebuilder& LayoutRebuilder::Of(Scene& scene) {
    if (LayoutRebuilder* existing = scene.services().Get<LayoutRebuilder>()) return *existing;
    return scene.services().Emplace<LayoutRebuilder>();
}

void LayoutRebuilder::Register(LayoutGroup& group) {
    // A group registered twice is kept once.
    for (const auto& g : groups_) {
        if (g.Get() == &group) return;
    }
    groups_.emplace_back(&group);
}

void LayoutRebuilder::Unregister(LayoutGroup& group) {
    // Also drops entries whose group no longer exists.
    std::erase_if(groups_, [&](const Weak<LayoutGroup>& g) { return !g || g.Get() == &group; });
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    if (LayoutGroup* own = rect.gameObject().GetComponent<LayoutGroup>()) own->SetDirty();
    MarkMovedForRebuild(rect);
}

// Moving a rectangle leaves its own contents as they were, so the group on its object is not
// marked.
void LayoutRebuilder::MarkMovedForRebuild(RectTransform& rect) {
    if (const GameObject* parent = rect.gameObject().parent()) {
        if (LayoutGroup* group = parent->GetComponent<LayoutGroup>()) group->SetDirty();
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    std::vector<LayoutGroup*> groups = rect.gameObject().GetComponentsInChildren<LayoutGroup>();
    std::erase_if(groups, [](const LayoutGroup* g) { return !g->isActiveAndEnabled(); });
    // Depth-first order lists parents before children: sizes go bottom-up, positions top-down.
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        LayoutGroup& group = **it;
        group.CalculateLayout();
        // Runs before the next group up is calculated, so a parent that reads this child's size
        // sees the fitted one.
        if (ContentSizeFitter* fitter = FindExact<ContentSizeFitter>(group.gameObject()))
            fitter->Apply(group);
    }
    for (LayoutGroup* group : groups) group->SetLayout();
    // A separate loop, because a nested group's final size is known only after its parent has
    // placed it. Marks set during the passes are cleared too, so the rebuild does not trigger
    // itself again.
    for (LayoutGroup* group : groups) {
        group->dirty_ = false;
        if (const RectTransform* own = FindExact<RectTransform>(group->gameObject()))
            group->lastSize_ = own->rect().size();
    }
}

void LayoutRebuilder::RebuildDirty(Scene& scene) {
    // Uses Get rather than Of, so a scene that never had a group does not gain a rebuilder here.
    LayoutRebuilder* self = scene.services().Get<LayoutRebuilder>();
    if (!self) return;
    auto needsRebuild = [](LayoutGroup* group) {
        LayoutGroup& g = *group;
        if (!g.isActiveAndEnabled()) return false;
        if (g.dirty_) return true;
        const RectTransform* own = FindExact<RectTransform>(g.gameObject());
        return own && own->rect().size() != g.lastSize_;
    };
    // The outermost group of a chain of nested groups lays out the whole chain.
    struct Root {
        int depth;
        RectTransform* rect;
        std::vector<LayoutGroup*> triggers;
    };
    std::vector<Root> roots;
    for (const auto& weak : self->groups_) {
        LayoutGroup* group = weak.Get();
        if (!group || !needsRebuild(group)) continue;
        // Climbs only while the direct parent has an enabled group. With groups A > B > C, a dirty
        // C leads to A, but a plain object between A and B ends the climb at B.
        const GameObject* top = &group->gameObject();
        while (top->parent() && EnabledGroup(*top->parent())) top = top->parent();
        RectTransform* rect = FindExact<RectTransform>(*top);
        if (!rect) continue;
        // Several dirty groups under one root share a single entry, so their chain is rebuilt
        // once.
        auto it = std::find_if(roots.begin(), roots.end(), [&](const Root& r) { return r.rect == rect; });
        if (it == roots.end()) {
            roots.push_back(Root{Depth(*top), rect, {group}});
        } else {
            it->triggers.push_back(group);
        }
    }
    // Shallower roots go first because their layout can resize deeper ones; the stable sort keeps
    // the order found among equal depths.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Root& a, const Root& b) { return a.depth < b.depth; });
    for (const Root& root : roots) {
        // A shallower root rebuilt earlier may have covered this one already.
        if (std::none_of(root.triggers.begin(), root.triggers.end(), needsRebuild)) continue;
        ForceRebuildLayoutImmediate(*root.rect);
    }
}

}  // namespace engine
