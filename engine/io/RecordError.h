#pragma once
// The error of the record codecs (JSON and binary): names the record and the field path that failed,
// e.g. "ProgressData.levelsStars[2]: expected an integer, found a string".

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class RecordError : public std::runtime_error {
  public:
    // A failure at path (a field name, "[3]" or empty for the value itself) for the given reason.
    RecordError(std::string path, const std::string& reason);

    // Field path inside the record ("" for the record itself).
    const std::string& Path() const { return path_; }
    const std::string& Reason() const { return reason_; }

    // The same failure seen from the enclosing field or record: outer becomes the path's first part.
    RecordError Within(std::string_view outer) const;

  private:
    std::string path_;
    std::string reason_;
};

}  // namespace engine
