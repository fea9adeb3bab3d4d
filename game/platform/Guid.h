#pragma once
// Random identifiers for the anonymous analytics user.

#include <string>
#include <string_view>

namespace game {

// A random (version 4) GUID in its 36-character lower-case form, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
std::string NewGuid();

// Whether text has the 36-character GUID form (hexadecimal digits of either case in groups 8-4-4-4-12).
bool IsGuidText(std::string_view text);

}  // namespace game
