/*
 * Serializes records by walking their field descriptions at compile time, with one recursive
 * template for writing and a mirror image for reading. ToBinary writes the header with a
 * placeholder length, appends the fields and then patches the length in. FromBinary checks the
 * header step by step before decoding any field. The layout has no per-field tags, so it relies on
 * both sides visiting the same fields in the same order, which the schema hash guards. Errors
 * gather their location as they pass up through the nested levels.
 */
#pragma once
// Records as compact binary, for caches of plain records: a 13-byte header ("CDRB", format version,
// a hash of the record's field names and types, payload length) and the fields in declaration order,
// little-endian: bool 1 byte, integers and enums at their own width, float/double as IEEE bits,
// strings and vectors as a 32-bit length then the content, nested records inline. Decoding checks
// every length against the input and rejects truncated, oversized or foreign data with a RecordError.

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/io/BinaryBuffer.h"
#include "engine/io/RecordError.h"
#include "engine/io/RecordFields.h"
#include "engine/io/RecordTraits.h"

namespace engine {

inline constexpr std::string_view kBinaryRecordMagic = "CDRB";
inline constexpr std::uint8_t kBinaryRecordVersion = 1;
// 4 bytes of magic, 1 of version, 4 of schema hash and 4 of payload length.
inline constexpr std::size_t kBinaryRecordHeaderSize = 13;

namespace detail {

// Spells out a type as text: a record P with a 32-bit signed x and a vector of float w becomes
// "P{x:i4;w:[f4];}". Nested records are expanded in place, so changing an inner one changes the
// signature of every record that contains it.
template <class T>
void AppendSignature(std::string& out) {
    if constexpr (std::is_same_v<T, bool>) {
        out += 'b';
    } else if constexpr (std::is_enum_v<T>) {
        out += 'e';
        // Only the underlying type enters the signature, as in "eu1". Renaming or renumbering
        // enumerators leaves the hash as it was, so such a change needs a new kBinaryRecordVersion
        // if old data must be refused.
        AppendSignature<std::underlying_type_t<T>>(out);
    } else if constexpr (kIsInteger<T>) {
        out += std::is_signed_v<T> ? 'i' : 'u';
        out += std::to_string(sizeof(T));
    } else if constexpr (std::is_floating_point_v<T>) {
        out += 'f';
        out += std::to_string(sizeof(T));
    } else if constexpr (std::is_same_v<T, std::string>) {
        out += 's';
    } else if constexpr (kIsVector<T>) {
        out += '[';
        AppendSignature<typename T::value_type>(out);
        out += ']';
    } else if constexpr (Record<T>) {
        out.append(RecordDescriptionOf<T>().name).append("{");
        ForEachField<T>([&](const auto& field) {
            using Member = std::remove_cvref_t<decltype(std::declval<T>().*field.member)>;
            out.append(field.name).append(":");
            AppendSignature<Member>(out);
            out += ';';
        });
        out += '}';
    } else {
        // The condition depends on T, so it is evaluated only when a type reaches this branch.
        static_assert(kUnsupported<T>,
                      "record fields are bool, enum, integer, float, string, vector or record");
    }
}

// FNV-1a of the type's signature: data written by a build whose fields differ is refused, not misread.
template <Record T>
std::uint32_t SchemaHash() {
    // Computed once per record type, on the first call; initialization of a local static is
    // thread-safe.
    static const std::uint32_t hash = [] {
        std::string signature;
        AppendSignature<T>(signature);
        std::uint32_t h = 2166136261u;
        // Unsigned arithmetic wraps modulo 2^32 as the hash expects, and the cast keeps the result
        // the same whether char is signed or not.
        for (const char c : signature) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return h;
    }();
    return hash;
}

// Fewest bytes a value of T takes, so a declared element count can be checked against the input.
template <class T>
constexpr std::size_t MinBinarySize() {
    // Must stay in step with WriteBinaryValue: a minimum set too high would make Count refuse
    // valid data. Strings and vectors need at least their 4-byte count, so a record of bool,
    // double and string takes at least 1 + 8 + 4 = 13 bytes.
    if constexpr (std::is_enum_v<T>) {
        return sizeof(std::underlying_type_t<T>);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return sizeof(T);
    } else if constexpr (std::is_same_v<T, std::string> || kIsVector<T>) {
        return 4;
    } else if constexpr (Record<T>) {
        std::size_t size = 0;
        ForEachField<T>([&](const auto& field) {
            size += MinBinarySize<std::remove_cvref_t<decltype(std::declval<T>().*field.member)>>();
        });
        return size;
    } else {
        return 1;
    }
}

// Each branch has a counterpart in ReadBinaryValue that consumes exactly the bytes written here;
// change the two together.
template <class T>
void WriteBinaryValue(BinaryWriter& writer, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        writer.U8(value ? 1 : 0);
    } else if constexpr (std::is_enum_v<T>) {
        WriteBinaryValue(writer, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (kIsInteger<T>) {
        // Goes through the unsigned type of the same width, so a 16-bit -2 becomes 0xfffe and is
        // stored as fe ff.
        writer.Unsigned(static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<T>>(value)), sizeof(T));
    } else if constexpr (std::is_same_v<T, float>) {
        // Copies the bit pattern rather than converting the number, so -0.0 and infinities survive
        // the round trip.
        writer.Unsigned(std::bit_cast<std::uint32_t>(value), 4);
    } else if constexpr (std::is_same_v<T, double>) {
        writer.Unsigned(std::bit_cast<std::uint64_t>(value), 8);
    } else if constexpr (std::is_same_v<T, std::string>) {
        writer.Count(value.size());
        writer.Bytes(value);
    } else if constexpr (kIsVector<T>) {
        writer.Count(value.size());
        // Naming the element type makes this work for vector<bool> too, whose elements are not
        // real bool objects.
        for (const typename T::value_type& element : value) WriteBinaryValue(writer, element);
    } else if constexpr (Record<T>) {
        ForEachField<T>([&](const auto& field) { WriteBinaryValue(writer, value.*field.member); });
    } else {
        static_assert(kUnsupported<T>,
                      "binary records hold bool, enum, integer, float, double, string, vector "
                      "or record fields");
    }
}

template <class T>
void ReadBinaryValue(BinaryReader& reader, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        const std::uint8_t byte = reader.U8();
        // Only the two bytes the writer produces are accepted.
        if (byte > 1) throw RecordError("", "invalid boolean byte " + std::to_string(byte));
        out = byte == 1;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        ReadBinaryValue(reader, raw);
        out = static_cast<T>(raw);
    } else if constexpr (kIsInteger<T>) {
        // Reverses the writer's casts: fe ff is read as 0xfffe, narrowed to 16 unsigned bits and
        // becomes -2 again in a signed field.
        out = static_cast<T>(static_cast<std::make_unsigned_t<T>>(reader.Unsigned(sizeof(T))));
    } else if constexpr (std::is_same_v<T, float>) {
        out = std::bit_cast<float>(static_cast<std::uint32_t>(reader.Unsigned(4)));
    } else if constexpr (std::is_same_v<T, double>) {
        out = std::bit_cast<double>(reader.Unsigned(8));
    } else if constexpr (std::is_same_v<T, std::string>) {
        const std::size_t size = reader.Count(1);
        out.assign(reader.Bytes(size));
    } else if constexpr (kIsVector<T>) {
        using Element = typename T::value_type;
        // The count is checked before reserve, so a corrupt one cannot trigger a huge allocation:
        // for doubles with 80 bytes left, anything above 10 throws.
        const std::size_t count = reader.Count(MinBinarySize<Element>());
        // Decoded into a local and moved at the end, so a failure midway leaves the previous
        // content of out alone.
        T elements;
        elements.reserve(count);
        for (std::size_t index = 0; index < count; ++index) {
            Element element{};
            try {
                ReadBinaryValue(reader, element);
            } catch (const RecordError& error) {
                // Adds the element's index to the location; enclosing levels add their own step as
                // the exception unwinds.
                throw error.Within("[" + std::to_string(index) + "]");
            }
            elements.push_back(std::move(element));
        }
        out = std::move(elements);
    } else if constexpr (Record<T>) {
        ForEachField<T>([&](const auto& field) {
            try {
                // Fields are decoded straight into out, so a failure leaves the earlier ones
                // already overwritten. FromBinary is unaffected because its record is a local that
                // the exception discards.
                ReadBinaryValue(reader, out.*field.member);
            } catch (const RecordError& error) {
                throw error.Within(field.name);
            }
        });
    } else {
        static_assert(kUnsupported<T>,
                      "binary records hold bool, enum, integer, float, double, string, vector "
                      "or record fields");
    }
}

}  // namespace detail

