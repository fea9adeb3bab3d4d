#pragma once
// Raised by a verb that was called wrongly (unknown path, bad argument); the script stops with its line.

#include <stdexcept>
#include <string>

namespace engine {

class AutomationError : public std::runtime_error {
  public:
    explicit AutomationError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
