#include "game/platform/ShareManager.h"

#include "engine/core/Clipboard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scenedata/ComponentType.h"
#include "sdk/android/AndroidHost.h"
#include "sdk/android/IntentLayer.h"

#include <cstdint>

namespace game {
namespace {

using sdk::JavaObject;

// What the desktop's toast says once a share is on the clipboard.
constexpr const char* kCopiedToast = "Copied to the clipboard: paste it to share";
// The toast's duration code on the device: 0 is the short one.
constexpr int kShortToast = 0;

}  // namespace

void ShareManager::Awake() {
    // An instance that cannot claim the slot stops here, leaving the share sheet set by the first
    // one in place.
    if (!instance.Claim(*this, engine::Duplicates::Ignore)) return;
    UseDesktopShareSheet(scene());
}

// Each lookup feeds the next, from the player class to the activity, the package manager and the
// app's resources, so the order matters. The first failure skips the rest.
void ShareManager::Start() {
    try {
        auto* host = scene().services().Get<sdk::AndroidHost>();
        // Thrown as a JavaException so that a missing host ends in the same handler as a failed
        // Java call.
        if (!host) throw sdk::JavaException("the scene has no Android host");
        sdk::JavaVm& vm = host->vm();
        if (vm.AttachCurrentThread() < 0) throw sdk::JavaException("the thread could not attach to the Java VM");
        // Set before the lookups, so a non-null _vm does not mean they succeeded.
        _vm = &vm;
        playerClass = vm.FindClass(sdk::kPlayerClass);
        currentActivity = vm.GetStaticObjectField(playerClass, sdk::kCurrentActivityField);
        packageManager = vm.CallMethod<JavaObject>(currentActivity, "getPackageManager");
        applicationInfo = vm.CallMethod<JavaObject>(packageManager, "getApplicationInfo",
                                                    vm.CallMethod<std::string>(currentActivity, "getPackageName"),
                                                    std::int32_t{0});
        res = vm.CallMethod<JavaObject>(packageManager, "getResourcesForApplication", applicationInfo);
        currentContext = vm.CallMethod<JavaObject>(currentActivity, sdk::kGetApplicationContext);
        // Comes last on purpose: true means that every object above was obtained.
        androidObjectsReady = true;
    } catch (const sdk::JavaException& e) {
        engine::Log::Error("Failed to get app icon! {}", e.what());
        androidObjectsReady = false;
    }
}

void ShareManager::Update() {
    if (!_isShareScheduled) return;
    // Cleared before sending, so a request is tried once and a failing one is not repeated on each
    // frame.
    _isShareScheduled = false;
    // The flag has a setter of its own, reachable through the property in Describe, so it can be
    // on before any request was stored.
    if (!scheduledShareAction) return;
    // A copy, because the strings are passed on by reference: a SharePrompt call made while the
    // share runs replaces the stored action but not the texts in use.
    const ScheduledShareAction action = *scheduledShareAction;
    if (action.doShareAppIcon) {
        DoSharePromptWithAppIcon(action.message, action.subject, action.forceChooseShareApp);
    } else {
        DoSharePromptAndroid(action.message, action.subject, action.forceChooseShareApp, std::string());
    }
}

// Only stores the request. There is room for one: when it is called twice before the next Update,
// the second request replaces the first and a single share goes out.
void ShareManager::SharePrompt(std::string message, std::string subject, bool forceChooseShareApp,
                               bool shareAppIcon) {
    scheduledShareAction.emplace(std::move(message), std::move(subject), forceChooseShareApp, shareAppIcon);
    _isShareScheduled = true;
}

void ShareManager::DoSharePromptWithAppIcon(const std::string& message, const std::string& subject,
                                            bool forceChooseShareApp) {
    DoSharePromptAndroid(message, subject, forceChooseShareApp, std::string());
}

// Builds an ACTION_SEND intent and starts it from the current activity. An empty imagePath gives a
// plain text share; otherwise the image is attached as a stream, with the message and subject
// still included.
void ShareManager::DoSharePromptAndroid(const std::string& message, const std::string& subject,
                                        bool forceChooseShareApp, const std::string& imagePath) {
    if (!androidObjectsReady || !_vm) {
        engine::Log::Error("Android native objects were not ready! Share action failed!");
        return;
    }
    try {
        const sdk::JavaVm& vm = *_vm;
        const sdk::JavaClassRef intentClass = vm.FindClass(sdk::kIntentClass);
        const auto constant = [&](const char* name) { return vm.GetStaticField<std::string>(intentClass, name); };
        const JavaObject intent = vm.NewObject(intentClass);
        vm.CallMethod<JavaObject>(intent, "setAction", constant("ACTION_SEND"));
        vm.CallMethod<JavaObject>(intent, "putExtra", constant("EXTRA_SUBJECT"), subject);
        vm.CallMethod<JavaObject>(intent, "putExtra", constant("EXTRA_TEXT"), message);
        // Lets the receiving app read the content URI attached below, which it otherwise has no
        // permission to open.
        vm.CallMethod<JavaObject>(intent, "addFlags",
                                  vm.GetStaticField<std::int32_t>(intentClass, "FLAG_GRANT_READ_URI_PERMISSION"));
        if (imagePath.empty()) {
            vm.CallMethod<JavaObject>(intent, "setType", std::string("text/plain"));
        } else {
            vm.CallMethod<JavaObject>(intent, "setType", std::string("image/png"));
            const JavaObject file = vm.NewObject(vm.FindClass(sdk::kFileClass), imagePath);
            // Android's FileProvider is found by its authority, so package name plus suffix must
            // equal the authority declared in the app's manifest; getUriForFile fails for an
            // unknown one.
            const std::string authority = vm.CallMethod<std::string>(currentContext, "getPackageName") +
                                          std::string(sdk::kFileProviderSuffix);
            // Other apps cannot open a path in this app's private storage, so the file is handed
            // over as a content URI.
            const JavaObject uri = vm.CallStatic<JavaObject>(vm.FindClass(sdk::kFileProviderClass),
                                                             "getUriForFile", currentContext, authority, file);
            vm.CallMethod<JavaObject>(intent, "putExtra", constant("EXTRA_STREAM"), uri);
        }
        // Wrapped in a chooser, the intent makes Android show the list of apps even if the user
        // has set a default one; unwrapped, the default may open directly.
        const JavaObject started =
            forceChooseShareApp
                ? vm.CallStatic<JavaObject>(intentClass, "createChooser", intent, std::string(kChooserTitle))
                : intent;
        vm.CallMethod<void>(currentActivity, "startActivity", started);
    } catch (const sdk::JavaException& e) {
        engine::Log::Error("Failed to share! {}", e.what());
    }
}

// Does nothing without a host. The handler keeps references to the scene and the device, so
// neither may go away while the sheet can still be called.
void ShareManager::UseDesktopShareSheet(engine::Scene& scene) {
    auto* host = scene.services().Get<sdk::AndroidHost>();
    if (!host) return;
    sdk::AndroidDevice& device = host->device();
    device.SetShareSheet([&scene, &device](const sdk::SharedContent& content) {
        // Looked up at each share and not when the sheet is set, so a clipboard registered later
        // is still found.
        auto* clipboard = scene.services().Get<engine::Clipboard>();
        // The subject becomes the first line: "Hi" and "Play" are copied as two lines, while an
        // empty subject leaves just the text, with no blank line above it.
        const std::string text = content.subject.empty() ? content.text : content.subject + "\n" + content.text;
        // False tells the device that nothing was copied, and the toast is skipped so that it does
        // not announce a copy that failed.
        if (!clipboard || !clipboard->SetText(text)) return false;
        device.ShowToast(kCopiedToast, kShortToast);
        return true;
    });
}

// Tools can read whether the Java objects are ready but not change it, since only Start can
// establish that; the scheduled flag is writable.
void ShareManager::Describe(engine::ComponentType<ShareManager>& type) {
    type.ReadOnly("androidObjectsReady", [](const ShareManager& m) { return m.androidObjectsReady; })
        .Property(
            "isShareScheduled", [](const ShareManager& m) { return m.isShareScheduled(); },
            [](ShareManager& m, bool scheduled) { m.SetIsShareScheduled(scheduled); })
        .Operation("SharePrompt", &ShareManager::SharePrompt);
}

CD_REGISTER_COMPONENT(ShareManager);

}  // namespace game
