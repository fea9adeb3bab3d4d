#pragma once
// Lets the demo's scene data write to the log: a button's binding calls "DemoLog.Info" with its line.

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <string>

namespace demo {

class DemoLog : public engine::Component {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<DemoLog>& type);

    void Info(const std::string& line) { engine::Log::Info("{}", line); }
};

}  // namespace demo
