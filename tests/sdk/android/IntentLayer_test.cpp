// Android's intent layer on the desktop: send intents and choosers reach the share sheet, other intents
// find no activity, and the file provider gives content URIs only for files inside its cache folder.
#include "sdk/android/AndroidHost.h"
#include "sdk/android/IntentLayer.h"
#include "tests/engine/io/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace sdk {
namespace {

namespace fs = std::filesystem;

// Tests drive the simulated Android side by calling Java methods by name through a VM. Host builds
// an AndroidHost, attaches the calling thread to its VM, and then hands out the current activity
// and freshly made intents. The intent tests pass those to startActivity and afterwards read what
// arrived in the device's list of shares, or the exception that came back. The file provider test
// needs no VM: it sets up a device over a temporary folder and calls ContentUriFor directly.
struct Host {
    explicit Host(AndroidConfig config = {}) : host(std::move(config)) { host.vm().AttachCurrentThread(); }
    JavaVm& vm() { return host.vm(); }
    JavaObject Activity() {
        return vm().GetStaticObjectField(vm().FindClass(kPlayerClass), kCurrentActivityField);
    }
    JavaObject Intent(const std::string& action, const std::string& type) {
        const JavaClassRef intentClass = vm().FindClass(kIntentClass);
        JavaObject intent = vm().NewObject(intentClass);
        // In Java setAction returns the intent itself, so the call names JavaObject as its return
        // type although the result is dropped.
        vm().CallMethod<JavaObject>(intent, "setAction", action);
        // An empty type leaves setType uncalled, which makes an intent without a type rather than
        // one whose type is an empty string.
        if (!type.empty()) vm().CallMethod<JavaObject>(intent, "setType", type);
        return intent;
    }
    AndroidHost host;
};

TEST(IntentLayer, StartActivityHandsSendIntentsAndChoosersToTheShareSheet) {
    Host h;
    const JavaClassRef intentClass = h.vm().FindClass(kIntentClass);
    JavaObject send = h.Intent(h.vm().GetStaticField<std::string>(intentClass, "ACTION_SEND"), "text/plain");
    h.vm().CallMethod<JavaObject>(send, "putExtra", std::string(kExtraSubject), std::string("Subject"));
    h.vm().CallMethod<JavaObject>(send, "putExtra", std::string(kExtraText), std::string("Message"));
    h.vm().CallMethod<JavaObject>(send, "addFlags", kFlagGrantReadUriPermission);
    h.vm().CallMethod<void>(h.Activity(), "startActivity", send);
    // The chooser wraps the intent that was already started directly, so the same content is
    // shared twice.
    const JavaObject chooser =
        h.vm().CallStatic<JavaObject>(intentClass, "createChooser", send, std::string("Share Via"));
    h.vm().CallMethod<void>(h.Activity(), "startActivity", chooser);

    const auto& shares = h.host.device().shares();
    // Stops the test on a wrong count, because the checks below index the first two shares.
    ASSERT_EQ(shares.size(), 2u);
    // Both shares must show the same content: the chooser passes on the type, extras and flags of
    // the intent it wraps.
    for (const SharedContent& s : shares) {
        EXPECT_EQ(s.type, "text/plain");
        EXPECT_EQ(s.subject, "Subject");
        EXPECT_EQ(s.text, "Message");
        EXPECT_EQ(s.flags, kFlagGrantReadUriPermission);
    }
    EXPECT_FALSE(shares[0].chooser);
    EXPECT_TRUE(shares[1].chooser);
    EXPECT_EQ(shares[1].chooserTitle, "Share Via");
}

TEST(IntentLayer, IntentsNoActivityHandlesFailLikeADevice) {
    Host h;
    struct Case {
        JavaObject intent;
        const char* error;
    };
    // One case each for an action that is not handled, a send intent without a type, and a null
    // intent. The expected text is the Java class name, a colon and the message.
    const Case cases[] = {
        {h.Intent("android.intent.action.VIEW", "text/plain"),
         "android.content.ActivityNotFoundException: No Activity found to handle Intent { "
         "act=android.intent.action.VIEW typ=text/plain }"},
        {h.Intent(std::string(kActionSend), ""),
         "android.content.ActivityNotFoundException: No Activity found to handle Intent { "
         "act=android.intent.action.SEND typ= }"},
        {JavaObject(), "java.lang.NullPointerException: intent is null in Activity.startActivity"},
    };
    for (const Case& c : cases) {
        try {
            h.vm().CallMethod<void>(h.Activity(), "startActivity", c.intent);
            ADD_FAILURE() << "no error for " << c.error;
        } catch (const JavaException& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    // A refused intent must leave no share behind, even when its action is the send action.
    EXPECT_TRUE(h.host.device().shares().empty());
}

TEST(IntentLayer, PackageManagerKnowsThisAppOnly) {
    Host h;
    const JavaObject manager = h.vm().CallMethod<JavaObject>(h.Activity(), "getPackageManager");
    const std::string self = h.vm().CallMethod<std::string>(h.Activity(), "getPackageName");
    EXPECT_EQ(self, "com.zandel.checkpointdrive");
    // The explicit 32-bit zero matches Java's int, the type of the flags argument.
    const JavaObject info = h.vm().CallMethod<JavaObject>(manager, "getApplicationInfo", self, std::int32_t{0});
    EXPECT_TRUE(h.vm().CallMethod<JavaObject>(manager, "getResourcesForApplication", info));
    EXPECT_THROW(h.vm().CallMethod<JavaObject>(manager, "getApplicationInfo", std::string("com.other"), std::int32_t{0}),
                 JavaException);
}

TEST(IntentLayer, TheFileProviderServesItsCacheFolderOnly) {
    const engine::testing::TempDir temp;
    const fs::path data = temp.Path();
    fs::create_directories(data / "cache" / "shots");
    fs::create_directories(data / "secret");
    std::ofstream(data / "secret" / "save.json") << "{}";
    // The link gives a path that reads as lying inside the cache folder but resolves to a file
    // outside it, so comparing path prefixes alone would let it through.
    fs::create_symlink(data / "secret", data / "cache" / "link");
    AndroidConfig config;
    config.dataDir = data;
    AndroidDevice device(config);
    const std::string authority = "com.zandel.checkpointdrive.fileprovider";
    const std::string refused = "java.lang.IllegalArgumentException: Failed to find configured root that contains ";

    struct Case {
        std::string authority;
        fs::path path;
        std::string result;  // the URI, or the error
    };
    // The first two files are never created, so a URI does not depend on the file existing. The
    // space in "level 2.png" becomes %20 in the URI, while a refusal repeats the path as it was
    // given, with ".." still in it. The cache folder itself is refused too, as is a relative path.
    const Case cases[] = {
        {authority, data / "cache" / "shots" / "level 2.png",
         "content://com.zandel.checkpointdrive.fileprovider/cache/shots/level%202.png"},
        {authority, data / "cache" / "icon.png", "content://com.zandel.checkpointdrive.fileprovider/cache/icon.png"},
        {authority, data / "cache" / ".." / "secret" / "save.json", refused + (data / "cache/../secret/save.json").string()},
        {authority, data / "cache" / "link" / "save.json", refused + (data / "cache/link/save.json").string()},
        {authority, data / "cache", refused + (data / "cache").string()},
        {authority, "cache/icon.png", refused + "cache/icon.png"},
        {authority, "/etc/passwd", refused + "/etc/passwd"},
        {"com.other.fileprovider", data / "cache" / "icon.png",
         "java.lang.IllegalArgumentException: Couldn't find meta-data for provider with authority "
         "com.other.fileprovider"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        try {
            // One field serves both outcomes: a returned URI is compared here and a thrown message
            // below. A path that should be refused but gets a URI fails here, since no URI equals
            // the error text.
            EXPECT_EQ(ContentUriFor(device, c.authority, c.path), c.result);
        } catch (const JavaException& e) {
            EXPECT_EQ(e.what(), c.result);
        }
    }
}

}  // namespace
}  // namespace sdk
