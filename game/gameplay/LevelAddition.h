#pragma once
// A level task: one condition judged at the end of a run (every hidden collectable found, a score
// beaten, a hidden time beaten, a given vehicle used). Each task earns a star towards the three.

#include "engine/core/Component.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <string>

namespace game {

class LevelAddition : public engine::Component {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<LevelAddition>& type);

    // Rich-text colour names of a task's line: completed, not completed.
    static constexpr const char* completedTextColor = "green";
    static constexpr const char* incompletedTextColor = "orange";

    virtual bool IsCompleted() const = 0;
    // The task's line, with its progress, in rich-text colour.
    virtual std::string GetDescriptionAndStats() const = 0;
    // What would have earned the star, ending in a line break; empty when completed.
    virtual std::string GetTipIfNotCompleted() const = 0;

  protected:
    // "<color=" + colour + ">" + text + "</color>".
    static std::string Colored(bool completed, const std::string& text);
};

}  // namespace game
