#pragma once
// Lets the demo's scene data write to the log: a button's binding calls "DemoLog.Info" with its line.

#include "engine/core/Component.h"
#include "engine/core/Log.h"

#include <string>

namespace demo {

class DemoLog : public engine::Component {
  public:
    void Info(const std::string& line) { engine::Log::Info("{}", line); }
};

}  // namespace demo
