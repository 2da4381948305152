// Decoding textures from the console's texel formats to RGBA8, as the graphics stand-in does
// at every upload: a 1024 x 1024 texture of each common format. bytes_per_second counts the
// RGBA8 written; texel_bytes_per_second the texel data read.

#include "Console/gx/GXEnum.h"
#include "Console/gx/TexelDecoder.h"
#include "Console/os/HostAllocScope.h"
#include "Tools/Texture/TexelEncoder.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t SIDE = 1024;

// A picture-like image: smooth gradients with a little noise, opaque over most of it and
// translucent in a band, so that RGB5A3 mixes its two texel kinds and CMPR its two modes.
std::vector<std::uint8_t> MakeImage() {
    std::vector<std::uint8_t> image;
    image.reserve(SIDE * SIDE * 4);
    std::uint32_t state = 1;
    for (std::uint32_t y = 0; y < SIDE; ++y) {
        for (std::uint32_t x = 0; x < SIDE; ++x) {
            state = state * 1103515245u + 12345u;
            const std::uint32_t noise = (state >> 16) & 7;
            const std::uint8_t alpha = y % 256 < 64 ? static_cast<std::uint8_t>(x % 256) : 255;
            image.insert(image.end(), {static_cast<std::uint8_t>(x / 4 + noise),
                                       static_cast<std::uint8_t>(y / 4 + noise),
                                       static_cast<std::uint8_t>((x + y) / 8 + noise), alpha});
        }
    }
    return image;
}

const std::vector<std::uint8_t>& Texels(TexelFormat format) {
    static std::map<TexelFormat, std::vector<std::uint8_t>> textures;
    std::vector<std::uint8_t>& texels = textures[format];
    if (texels.empty()) {
        EncodedTexture encoded;
        std::string error;
        if (!TexelEncoder::Encode(MakeImage(), SIDE, SIDE, format, TlutFormat::RGB5A3, encoded,
                                  error)) {
            std::abort();
        }
        texels = std::move(encoded.texels);
    }
    return texels;
}

void BM_DecodeToRGBA8(benchmark::State& state, TexelFormat format) {
    const HostAllocScope host;
    const std::vector<std::uint8_t>& texels = Texels(format);
    std::vector<std::uint8_t> out(SIDE * SIDE * 4);
    for (auto _ : state) {
        if (!TexelDecoder::DecodeToRGBA8(texels.data(), static_cast<u32>(texels.size()), SIDE, SIDE,
                                         GXTexFmt(static_cast<u32>(format)), out.data())) {
            state.SkipWithError("the decoder refused the texture");
            return;
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * out.size()));
    state.counters["texel_bytes_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations() * texels.size()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(BM_DecodeToRGBA8, CMPR, TexelFormat::CMPR)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DecodeToRGBA8, RGBA8, TexelFormat::RGBA8)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DecodeToRGBA8, RGB5A3, TexelFormat::RGB5A3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DecodeToRGBA8, I8, TexelFormat::I8)->Unit(benchmark::kMicrosecond);

}  // namespace
