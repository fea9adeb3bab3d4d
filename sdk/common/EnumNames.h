#pragma once
// One table of an enum's names, written once beside the enum's ToString and Parse: the name of a value,
// the value of a name (exact or ignoring case) and the list of names for error messages.

#include <array>
#include <cctype>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace sdk {

template <typename Enum, std::size_t N>
struct EnumNames {
    std::array<std::pair<Enum, std::string_view>, N> entries;
    // What Name returns for a value outside the table.
    std::string_view fallback;

    constexpr std::string_view Name(Enum value) const {
        for (const auto& [v, name] : entries) {
            if (v == value) return name;
        }
        return fallback;
    }

    constexpr std::optional<Enum> Parse(std::string_view text) const {
        for (const auto& [v, name] : entries) {
            if (name == text) return v;
        }
        return std::nullopt;
    }

    std::optional<Enum> ParseIgnoringCase(std::string_view text) const {
        for (const auto& [v, name] : entries) {
            if (EqualIgnoringCase(name, text)) return v;
        }
        return std::nullopt;
    }

    // "A, B, C".
    std::string List() const {
        std::string out;
        for (const auto& entry : entries) {
            if (!out.empty()) out += ", ";
            out += entry.second;
        }
        return out;
    }

  private:
    static bool EqualIgnoringCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        }
        return true;
    }
};

// MakeEnumNames<Kind>({{Kind::A, "a"}, {Kind::B, "b"}}, "a"): the size comes from the list.
template <typename Enum, std::size_t N>
constexpr EnumNames<Enum, N> MakeEnumNames(const std::pair<Enum, std::string_view> (&entries)[N],
                                           std::string_view fallback) {
    EnumNames<Enum, N> names{{}, fallback};
    for (std::size_t i = 0; i < N; ++i) names.entries[i] = entries[i];
    return names;
}

}  // namespace sdk
