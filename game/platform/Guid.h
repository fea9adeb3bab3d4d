#pragma once
// Random identifiers for the anonymous analytics user.

#include <string>

namespace game {

// A random (version 4) GUID in its 36-character lower-case form, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
std::string NewGuid();

}  // namespace game
