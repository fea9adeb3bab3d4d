#pragma once
// The values that cross our small JNI-like layer: Java types, object handles, values and the error a
// Java method raises.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace sdk {

// Results of JavaVm::AttachCurrentThread, as JNI gives them.
inline constexpr int kJniOk = 0;
inline constexpr int kJniErr = -1;

enum class JavaType : int { Void, Boolean, Int, Long, Float, String, Object };
// The JNI signature letter ("V", "Z", "I", "J", "F", "Ljava/lang/String;", "Ljava/lang/Object;").
std::string_view Signature(JavaType type);

class JavaClass;

// The state a Java object carries on our side (an intent's extras, a file's path): the class that makes
// the object derives from it, and its methods read it back with JavaObject::Peer.
class JavaPeer {
  public:
    virtual ~JavaPeer() = default;
};

// A handle to a Java object (an activity, a context); default-constructed it is null. Copies refer to the
// same object.
class JavaObject {
  public:
    JavaObject() = default;
    JavaObject(std::shared_ptr<const JavaClass> javaClass, std::string description,
               std::shared_ptr<JavaPeer> peer = nullptr);

    explicit operator bool() const { return static_cast<bool>(data_); }
    // Null for a null handle.
    const JavaClass* javaClass() const;
    // What the object is, for logs ("activity", "application context"); empty for null.
    std::string description() const;
    // The object's state as T; null for a null handle or an object of another kind.
    template <typename T>
    T* Peer() const {
        return data_ ? dynamic_cast<T*>(data_->peer.get()) : nullptr;
    }
    bool operator==(const JavaObject& other) const { return data_ == other.data_; }

  private:
    struct Data {
        std::shared_ptr<const JavaClass> javaClass;
        std::string description;
        std::shared_ptr<JavaPeer> peer;
    };
    std::shared_ptr<const Data> data_;
};

// A Java argument or result; std::monostate stands for void. int, long, float map to 32-bit, 64-bit and
// float, as in JNI.
using JavaValue =
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, std::string, JavaObject>;

JavaType TypeOf(const JavaValue& value);

// Raised by a Java method (or by the layer when a class, method or field does not exist); what() reads
// like a Java exception: "java.lang.NullPointerException: context is null".
class JavaException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The C++ type a Java result is read as.
template <typename T>
struct JavaTypeOf;
template <>
struct JavaTypeOf<void> {
    static constexpr JavaType value = JavaType::Void;
};
template <>
struct JavaTypeOf<bool> {
    static constexpr JavaType value = JavaType::Boolean;
};
template <>
struct JavaTypeOf<std::int32_t> {
    static constexpr JavaType value = JavaType::Int;
};
template <>
struct JavaTypeOf<std::int64_t> {
    static constexpr JavaType value = JavaType::Long;
};
template <>
struct JavaTypeOf<float> {
    static constexpr JavaType value = JavaType::Float;
};
template <>
struct JavaTypeOf<std::string> {
    static constexpr JavaType value = JavaType::String;
};
template <>
struct JavaTypeOf<JavaObject> {
    static constexpr JavaType value = JavaType::Object;
};

}  // namespace sdk
