/*
 * Grows the failing path outward: Within returns a new error with the outer name in front and the
 * same reason.
 */
#include "engine/io/RecordError.h"

namespace engine {
namespace {

std::string Message(const std::string& path, const std::string& reason) {
    return path.empty() ? reason : path + ": " + reason;
}

}  // namespace

// The base is initialised first, so Message reads path before it is moved.
RecordError::RecordError(std::string path, const std::string& reason)
    : std::runtime_error(Message(path, reason)), path_(std::move(path)), reason_(reason) {}

RecordError RecordError::Within(std::string_view outer) const {
    std::string path(outer);
    // "stars" around "[2]" gives "stars[2]", around "x" gives "stars.x".
    if (!path_.empty() && path_.front() != '[') path += '.';
    path += path_;
    return RecordError(std::move(path), reason_);
}

}  // namespace engine
