#pragma once
// A progress label ("Completed 7/20") that follows UIManager::OnLevelCompletedChanged.

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"

namespace engine {
class Text;
}

namespace game {

class CompletedTextHandler : public engine::Component {
  public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetCompleteText(int levelsCompleted, int totalLevels);

  private:
    engine::Weak<engine::Text> _completedText;
    // Kept as a member because the handler is bound to this object and must be released with it.
    engine::Subscription _completedChanged;

  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<CompletedTextHandler>& type);
    CD_FIELDS(CompletedTextHandler, _completedText)
};

}  // namespace game
