#pragma once
// Runs the layout groups: at once on request, and automatically once per frame (the EventSystem calls
// RebuildDirty after Update) for the groups marked dirty or whose rectangle changed size since their last
// layout. One instance per scene, kept in scene.services() and created on first use.
//
// A rebuild of a rectangle's subtree works in two passes: sizes bottom-up (each group sums its
// children's min/preferred/flexible sizes, a ContentSizeFitter then sizes the group), then positions
// top-down (each group places its children in its now final rectangle).

#include "engine/core/Weak.h"

#include <vector>

namespace engine {

class LayoutGroup;
class RectTransform;
class Scene;

class LayoutRebuilder {
  public:
    // Lays out rect and every layout group below it now.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);
    // Marks the groups rect takes part in (the one on its object and the one on its parent) for the next
    // automatic rebuild. RectTransform and LayoutElement setters call it; call it after reparenting.
    static void MarkLayoutForRebuild(RectTransform& rect);
    // The same after rect only moved: just the group on its parent.
    static void MarkMovedForRebuild(RectTransform& rect);
    // Rebuilds, outermost first, every group marked or resized since its last layout. Once per frame.
    static void RebuildDirty(Scene& scene);

    // The scene's rebuilder, created on first use.
    static LayoutRebuilder& Of(Scene& scene);
    // Enabled groups register themselves so RebuildDirty can look at them.
    void Register(LayoutGroup& group);
    void Unregister(LayoutGroup& group);
    std::size_t groupCount() const { return groups_.size(); }

  private:
    std::vector<Weak<LayoutGroup>> groups_;
};

}  // namespace engine
