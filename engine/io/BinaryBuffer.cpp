/*
 * Implements the two ends of the binary byte stream: the writer appends to a string, and the
 * reader advances an offset through a view it does not own. Reads pass through Need before
 * touching the input, so offset_ never exceeds the input size. Errors carry an empty location for
 * callers to fill in.
 */
#include "engine/io/BinaryBuffer.h"

#include <limits>

#include "engine/io/RecordError.h"

namespace engine {

void BinaryWriter::Unsigned(std::uint64_t value, std::size_t size) {
    // Lowest byte first, whatever the host's byte order: 0x0102 in 2 bytes is written as 02 01.
    for (std::size_t i = 0; i < size; ++i) out_ += static_cast<char>((value >> (8 * i)) & 0xff);
}

void BinaryWriter::Count(std::size_t count) {
    if (count > std::numeric_limits<std::uint32_t>::max()) {
        throw RecordError("", "too long for the binary format (" + std::to_string(count) + " items)");
    }
    Unsigned(count, 4);
}

void BinaryReader::Need(std::size_t size) const {
    // Comparing with what is left, rather than adding size to offset_, cannot wrap around for a
    // huge size.
    if (size > Remaining()) {
        throw RecordError("", "truncated input: " + std::to_string(size) + " bytes needed at offset " +
                                  std::to_string(offset_) + ", " + std::to_string(Remaining()) + " left");
    }
}

std::uint64_t BinaryReader::Unsigned(std::size_t size) {
    Need(size);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(input_[offset_ + i])) << (8 * i);
    }
    offset_ += size;
    return value;
}

std::size_t BinaryReader::Count(std::size_t minItemSize) {
    const std::size_t count = Unsigned(4);
    const std::size_t itemSize = minItemSize == 0 ? 1 : minItemSize;
    // Dividing avoids the overflow that count * itemSize could hit. With 10 bytes left and items
    // of at least 4, a count of 3 is refused.
    if (count > Remaining() / itemSize) {
        throw RecordError("", "truncated input: " + std::to_string(count) + " items declared at offset " +
                                  std::to_string(offset_ - 4) + ", " + std::to_string(Remaining()) +
                                  " bytes left");
    }
    return count;
}

std::string_view BinaryReader::Bytes(std::size_t size) {
    Need(size);
    // The view is usable only while the buffer behind the input lives.
    const std::string_view bytes = input_.substr(offset_, size);
    offset_ += size;
    return bytes;
}

}  // namespace engine
