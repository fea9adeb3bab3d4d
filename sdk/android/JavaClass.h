#pragma once
// A Java class of our JNI-like layer: static methods, instance methods and static object fields, each
// found by name and, for methods, by the exact types of the arguments (as a JNI signature would).

#include "sdk/android/JavaTypes.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

class JavaClass {
  public:
    using Args = std::vector<JavaValue>;
    using StaticBody = std::function<JavaValue(const Args& args)>;
    using InstanceBody = std::function<JavaValue(const JavaObject& self, const Args& args)>;

    // fullName: "com.zandel.zandelcore.Toasts".
    explicit JavaClass(std::string fullName) : name_(std::move(fullName)) {}

    const std::string& name() const { return name_; }

    // Set-up, before the class is handed to the VM. The body must return a value of type result.
    JavaClass& AddStaticMethod(std::string name, std::vector<JavaType> params, JavaType result,
                               StaticBody body);
    JavaClass& AddMethod(std::string name, std::vector<JavaType> params, JavaType result, InstanceBody body);
    JavaClass& SetStaticField(std::string name, JavaObject value);

    // Calls a static method. A null object matches an Object parameter. Throws JavaException
    // ("java.lang.NoSuchMethodError: ...") when no method has this name and these argument types, and
    // lets the method's own JavaException through.
    JavaValue CallStatic(std::string_view method, const Args& args) const;
    // Calls an instance method on self (which must not be null: NullPointerException).
    JavaValue Call(const JavaObject& self, std::string_view method, const Args& args) const;
    // The static object field; throws JavaException ("java.lang.NoSuchFieldError") when absent.
    JavaObject GetStaticField(std::string_view field) const;

    // Whether a static method of this name exists, whatever its argument types.
    bool HasStaticMethod(std::string_view method) const;

  private:
    struct Method {
        std::vector<JavaType> params;
        JavaType result;
        StaticBody staticBody;
        InstanceBody instanceBody;
    };

    const Method& Resolve(const std::multimap<std::string, Method, std::less<>>& methods,
                          std::string_view method, const Args& args) const;

    std::string name_;
    std::multimap<std::string, Method, std::less<>> staticMethods_;
    std::multimap<std::string, Method, std::less<>> methods_;
    std::map<std::string, JavaObject, std::less<>> staticFields_;
};

}  // namespace sdk
