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
    // Makes the new object (with its peer) from the constructor's arguments.
    using ConstructorBody = std::function<JavaObject(const Args& args)>;

    // fullName: "com.zandel.zandelcore.Toasts".
    explicit JavaClass(std::string fullName) : name_(std::move(fullName)) {}

    const std::string& name() const { return name_; }

    // Set-up, before the class is handed to the VM. The body must return a value of type result.
    JavaClass& AddStaticMethod(std::string name, std::vector<JavaType> params, JavaType result,
                               StaticBody body);
    JavaClass& AddMethod(std::string name, std::vector<JavaType> params, JavaType result, InstanceBody body);
    JavaClass& SetStaticField(std::string name, JavaObject value);
    // A static constant of any type (Intent.ACTION_SEND, Intent.FLAG_GRANT_READ_URI_PERMISSION).
    JavaClass& SetStaticValue(std::string name, JavaValue value);
    JavaClass& AddConstructor(std::vector<JavaType> params, ConstructorBody body);

    // Calls a static method. A null object matches an Object parameter. Throws JavaException
    // ("java.lang.NoSuchMethodError: ...") when no method has this name and these argument types, and
    // lets the method's own JavaException through.
    JavaValue CallStatic(std::string_view method, const Args& args) const;
    // Calls an instance method on self (which must not be null: NullPointerException).
    JavaValue Call(const JavaObject& self, std::string_view method, const Args& args) const;
    // The static object field; throws JavaException ("java.lang.NoSuchFieldError") when absent.
    JavaObject GetStaticField(std::string_view field) const;
    // A static field of any type; throws JavaException ("java.lang.NoSuchFieldError") when absent.
    JavaValue GetStaticValue(std::string_view field) const;
    // new Class(args): throws JavaException ("java.lang.NoSuchMethodError: ...<init>...") when no
    // constructor takes these argument types.
    JavaObject New(const Args& args) const;

    // Whether a static method of this name exists, whatever its argument types.
    bool HasStaticMethod(std::string_view method) const;

  private:
    struct Method {
        std::vector<JavaType> params;
        JavaType result;
        StaticBody staticBody;
        InstanceBody instanceBody;
        ConstructorBody constructorBody;
    };

    const Method& Resolve(const std::multimap<std::string, Method, std::less<>>& methods,
                          std::string_view method, const Args& args) const;

    std::string name_;
    std::multimap<std::string, Method, std::less<>> staticMethods_;
    std::multimap<std::string, Method, std::less<>> methods_;
    std::multimap<std::string, Method, std::less<>> constructors_;
    std::map<std::string, JavaValue, std::less<>> staticFields_;
};

}  // namespace sdk
