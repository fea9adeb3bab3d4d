#pragma once
// Our small JNI-like layer: attach the calling thread, find a class by its full name, read a static
// object field, call a static method by name or a method of an object. Calls from a thread that was not
// attached fail as they would on a device. Classes are defined once at set-up; main thread afterwards.

#include "sdk/android/JavaClass.h"
#include "sdk/android/JavaTypes.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace sdk {

using JavaClassRef = std::shared_ptr<const JavaClass>;

class JavaVm {
  public:
    // Set-up: makes a class findable by its full name (replacing one of the same name).
    void DefineClass(std::shared_ptr<const JavaClass> javaClass);
    // Set-up: AttachCurrentThread fails from now on (a broken VM).
    void SetAttachFails(bool fails) { attachFails_ = fails; }

    // kJniOk, or kJniErr when the VM refuses. Attaching an attached thread is fine.
    int AttachCurrentThread();
    bool IsCurrentThreadAttached() const;

    // The class, or null when no class has this full name. Needs an attached thread.
    JavaClassRef FindClass(std::string_view fullName) const;
    // A static object field of a class; throws JavaException when the field does not exist.
    JavaObject GetStaticObjectField(const JavaClassRef& javaClass, std::string_view field) const;
    // A static field of any type read as R (Intent.ACTION_SEND as std::string); throws JavaException when
    // the field does not exist or has another type.
    template <typename R>
    R GetStaticField(const JavaClassRef& javaClass, std::string_view field) const {
        return As<R>(GetStaticValue(javaClass, field), field);
    }
    JavaValue GetStaticValue(const JavaClassRef& javaClass, std::string_view field) const;
    // new Class(args) (NewObject); throws JavaException as CallStatic does.
    template <typename... A>
    JavaObject NewObject(const JavaClassRef& javaClass, A&&... args) const {
        JavaClass::Args list;
        (list.emplace_back(JavaValue(std::forward<A>(args))), ...);
        return NewObjectValue(javaClass, list);
    }
    JavaObject NewObjectValue(const JavaClassRef& javaClass, const JavaClass::Args& args) const;

    // A static method with these arguments, its result read as R (void for none). Throws JavaException
    // when the class is null, the thread is not attached, no such method exists, the result has another
    // type, or the method itself throws.
    template <typename R, typename... A>
    R CallStatic(const JavaClassRef& javaClass, std::string_view method, A&&... args) const {
        JavaClass::Args list;
        (list.emplace_back(JavaValue(std::forward<A>(args))), ...);
        return As<R>(CallStaticValue(javaClass, method, list), method);
    }
    // A method of an object (getApplicationContext on the activity ...), as CallStatic.
    template <typename R, typename... A>
    R CallMethod(const JavaObject& object, std::string_view method, A&&... args) const {
        JavaClass::Args list;
        (list.emplace_back(JavaValue(std::forward<A>(args))), ...);
        return As<R>(CallMethodValue(object, method, list), method);
    }

    JavaValue CallStaticValue(const JavaClassRef& javaClass, std::string_view method,
                              const JavaClass::Args& args) const;
    JavaValue CallMethodValue(const JavaObject& object, std::string_view method,
                              const JavaClass::Args& args) const;

  private:
    template <typename R>
    static R As(JavaValue value, std::string_view method) {
        if constexpr (std::is_void_v<R>) {
            if (!std::holds_alternative<std::monostate>(value))
                ThrowResultType(method, JavaType::Void, value);
        } else {
            if (auto* v = std::get_if<R>(&value)) return std::move(*v);
            ThrowResultType(method, JavaTypeOf<R>::value, value);
            return R{};
        }
    }
    [[noreturn]] static void ThrowResultType(std::string_view method, JavaType wanted, const JavaValue& got);
    void RequireAttached(std::string_view what) const;

    std::map<std::string, std::shared_ptr<const JavaClass>, std::less<>> classes_;
    bool attachFails_ = false;
    mutable std::mutex mutex_;
    std::set<std::thread::id> attached_;
};

}  // namespace sdk
