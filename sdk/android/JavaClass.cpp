/*
 * Keeps a class's bodies and constants by name and picks the one that fits a call. Methods and
 * constructors share one path: look up the name, compare argument types, run the body found. A
 * failed lookup becomes a JavaException worded like Java's own. The set-up functions return the
 * class so they can be chained, while the calling side is const and leaves the tables unchanged.
 */
#include "sdk/android/JavaClass.h"

namespace sdk {
namespace {

// Types must be equal, with no widening: an Int argument does not fit a Long parameter. The size
// test comes first, so args[i] stays in range.
bool Matches(const std::vector<JavaType>& params, const JavaClass::Args& args) {
    if (params.size() != args.size()) return false;
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (TypeOf(args[i]) != params[i]) return false;
    }
    return true;
}

// For class "C", method "f", a string and an int, with result Void, this gives
// "C.f(Ljava/lang/String;I)V".
std::string DescribeCall(const std::string& cls, std::string_view method, const JavaClass::Args& args,
                         JavaType result) {
    std::string text = cls + "." + std::string(method) + "(";
    for (const auto& a : args) text += Signature(TypeOf(a));
    return text + ")" + std::string(Signature(result));
}

}  // namespace

JavaClass& JavaClass::AddStaticMethod(std::string name, std::vector<JavaType> params, JavaType result,
                                      StaticBody body) {
    // A multimap keeps entries of the same name side by side, which makes overloads possible. If
    // the parameter types are equal too, the one added first keeps winning in Resolve.
    staticMethods_.emplace(std::move(name), Method{std::move(params), result, std::move(body), {}, {}});
    return *this;
}

JavaClass& JavaClass::AddMethod(std::string name, std::vector<JavaType> params, JavaType result,
                                InstanceBody body) {
    methods_.emplace(std::move(name), Method{std::move(params), result, {}, std::move(body), {}});
    return *this;
}

JavaClass& JavaClass::AddConstructor(std::vector<JavaType> params, ConstructorBody body) {
    constructors_.emplace("<init>", Method{std::move(params), JavaType::Object, {}, {}, std::move(body)});
    return *this;
}

JavaClass& JavaClass::SetStaticField(std::string name, JavaObject value) {
    return SetStaticValue(std::move(name), JavaValue(std::move(value)));
}

JavaClass& JavaClass::SetStaticValue(std::string name, JavaValue value) {
    staticFields_.insert_or_assign(std::move(name), std::move(value));
    return *this;
}

const JavaClass::Method& JavaClass::Resolve(const std::multimap<std::string, Method, std::less<>>& methods,
                                            std::string_view method, const Args& args) const {
    const auto [first, last] = methods.equal_range(method);
    for (auto it = first; it != last; ++it) {
        if (Matches(it->second.params, args)) return it->second;
    }
    // The result type plays no part in the search, so Void is only a filler here and the message
    // says so.
    throw JavaException("java.lang.NoSuchMethodError: no method " +
                        DescribeCall(name_, method, args, JavaType::Void) + " (any result type)");
}

JavaValue JavaClass::CallStatic(std::string_view method, const Args& args) const {
    const Method& m = Resolve(staticMethods_, method, args);
    JavaValue result = m.staticBody(args);
    // Catches a body that breaks its declared result type here, before the caller unpacks the
    // value.
    if (TypeOf(result) != m.result) {
        throw JavaException("java.lang.AbstractMethodError: " + DescribeCall(name_, method, args, m.result) +
                            " returned " + std::string(Signature(TypeOf(result))));
    }
    return result;
}

JavaValue JavaClass::Call(const JavaObject& self, std::string_view method, const Args& args) const {
    // Tested before the lookup, so a null object is reported as such even when the method does not
    // exist either.
    if (!self) {
        throw JavaException("java.lang.NullPointerException: " + name_ + "." + std::string(method) +
                            " called on a null object");
    }
    const Method& m = Resolve(methods_, method, args);
    return m.instanceBody(self, args);
}

JavaValue JavaClass::GetStaticValue(std::string_view field) const {
    const auto it = staticFields_.find(field);
    if (it == staticFields_.end()) {
        throw JavaException("java.lang.NoSuchFieldError: " + name_ + "." + std::string(field));
    }
    return it->second;
}

JavaObject JavaClass::GetStaticField(std::string_view field) const {
    JavaValue value = GetStaticValue(field);
    // value is this call's own copy, so moving out of it leaves the stored field intact. A null
    // object still counts as an object and is returned.
    if (auto* object = std::get_if<JavaObject>(&value)) return std::move(*object);
    throw JavaException("java.lang.NoSuchFieldError: " + name_ + "." + std::string(field) + " is a " +
                        std::string(Signature(TypeOf(value))) + ", not an object");
}

JavaObject JavaClass::New(const Args& args) const {
    return Resolve(constructors_, "<init>", args).constructorBody(args);
}

bool JavaClass::HasStaticMethod(std::string_view method) const {
    return staticMethods_.count(method) > 0;
}

}  // namespace sdk
