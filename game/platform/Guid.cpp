#include "game/platform/Guid.h"

#include <uuid/uuid.h>

namespace game {

std::string NewGuid() {
    uuid_t id;
    uuid_generate_random(id);
    char text[37];
    uuid_unparse_lower(id, text);
    return std::string(text, 36);
}

bool IsGuidText(std::string_view text) {
    // uuid_parse takes the same form; it wants a terminated string.
    uuid_t ignored;
    return text.size() == 36 && uuid_parse(std::string(text).c_str(), ignored) == 0;
}

}  // namespace game
