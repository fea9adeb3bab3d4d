// Image bytes from outside the game (promotion downloads and their disk cache), PNG or JPEG: damage is
// a message, and an image that decodes stays within the limits it was decoded under.
#include "engine/graphics/ImageDecode.h"
#include "fuzz/ForgetLog.h"
#include "fuzz/FuzzCheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <span>
#include <string>
#include <variant>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::ForgetLog forget;
    FuzzedDataProvider input(data, size);
    // The game's limits, or tight ones, so the checks at the edge of a limit meet small images too.
    engine::ImageDecodeLimits limits;
    if (input.ConsumeBool()) limits = {.maxSide = 40, .maxBytes = 40 * 30 * 4};
    const std::vector<std::uint8_t> bytes = input.ConsumeRemainingBytes<std::uint8_t>();
    const auto decoded = engine::DecodeImage(std::span<const std::uint8_t>(bytes), limits);
    if (const auto* message = std::get_if<std::string>(&decoded)) {
        CD_FUZZ_CHECK(!message->empty());
        return 0;
    }
    const engine::RgbaImage& image = std::get<engine::RgbaImage>(decoded);
    CD_FUZZ_CHECK(!image.empty() && image.width <= limits.maxSide && image.height <= limits.maxSide);
    CD_FUZZ_CHECK(image.pixels.size() == static_cast<std::size_t>(image.width) * image.height * 4);
    CD_FUZZ_CHECK(image.pixels.size() <= limits.maxBytes);
    return 0;
}
