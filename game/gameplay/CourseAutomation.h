#pragma once
// The course of the level being played as scripts read it (state().course): the checkpoint chain, the
// collectables and the finish zone, each with its path and world position to steer by.

#include <nlohmann/json_fwd.hpp>

namespace game {

nlohmann::json CourseState();

}  // namespace game
