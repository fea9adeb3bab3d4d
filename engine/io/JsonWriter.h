#pragma once
// Writes compact JSON (no whitespace) in the order values are given, for the record codec and for
// state dumps. Floats use the shortest text that reads back to the same value and always carry a
// "." or an exponent, so they stay floats; integers stay integers.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class JsonWriter {
  public:
    // Containers; every Begin needs its End. Inside an object each value follows a Key.
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);

    void Bool(bool value);
    void Null();
    void Int(std::int64_t value);
    void Uint(std::uint64_t value);
    // Throws RecordError for NaN and infinities, which JSON cannot hold.
    void Float(float value);
    void Double(double value);
    // Throws RecordError when value is not valid UTF-8, since no JSON reader would take it back.
    void String(std::string_view value);

    // The text written so far; Take leaves the writer empty.
    const std::string& Text() const { return out_; }
    std::string Take();

  private:
    void Separate();
    void Quote(std::string_view text);

    std::string out_;
    bool needComma_ = false;
};

}  // namespace engine
