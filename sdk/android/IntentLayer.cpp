/*
 * Lets a caller build a send intent step by step and hands its content to the device's Share call.
 * Intent, File and Uri objects keep their data in peers, which the method bodies fetch back from
 * the handle and check for null and kind. Control ends in startActivity, where the intent is
 * flattened into a SharedContent, or a JavaException leaves before the device is touched. A file
 * travels as the Uri the provider made for it, and the provider refuses paths outside its one
 * folder.
 */
#include "sdk/android/IntentLayer.h"

#include "sdk/android/AndroidDevice.h"
#include "sdk/android/JavaArgs.h"
#include "sdk/android/JavaClass.h"
#include "sdk/android/JavaVm.h"

#include <memory>
#include <system_error>

namespace sdk {
namespace {

using namespace java_args;
using T = JavaType;

// The state of a non-null argument of the kind S, else the NullPointerException or ClassCastException
// Android would raise.
template <typename S>
S& Require(const JavaObject& object, const char* what, const char* method) {
    // The null test comes first because Peer gives null both for a null handle and for an object
    // of another kind, and the two cases raise different exceptions.
    if (!object) {
        throw JavaException(std::string("java.lang.NullPointerException: ") + what + " is null in " + method);
    }
    S* state = object.Peer<S>();
    if (!state) {
        throw JavaException(std::string("java.lang.ClassCastException: ") + object.description() +
                            " is not a " + what + " in " + method);
    }
    return *state;
}

IntentState& Self(const JavaObject& self) {
    return Require<IntentState>(self, "intent", "Intent");
}

// Unreserved characters pass; any other byte becomes "%" and two upper-case hex digits, so a space
// (0x20) turns into "%20" and a UTF-8 "é" (C3 A9) into "%C3%A9". A "/" would be encoded too, which
// is why the caller passes one path segment at a time.
std::string PercentEncoded(std::string_view segment) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned: with a signed char, a byte from 0x80 up would be negative and c >> 4 would
    // index before kHex.
    for (const unsigned char c : segment) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// A missing key and an extra of another type both read as "", so an object stored under a text key
// is ignored rather than raising an error.
std::string StringExtra(const IntentState& intent, std::string_view key) {
    const auto it = intent.extras.find(key);
    const std::string* text = it == intent.extras.end() ? nullptr : std::get_if<std::string>(&it->second);
    return text ? *text : std::string();
}

[[noreturn]] void NoActivity(const IntentState& intent) {
    throw JavaException("android.content.ActivityNotFoundException: No Activity found to handle Intent { act=" +
                        intent.action + " typ=" + intent.type + " }");
}

// What startActivity hands the share sheet: the send intent itself, or the one a chooser wraps.
SharedContent SharedContentOf(const IntentState& started) {
    SharedContent content;
    const IntentState* send = &started;
    if (started.action == kActionChooser) {
        const auto it = started.extras.find(kExtraIntent);
        const JavaObject* target = it == started.extras.end() ? nullptr : std::get_if<JavaObject>(&it->second);
        // Only one wrapper is opened: a chooser whose target is itself a chooser fails the action
        // test below and finds no activity.
        send = target ? target->Peer<IntentState>() : nullptr;
        if (!send) NoActivity(started);
        content.chooser = true;
        content.chooserTitle = StringExtra(started, kExtraTitle);
    }
    if (send->action != kActionSend || send->type.empty()) NoActivity(*send);
    content.type = send->type;
    content.subject = StringExtra(*send, kExtraSubject);
    content.text = StringExtra(*send, kExtraText);
    const auto stream = send->extras.find(kExtraStream);
    // A stream extra that is absent, null or not a Uri leaves content.stream untouched, and the
    // rest is still shared.
    if (stream != send->extras.end()) {
        if (const auto* uri = std::get_if<JavaObject>(&stream->second); uri && uri->Peer<UriState>())
            content.stream = uri->Peer<UriState>()->text;
    }
    // Flags come from the send intent, so those set on the chooser itself are dropped.
    content.flags = send->flags;
    return content;
}

std::shared_ptr<JavaClass> IntentClass() {
    auto c = std::make_shared<JavaClass>(std::string(kIntentClass));
    const std::weak_ptr<JavaClass> self = c;
    c->SetStaticValue("ACTION_SEND", std::string(kActionSend));
    c->SetStaticValue("ACTION_CHOOSER", std::string(kActionChooser));
    c->SetStaticValue("EXTRA_SUBJECT", std::string(kExtraSubject));
    c->SetStaticValue("EXTRA_TEXT", std::string(kExtraText));
    c->SetStaticValue("EXTRA_STREAM", std::string(kExtraStream));
    c->SetStaticValue("EXTRA_INTENT", std::string(kExtraIntent));
    c->SetStaticValue("EXTRA_TITLE", std::string(kExtraTitle));
    c->SetStaticValue("FLAG_GRANT_READ_URI_PERMISSION", kFlagGrantReadUriPermission);
    // The object's class is the class itself; weak, so the class does not own itself.
    const auto make = [self](IntentState state) {
        return JavaObject(self.lock(), "intent", std::make_shared<IntentState>(std::move(state)));
    };
    c->AddConstructor({}, [make](const Args&) { return make({}); });
    // The setters return the handle they were given, so chained calls all change one IntentState.
    c->AddMethod("setAction", {T::String}, T::Object, [](const JavaObject& s, const Args& a) -> JavaValue {
        Self(s).action = Str(a, 0);
        return s;
    });
    c->AddMethod("setType", {T::String}, T::Object, [](const JavaObject& s, const Args& a) -> JavaValue {
        Self(s).type = Str(a, 0);
        return s;
    });
    c->AddMethod("addFlags", {T::Int}, T::Object, [](const JavaObject& s, const Args& a) -> JavaValue {
        Self(s).flags |= Int(a, 0);
        return s;
    });
    // Argument types must match exactly, so text and object extras each need an overload. The
    // shared body stores the value with its type, which StringExtra and the stream lookup test
    // later. A repeated key replaces the earlier value.
    for (const T valueType : {T::String, T::Object}) {
        c->AddMethod("putExtra", {T::String, valueType}, T::Object,
                     [](const JavaObject& s, const Args& a) -> JavaValue {
                         Self(s).extras.insert_or_assign(Str(a, 0), a[1]);
                         return s;
                     });
    }
    c->AddStaticMethod("createChooser", {T::Object, T::String}, T::Object, [make](const Args& a) -> JavaValue {
        // Called for its check alone, to refuse a null or non-intent target at once. The chooser
        // keeps the handle, not a copy, so changes made to the target before startActivity are
        // still shared.
        Require<IntentState>(Obj(a, 0), "target intent", "Intent.createChooser");
        IntentState chooser;
        chooser.action = std::string(kActionChooser);
        chooser.extras.emplace(std::string(kExtraIntent), a[0]);
        chooser.extras.emplace(std::string(kExtraTitle), a[1]);
        return make(std::move(chooser));
    });
    return c;
}

std::shared_ptr<JavaClass> FileClass() {
    auto c = std::make_shared<JavaClass>(std::string(kFileClass));
    const std::weak_ptr<JavaClass> self = c;
    c->AddConstructor({T::String}, [self](const Args& a) {
        auto state = std::make_shared<FileState>();
        state->path = Str(a, 0);
        return JavaObject(self.lock(), "file " + Str(a, 0), std::move(state));
    });
    return c;
}

std::shared_ptr<JavaClass> FileProviderClass(AndroidDevice& d, std::shared_ptr<const JavaClass> uriClass) {
    auto c = std::make_shared<JavaClass>(std::string(kFileProviderClass));
    c->AddStaticMethod("getUriForFile", {T::Object, T::String, T::Object}, T::Object,
                       [&d, uriClass](const Args& a) -> JavaValue {
                           RequireObject(a, 0, "context", "FileProvider.getUriForFile");
                           const FileState& file = Require<FileState>(Obj(a, 2), "file", "FileProvider.getUriForFile");
                           auto uri = std::make_shared<UriState>();
                           uri->text = ContentUriFor(d, Str(a, 1), file.path);
                           // Copied out first because the order in which arguments are evaluated
                           // is unspecified: uri could already be moved from when its text is read
                           // for the description.
                           const std::string text = uri->text;
                           return JavaObject(uriClass, "uri " + text, std::move(uri));
                       });
    return c;
}

std::shared_ptr<JavaClass> PackageManagerClass(AndroidDevice& d, std::shared_ptr<const JavaClass> infoClass,
                                               std::shared_ptr<const JavaClass> resourcesClass) {
    auto c = std::make_shared<JavaClass>(std::string(kPackageManagerClass));
    c->AddMethod("getApplicationInfo", {T::String, T::Int}, T::Object,
                 [&d, infoClass](const JavaObject&, const Args& a) -> JavaValue {
                     const std::string& name = Str(a, 0);
                     // The app's own package counts as installed even if the configured list omits
                     // it. Names must match exactly, and the Int argument is ignored.
                     bool installed = name == d.config().packageName;
                     for (const auto& p : d.config().installedPackages) installed = installed || p == name;
                     if (!installed)
                         throw JavaException("android.content.pm.PackageManager$NameNotFoundException: " + name);
                     return JavaObject(infoClass, "application info of " + name);
                 });
    c->AddMethod("getResourcesForApplication", {T::Object}, T::Object,
                 [resourcesClass](const JavaObject&, const Args& a) -> JavaValue {
                     RequireObject(a, 0, "application info", "PackageManager.getResourcesForApplication");
                     return JavaObject(resourcesClass, "resources of " + Obj(a, 0).description());
                 });
    return c;
}

}  // namespace

std::string ContentUriFor(const AndroidDevice& device, std::string_view authority,
                          const std::filesystem::path& path) {
    const std::string expected = device.config().packageName + std::string(kFileProviderSuffix);
    if (authority != expected) {
        throw JavaException("java.lang.IllegalArgumentException: Couldn't find meta-data for provider with "
                            "authority " + std::string(authority));
    }
    const auto refuse = [&path] {
        return JavaException("java.lang.IllegalArgumentException: Failed to find configured root that "
                             "contains " + path.string());
    };
    // Without a data directory the root would be plain "cache", and both it and a relative path
    // would be resolved against the process's working directory.
    if (device.config().dataDir.empty() || path.empty() || path.is_relative()) throw refuse();
    std::error_code error;
    const auto root = std::filesystem::weakly_canonical(device.config().dataDir / kFileProviderRoot, error);
    if (error) throw refuse();
    // weakly_canonical resolves links in the part that exists and normalises the rest, so a file
    // not yet written still gets a URI. Root and file both go through it; otherwise a link above
    // the root could make an inside path look outside.
    const auto file = std::filesystem::weakly_canonical(path, error);
    if (error) throw refuse();
    // With root /d/cache, the path /d/cache/a b/c.png gives "a b/c.png" and a URI ending in
    // "/cache/a%20b/c.png". /d/cache2/x gives "../cache2/x" and is refused, where comparing
    // leading text would let it in. "." is the folder itself; empty means no relative path exists,
    // as between two drives.
    const auto below = file.lexically_relative(root);
    if (below.empty() || *below.begin() == ".." || below == ".") throw refuse();
    std::string uri = "content://" + expected + "/" + std::string(kFileProviderRoot);
    for (const auto& segment : below) uri += "/" + PercentEncoded(segment.string());
    return uri;
}

void RegisterIntentLayer(JavaVm& vm, AndroidDevice& device, JavaClass& activity, JavaClass& context) {
    auto uriClass = std::make_shared<JavaClass>(std::string(kUriClass));
    auto infoClass = std::make_shared<JavaClass>(std::string(kApplicationInfoClass));
    auto resourcesClass = std::make_shared<JavaClass>(std::string(kResourcesClass));
    auto packageManager = PackageManagerClass(device, infoClass, resourcesClass);
    // One handle serves every getPackageManager call, so the results compare equal.
    const JavaObject manager(packageManager, "package manager");

    AndroidDevice& d = device;
    const auto packageName = [&d](const JavaObject&, const Args&) -> JavaValue { return d.config().packageName; };
    activity.AddMethod("getPackageName", {}, T::String, packageName);
    context.AddMethod("getPackageName", {}, T::String, packageName);
    activity.AddMethod("getPackageManager", {}, T::Object,
                       [manager](const JavaObject&, const Args&) -> JavaValue { return manager; });
    activity.AddMethod("startActivity", {T::Object}, T::Void, [&d](const JavaObject&, const Args& a) -> JavaValue {
        // The content is worked out before Share runs, so a null, foreign or unshareable intent
        // throws without reaching the device.
        d.Share(SharedContentOf(Require<IntentState>(Obj(a, 0), "intent", "Activity.startActivity")));
        return {};
    });

    vm.DefineClass(IntentClass());
    vm.DefineClass(FileClass());
    vm.DefineClass(FileProviderClass(device, uriClass));
    vm.DefineClass(uriClass);
    vm.DefineClass(packageManager);
    vm.DefineClass(infoClass);
    vm.DefineClass(resourcesClass);
}

}  // namespace sdk
