// A level file as the game checks it when it loads one: the template read in a scratch scene, then what
// makes a built level unplayable (its data, tasks, chain of checkpoints, start, finish and map). Either
// way the result is a list of problems, never a crash.
#include "engine/scenedata/TemplateLoader.h"
#include "fuzz/ForgetLog.h"
#include "fuzz/ScratchAssets.h"
#include "game/gameplay/LevelValidator.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::ForgetLog forget;
    const fuzz::ScratchAssets& assets = fuzz::ScratchAssets::Get();
    assets.Write("Levels/Level-99", std::string_view(reinterpret_cast<const char*>(data), size));
    engine::TemplateLoader loader(assets.dir());
    (void)game::ValidateLevelFile(loader, "Levels/Level-99", 8, nullptr);
    return 0;
}
