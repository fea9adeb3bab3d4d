// A scene-data template (a map, a vehicle, a screen, ...) read as --validate-assets reads each one:
// built alone in a scratch scene that never starts. Anything wrong with it is a SceneDataError listing
// the problems, and leaves nothing in the scene.
#include "engine/core/Scene.h"
#include "engine/scenedata/TemplateLoader.h"
#include "fuzz/ForgetLog.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/ScratchAssets.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::ForgetLog forget;
    const fuzz::ScratchAssets& assets = fuzz::ScratchAssets::Get();
    assets.Write("Fuzz/Input", std::string_view(reinterpret_cast<const char*>(data), size));
    engine::TemplateLoader loader(assets.dir());
    engine::Scene scratch;
    try {
        CD_FUZZ_CHECK(!loader.Instantiate(scratch, "Fuzz/Input").empty());
    } catch (const engine::SceneDataError& error) {
        CD_FUZZ_CHECK(!error.problems().empty());
    }
    scratch.Shutdown();
    return 0;
}
