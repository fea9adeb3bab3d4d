#pragma once
// Little-endian byte writer and bounds-checked reader for the binary record format: a reader never
// looks past its input and reports a shortfall as a RecordError.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class BinaryWriter {
  public:
    void U8(std::uint8_t value) { out_ += static_cast<char>(value); }
    // Fixed-width little-endian unsigned integer of size bytes (1, 2, 4 or 8).
    void Unsigned(std::uint64_t value, std::size_t size);
    // Length as a 32-bit count; throws RecordError past 4 GiB.
    void Count(std::size_t count);
    void Bytes(std::string_view bytes) { out_.append(bytes); }

    std::string& Buffer() { return out_; }

  private:
    std::string out_;
};

class BinaryReader {
  public:
    explicit BinaryReader(std::string_view input) : input_(input) {}

    std::uint8_t U8() { return static_cast<std::uint8_t>(Unsigned(1)); }
    // Fixed-width little-endian unsigned integer of size bytes (1, 2, 4 or 8).
    std::uint64_t Unsigned(std::size_t size);
    // A 32-bit count of items each at least minItemSize bytes long; a count that the remaining input
    // cannot hold is rejected before anything is allocated for it.
    std::size_t Count(std::size_t minItemSize);
    // The next size bytes, viewed in the input.
    std::string_view Bytes(std::size_t size);

    std::size_t Offset() const { return offset_; }
    std::size_t Remaining() const { return input_.size() - offset_; }

  private:
    void Need(std::size_t size) const;

    std::string_view input_;
    std::size_t offset_ = 0;
};

}  // namespace engine
