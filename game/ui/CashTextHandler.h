#pragma once
// A cash label: shows the formatted balance and follows every change through UIManager::OnCashChanged.

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

class CashTextHandler : public engine::Component {
  public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetCashText(const std::string& cash);

  private:
    engine::Weak<engine::Text> _cashText;
    engine::Subscription _cashChanged;

  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<CashTextHandler>& type);
    CD_FIELDS(CashTextHandler, _cashText)
};

}  // namespace game
