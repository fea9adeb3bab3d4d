#pragma once
// The web client's limits, read once from the "net.*" settings. Every request gets them; only the byte
// cap is per request (a feed and an image need different ones).

#include <string>

namespace engine {
class Settings;
}

namespace engine::net {

struct WebSettings {
    bool reachable = true;
    std::string caBundle;  // a PEM file of trusted certificates; empty: the system's
    double connectTimeoutS = 10.0;
    double totalTimeoutS = 30.0;
    long lowSpeedBytesPerS = 1024;  // a transfer slower than this ...
    double lowSpeedTimeS = 15.0;    // ... for this long is given up (TooSlow)
    long maxRedirects = 3;

    // Throws SettingsError naming the key and its source for a value out of range.
    static WebSettings FromSettings(const Settings& settings);
};

}  // namespace engine::net
