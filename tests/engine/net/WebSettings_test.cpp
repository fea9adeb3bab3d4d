#include "engine/net/WebSettings.h"

#include "engine/io/AssetsDir.h"
#include "engine/io/Settings.h"

#include <gtest/gtest.h>

namespace engine::net {
namespace {

TEST(WebSettingsTest, TheShippedCatalogueHoldsTheSafeDefaults) {
    Settings settings;
    settings.LoadCatalogue(FindAssetsDir() / "scene.json");
    const WebSettings web = WebSettings::FromSettings(settings);
    EXPECT_TRUE(web.reachable);
    EXPECT_EQ(web.caBundle, "");
    EXPECT_EQ(web.connectTimeoutS, 10.0);
    EXPECT_EQ(web.totalTimeoutS, 30.0);
    EXPECT_EQ(web.lowSpeedBytesPerS, 1024);
    EXPECT_EQ(web.lowSpeedTimeS, 15.0);
    EXPECT_EQ(web.maxRedirects, 3);
    EXPECT_TRUE(settings.AbsentReads().empty());
}

TEST(WebSettingsTest, RefusesLimitsThatWouldSwitchAProtectionOff) {
    const std::pair<const char*, const char*> cases[] = {
        {"net.connect_timeout_s=0", "net.connect_timeout_s"},
        {"net.total_timeout_s=-1", "net.total_timeout_s"},
        {"net.low_speed_time_s=0", "net.low_speed_time_s"},
        {"net.low_speed_bytes_per_s=0", "net.low_speed_bytes_per_s"},
        {"net.max_redirects=-1", "net.max_redirects"},
        {"net.max_redirects=50", "net.max_redirects"},
        {"net.reachable=maybe", "net.reachable"},
    };
    for (const auto& [assignment, key] : cases) {
        Settings settings;
        settings.Override(assignment);
        try {
            WebSettings::FromSettings(settings);
            ADD_FAILURE() << assignment << " was accepted";
        } catch (const SettingsError& error) {
            EXPECT_NE(std::string(error.what()).find(key), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace engine::net
