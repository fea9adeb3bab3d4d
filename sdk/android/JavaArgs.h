#pragma once
// Reading a Java method body's arguments by position, for the stand-in's classes: the layer has matched
// their types to the method's before the body runs.

#include "sdk/android/JavaClass.h"

#include <cstdint>
#include <string>

namespace sdk::java_args {

using Args = JavaClass::Args;

inline const std::string& Str(const Args& a, std::size_t i) {
    return std::get<std::string>(a[i]);
}
inline std::int32_t Int(const Args& a, std::size_t i) {
    return std::get<std::int32_t>(a[i]);
}
inline std::int64_t Long(const Args& a, std::size_t i) {
    return std::get<std::int64_t>(a[i]);
}
inline bool Bool(const Args& a, std::size_t i) {
    return std::get<bool>(a[i]);
}
inline const JavaObject& Obj(const Args& a, std::size_t i) {
    return std::get<JavaObject>(a[i]);
}

// Android throws when an object it needs (a context, an activity) is null; so does the stand-in.
inline void RequireObject(const Args& a, std::size_t i, const char* what, const char* method) {
    if (!Obj(a, i)) {
        throw JavaException(std::string("java.lang.NullPointerException: ") + what + " is null in " + method);
    }
}

}  // namespace sdk::java_args
