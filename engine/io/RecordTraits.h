#pragma once
// Which C++ types a record field may have, shared by the JSON and binary codecs: bool, enums (as their
// integer values), integers, float, double, std::string, std::vector of these, and nested records.

#include <string>
#include <type_traits>
#include <vector>

#include "engine/io/RecordFields.h"

namespace engine::detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class Allocator>
struct IsVector<std::vector<T, Allocator>> : std::true_type {};

template <class T>
inline constexpr bool kIsVector = IsVector<T>::value;

template <class T>
inline constexpr bool kIsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

template <class>
inline constexpr bool kUnsupported = false;

}  // namespace engine::detail
