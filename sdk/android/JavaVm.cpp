/*
 * Keeps the classes that can be looked up and the ids of attached threads, and forwards field
 * reads, constructions and calls to the class concerned. A thread attaches first, takes a class
 * from FindClass and hands it to the other methods, which check the attachment before they refuse
 * a null class or object. mutex_ guards attached_ alone, so DefineClass must be finished before
 * other threads look classes up.
 */
#include "sdk/android/JavaVm.h"

namespace sdk {

void JavaVm::DefineClass(std::shared_ptr<const JavaClass> javaClass) {
    if (!javaClass) return;
    // std::move is only a cast here: the pointer is emptied inside insert_or_assign, so name()
    // reads a live object whichever argument is evaluated first.
    classes_.insert_or_assign(javaClass->name(), std::move(javaClass));
}

int JavaVm::AttachCurrentThread() {
    if (attachFails_) return kJniErr;
    std::lock_guard lock(mutex_);
    attached_.insert(std::this_thread::get_id());
    return kJniOk;
}

bool JavaVm::IsCurrentThreadAttached() const {
    std::lock_guard lock(mutex_);
    return attached_.count(std::this_thread::get_id()) > 0;
}

void JavaVm::RequireAttached(std::string_view what) const {
    if (!IsCurrentThreadAttached()) {
        throw JavaException("JNI: " + std::string(what) + " from a thread that is not attached to the VM");
    }
}

JavaClassRef JavaVm::FindClass(std::string_view fullName) const {
    RequireAttached("FindClass");
    // The map's std::less<> compares the string_view as it is, without building a std::string for
    // the lookup.
    const auto it = classes_.find(fullName);
    return it == classes_.end() ? nullptr : it->second;
}

JavaObject JavaVm::GetStaticObjectField(const JavaClassRef& javaClass, std::string_view field) const {
    return GetStaticField<JavaObject>(javaClass, field);
}

JavaValue JavaVm::GetStaticValue(const JavaClassRef& javaClass, std::string_view field) const {
    RequireAttached("GetStaticField");
    if (!javaClass)
        throw JavaException("java.lang.NullPointerException: static field " + std::string(field) +
                            " read on a null class");
    return javaClass->GetStaticValue(field);
}

JavaObject JavaVm::NewObjectValue(const JavaClassRef& javaClass, const JavaClass::Args& args) const {
    RequireAttached("NewObject");
    if (!javaClass) throw JavaException("java.lang.NullPointerException: new on a null class");
    return javaClass->New(args);
}

JavaValue JavaVm::CallStaticValue(const JavaClassRef& javaClass, std::string_view method,
                                  const JavaClass::Args& args) const {
    RequireAttached("CallStatic");
    if (!javaClass) {
        throw JavaException("java.lang.NullPointerException: static method " + std::string(method) +
                            " called on a null class");
    }
    return javaClass->CallStatic(method, args);
}

JavaValue JavaVm::CallMethodValue(const JavaObject& object, std::string_view method,
                                  const JavaClass::Args& args) const {
    RequireAttached("CallMethod");
    if (!object) {
        throw JavaException("java.lang.NullPointerException: " + std::string(method) +
                            " called on a null object");
    }
    // The object's own class picks the method, so the caller needs no JavaClassRef; the object
    // goes along as the receiver.
    return object.javaClass()->Call(object, method, args);
}

// Static field reads end here too, with the field's name as method, because GetStaticField shares
// As with the calls.
void JavaVm::ThrowResultType(std::string_view method, JavaType wanted, const JavaValue& got) {
    throw JavaException("JNI: " + std::string(method) + " returned " + std::string(Signature(TypeOf(got))) +
                        ", read as " + std::string(Signature(wanted)));
}

}  // namespace sdk
