/*
 * Builds compact JSON text by appending to one string as the caller walks its data. Values, keys
 * and opening brackets first call Separate, which consults the single needComma_ flag: finished
 * values set it, while opening brackets and keys clear it. These methods keep no stack of open
 * containers, so the caller must balance Begin with End and write a Key before each member's
 * value. Take hands over the text and resets the writer for another document.
 */
#include "engine/io/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/io/RecordError.h"

namespace engine {
namespace {

// Length of the valid UTF-8 sequence at text[i], or 0 (overlong forms, surrogates, > U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    // Bytes 80 to bf only continue a sequence, and c0 and c1 could only start overlong forms, so
    // valid leads begin at c2.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        // The second byte alone decides the special cases: e0 80 80 would be overlong, and ed a0
        // 80 would be the surrogate U+D800.
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    // Comes before the reads below, so a sequence cut off by the end of text counts as invalid.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xbf) return 0;
    }
    return length;
}

template <class T>
void AppendNumber(std::string& out, T value) {
    // Large enough for the longest results: 20 characters for -9223372036854775808, 24 for a
    // double such as -2.2250738585072014e-308.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

template <class T>
void AppendFloat(std::string& out, T value) {
    if (!std::isfinite(value)) throw RecordError("", "NaN or infinity cannot be written as JSON");
    const std::size_t start = out.size();
    AppendNumber(out, value);
    // Keeps a whole number a floating-point one when read back: 3 becomes 3.0, while 1e+20 stays.
    // The search begins at start, so a dot in earlier text does not count.
    if (out.find_first_of(".e", start) == std::string::npos) out += ".0";
}

}  // namespace

void JsonWriter::Separate() {
    if (needComma_) out_ += ',';
}

void JsonWriter::BeginObject() {
    Separate();
    out_ += '{';
    needComma_ = false;
}

void JsonWriter::EndObject() {
    out_ += '}';
    // The closed container is itself a finished value of its parent, so whatever follows it there
    // needs a comma.
    needComma_ = true;
}

void JsonWriter::BeginArray() {
    Separate();
    out_ += '[';
    needComma_ = false;
}

void JsonWriter::EndArray() {
    out_ += ']';
    needComma_ = true;
}

void JsonWriter::Key(std::string_view name) {
    Separate();
    Quote(name);
    out_ += ':';
    needComma_ = false;
}

void JsonWriter::Null() {
    Separate();
    out_ += "null";
    needComma_ = true;
}

void JsonWriter::Bool(bool value) {
    Separate();
    out_ += value ? "true" : "false";
    needComma_ = true;
}

void JsonWriter::Int(std::int64_t value) {
    Separate();
    AppendNumber(out_, value);
    needComma_ = true;
}

void JsonWriter::Uint(std::uint64_t value) {
    Separate();
    AppendNumber(out_, value);
    needComma_ = true;
}

void JsonWriter::Float(float value) {
    Separate();
    // Passed on as a float, so to_chars picks the shortest digits that restore a float: 0.1f gives
    // 0.1, not 0.10000000149011612.
    AppendFloat(out_, value);
    needComma_ = true;
}

void JsonWriter::Double(double value) {
    Separate();
    AppendFloat(out_, value);
    needComma_ = true;
}

void JsonWriter::String(std::string_view value) {
    Separate();
    Quote(value);
    needComma_ = true;
}

std::string JsonWriter::Take() {
    needComma_ = false;
    return std::exchange(out_, std::string());
}

void JsonWriter::Quote(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out_ += '"';
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text, i);
            if (length == 0) {
                // By now the opening quote and the text before the bad byte are already in out_.
                throw RecordError("", "invalid UTF-8 at byte " + std::to_string(i) + " of a string");
            }
            out_.append(text.substr(i, length));
            i += length;
            continue;
        }
        switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\r':
                out_ += "\\r";
                break;
            case '\t':
                out_ += "\\t";
                break;
            case '\b':
                out_ += "\\b";
                break;
            case '\f':
                out_ += "\\f";
                break;
            default:
                if (byte < 0x20) {
                    out_ += "\\u00";
                    out_ += kHex[byte >> 4];
                    out_ += kHex[byte & 0xf];
                } else {
                    out_ += c;
                }
        }
        ++i;
    }
    out_ += '"';
}

}  // namespace engine
