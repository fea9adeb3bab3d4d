#pragma once
// The newest version any Transform was given (Transform::version() values come from one counter): while
// it stays put, no transform anywhere has moved, so a system watching many of them can skip its check.

#include <cstdint>

namespace engine {

std::uint64_t LastTransformVersion();

}  // namespace engine
