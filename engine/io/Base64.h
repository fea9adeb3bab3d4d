#pragma once
// Standard Base64 (RFC 4648 alphabet with "+" and "/", "=" padding, no line breaks), the text form in
// which records are kept in the preferences store.

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Text that is not canonical Base64; the message gives the offset and the reason.
class Base64Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// bytes as padded Base64 text, 4 characters per 3 bytes started.
std::string Base64Encode(std::string_view bytes);

// The bytes encoded in text. Strict: throws Base64Error on a length that is not a multiple of 4,
// characters outside the alphabet, misplaced or excess "=", or non-zero bits after the last byte,
// so every byte string has exactly one accepted encoding.
std::string Base64Decode(std::string_view text);

}  // namespace engine
