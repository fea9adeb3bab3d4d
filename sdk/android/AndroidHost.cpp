/*
 * Assembles the Java side that the game looks up: a context, an activity that returns it, and a
 * player class whose static field holds the activity. The core library is added last, unless the
 * configuration leaves it out.
 */
#include "sdk/android/AndroidHost.h"

#include "sdk/android/CoreLibrary.h"
#include "sdk/android/IntentLayer.h"

#include <string>

namespace sdk {

AndroidHost::AndroidHost(AndroidConfig config) : device_(std::make_unique<AndroidDevice>(std::move(config))) {
    // Read back from the device because the parameter has been moved into it.
    const AndroidConfig& c = device_->config();
    vm_.SetAttachFails(c.attachFails);

    auto contextClass = std::make_shared<JavaClass>("android.content.Context");
    const JavaObject context(contextClass, "application context");
    auto activityClass = std::make_shared<JavaClass>("android.app.Activity");
    activityClass->AddMethod(
        std::string(kGetApplicationContext), {}, JavaType::Object,
        [context](const JavaObject&, const JavaClass::Args&) -> JavaValue { return context; });
    auto player = std::make_shared<JavaClass>(std::string(kPlayerClass));
    player->SetStaticField(std::string(kCurrentActivityField),
                           c.hasActivity ? JavaObject(activityClass, "activity") : JavaObject());
    // The intent layer receives both classes by reference and the device, before the classes are
    // defined in the VM.
    RegisterIntentLayer(vm_, *device_, *activityClass, *contextClass);
    vm_.DefineClass(contextClass);
    vm_.DefineClass(activityClass);
    vm_.DefineClass(player);

    if (!c.coreLibraryMissing) RegisterCoreLibrary(vm_, *device_);
}

}  // namespace sdk
