#pragma once
// Conversion between Lua values and JSON for the automation bridge: objects become tables with string
// keys, arrays become sequences; a table whose keys are exactly 1..n becomes an array.

#include <nlohmann/json.hpp>

struct lua_State;

namespace engine {

// Pushes the JSON value onto the Lua stack (null pushes nil).
void PushJson(lua_State* L, const nlohmann::json& value);
// Reads the Lua value at index as JSON; functions and userdata become null.
nlohmann::json ToJson(lua_State* L, int index);

}  // namespace engine
