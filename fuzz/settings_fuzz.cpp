// The settings layers a player controls: their config file (JSON text with comments) and a --set line,
// over the catalogue of known settings. Every key then reads as every type: a value of the wrong kind is
// a SettingsError, never another failure.
#include "engine/io/Settings.h"
#include "fuzz/ForgetLog.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

namespace {

template <class Read>
void Try(Read&& read) {
    try {
        read();
    } catch (const engine::SettingsError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::ForgetLog forget;
    FuzzedDataProvider input(data, size);
    const std::string assignment = input.ConsumeRandomLengthString(200);
    const bool catalogued = input.ConsumeBool();
    const std::string file = input.ConsumeRemainingBytesAsString();
    engine::Settings settings;
    if (catalogued) settings.LoadCatalogue(CD_FUZZ_ASSETS_DIR "/scene.json");
    Try([&] { settings.LoadJson(file, "settings.json"); });
    Try([&] { settings.Override(assignment); });
    for (const std::string& key : settings.Keys()) {
        Try([&] { (void)settings.GetInt(key, 0); });
        Try([&] { (void)settings.GetFloat(key, 0.0f); });
        Try([&] { (void)settings.GetDouble(key, 0.0); });
        Try([&] { (void)settings.GetBool(key, false); });
        Try([&] { (void)settings.GetString(key, ""); });
        Try([&] { (void)settings.GetStringList(key, {}); });
        (void)settings.SourceOf(key);
    }
    (void)settings.UnknownKeys();
    return 0;
}
