/*
 * Logs each requested URL, stores a copy of it and reports success every time.
 */
#include "engine/core/UrlOpener.h"

#include "engine/core/Log.h"

namespace engine {

bool RecordedUrlOpener::Open(std::string_view url) {
    Log::Info("url opener: {} (recorded, not opened)", url);
    opened_.emplace_back(url);
    return true;
}

}  // namespace engine
