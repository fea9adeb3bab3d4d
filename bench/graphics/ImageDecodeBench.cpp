// Decoding a downloaded advert picture: a 512x512 PNG (RGBA) and JPEG (quality 90) of a photo-like
// picture (gradients with noise), from memory to RGBA, as the promotion images arrive.
//   bench_graphics [--benchmark_filter=Decode]

#include "engine/graphics/ImageDecode.h"

#include <benchmark/benchmark.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <variant>

namespace {

constexpr int kSide = 512;

// The fixed seed makes every run build the same pixels, so PNG and JPEG timings refer to one
// picture.
engine::RgbaImage Picture() {
    engine::RgbaImage image = engine::RgbaImage::Filled(kSide, kSide, 0, 0, 0);
    std::uint32_t seed = 7;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // The top four bits give 0 to 15, so the noise runs from -8 to 7.
            const int noise = static_cast<int>(seed >> 28) - 8;
            std::uint8_t* p = image.at(x, y);
            // Clamping stops the noise from wrapping a byte: at x = 511 the gradient is 255, and
            // noise of 7 would make 262, stored as 6.
            p[0] = static_cast<std::uint8_t>(std::clamp(x / 2 + noise, 0, 255));
            p[1] = static_cast<std::uint8_t>(std::clamp(y / 2 + noise, 0, 255));
            p[2] = static_cast<std::uint8_t>(std::clamp(255 - (x + y) / 4 + noise, 0, 255));
        }
    }
    return image;
}

std::string Encode(bool jpeg) {
    const engine::RgbaImage image = Picture();
    std::string out;
    // Captures nothing, so it converts to the plain function pointer stb expects; the string
    // travels through context. It appends because the encoder may deliver its output in several
    // pieces.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (jpeg) {
        stbi_write_jpg_to_func(append, &out, kSide, kSide, 4, image.pixels.data(), 90);
    } else {
        stbi_write_png_to_func(append, &out, kSide, kSide, 4, image.pixels.data(), kSide * 4);
    }
    return out;
}

void Decode(benchmark::State& state, bool jpeg) {
    // Encoded before the loop, so only decoding is timed.
    const std::string bytes = Encode(jpeg);
    for (auto _ : state) {
        auto result = engine::DecodeImage(bytes);
        if (!std::holds_alternative<engine::RgbaImage>(result)) {
            state.SkipWithError(std::get<std::string>(result).c_str());
            return;
        }
        benchmark::DoNotOptimize(result);
    }
    state.counters["encoded_KiB"] = static_cast<double>(bytes.size()) / 1024.0;
    // Counts decoded RGBA bytes, 512 * 512 * 4 = 1,048,576 per iteration, not the compressed
    // input, which keeps both formats' rates comparable. Widening first matters: 2,048 iterations
    // already exceed a 32-bit int.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kSide * kSide * 4);
}

void DecodePng512(benchmark::State& state) {
    Decode(state, false);
}
void DecodeJpeg512(benchmark::State& state) {
    Decode(state, true);
}
BENCHMARK(DecodePng512)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeJpeg512)->Unit(benchmark::kMillisecond);

}  // namespace