// record in the binary format described at the top of this file.
template <Record T>
std::string ToBinary(const T& record) {
    BinaryWriter writer;
    writer.Bytes(kBinaryRecordMagic);
    writer.U8(kBinaryRecordVersion);
    writer.Unsigned(detail::SchemaHash<T>(), 4);
    writer.Unsigned(0, 4);  // payload length, patched below
    try {
        detail::WriteBinaryValue(writer, record);
    } catch (const RecordError& error) {
        throw error.Within(RecordDescriptionOf<T>().name);
    }
    std::string& bytes = writer.Buffer();
    // Everything after the header counts as payload, so the header writes above must add up to
    // kBinaryRecordHeaderSize.
    const std::size_t payload = bytes.size() - kBinaryRecordHeaderSize;
    if (payload > 0xffffffffu)
        throw RecordError(std::string(RecordDescriptionOf<T>().name), "larger than 4 GiB");
    // The length starts at offset 9, after magic, version and hash, in the byte order Unsigned
    // uses: 300 is stored as 2c 01 00 00.
    for (std::size_t i = 0; i < 4; ++i) bytes[9 + i] = static_cast<char>((payload >> (8 * i)) & 0xff);
    // bytes is a reference into the writer, so without std::move the return would copy the whole
    // buffer.
    return std::move(bytes);
}

