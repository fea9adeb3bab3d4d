/*
 * Names types in JNI form and gives objects their identity: each constructed JavaObject makes a
 * new shared Data block, so its copies compare equal while two objects built from the same parts
 * do not.
 */
#include "sdk/android/JavaTypes.h"

namespace sdk {

std::string_view Signature(JavaType type) {
    switch (type) {
        case JavaType::Void:
            return "V";
        case JavaType::Boolean:
            return "Z";
        case JavaType::Int:
            return "I";
        case JavaType::Long:
            return "J";
        case JavaType::Float:
            return "F";
        case JavaType::String:
            return "Ljava/lang/String;";
        case JavaType::Object:
            return "Ljava/lang/Object;";
    }
    // Reached only by a value cast from outside the enum.
    return "?";
}

JavaObject::JavaObject(std::shared_ptr<const JavaClass> javaClass, std::string description,
                       std::shared_ptr<JavaPeer> peer)
    : data_(std::make_shared<const Data>(Data{std::move(javaClass), std::move(description), std::move(peer)})) {}

const JavaClass* JavaObject::javaClass() const {
    return data_ ? data_->javaClass.get() : nullptr;
}

std::string JavaObject::description() const {
    return data_ ? data_->description : std::string();
}

JavaType TypeOf(const JavaValue& value) {
    // The case numbers are the positions of the alternatives in JavaValue, so reordering that
    // variant means changing this switch. A null JavaObject is still index 6 and comes out as
    // Object.
    switch (value.index()) {
        case 0:
            return JavaType::Void;
        case 1:
            return JavaType::Boolean;
        case 2:
            return JavaType::Int;
        case 3:
            return JavaType::Long;
        case 4:
            return JavaType::Float;
        case 5:
            return JavaType::String;
        default:
            return JavaType::Object;
    }
}

}  // namespace sdk