// The record in bytes, written by ToBinary<T>. Throws RecordError naming the record (and the field
// that ran out) on a wrong magic, version or schema, a length that does not match, or bad values.
template <Record T>
T FromBinary(std::string_view bytes) {
    // The record must be default-constructible; its fields are then overwritten in declaration
    // order.
    T record{};
    try {
        BinaryReader reader(bytes);
        // Checked first so that the header reads below cannot run short and short input gets one
        // clear message.
        if (reader.Remaining() < kBinaryRecordHeaderSize) {
            throw RecordError("", "truncated input: " + std::to_string(bytes.size()) +
                                      " bytes, the header alone is " +
                                      std::to_string(kBinaryRecordHeaderSize));
        }
        // Magic comes first, then version, then schema, so foreign data is reported as such and
        // not as a version or field mismatch.
        if (reader.Bytes(kBinaryRecordMagic.size()) != kBinaryRecordMagic) {
            throw RecordError("", "not a binary record");
        }
        if (const std::uint8_t version = reader.U8(); version != kBinaryRecordVersion) {
            throw RecordError("", "binary format version " + std::to_string(version) + " is not supported");
        }
        if (reader.Unsigned(4) != detail::SchemaHash<T>()) {
            throw RecordError("", "written for other fields (schema hash differs)");
        }
        const std::uint64_t payload = reader.Unsigned(4);
        // Demands an exact match, so trailing bytes are refused as well as missing ones.
        if (payload != reader.Remaining()) {
            throw RecordError("", std::string(payload > reader.Remaining() ? "truncated" : "oversized") +
                                      " input: payload of " + std::to_string(payload) + " bytes declared, " +
                                      std::to_string(reader.Remaining()) + " present");
        }
        detail::ReadBinaryValue(reader, record);
        // Catches data whose total length is right but whose inner counts are too small, so that
        // the fields end before the payload does.
        if (reader.Remaining() != 0) {
            throw RecordError("",
                              std::to_string(reader.Remaining()) + " bytes left over after the last field");
        }
    } catch (const RecordError& error) {
        throw error.Within(RecordDescriptionOf<T>().name);
    }
    return record;
}

}  // namespace engine
