#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

// A model file's section as the writer lays it out, for the section compressors' tests,
// benchmark and fuzz seeds: the 32-bit area holds vertices (position, normal, texture
// coordinates as floats) and curve knots and controls, the 16-bit area triangle indices of a
// grid, the byte area bone indices and weights. Big-endian, as on the console's disc.
struct SampleSectionData {
    std::vector<std::uint8_t> bytes;
    std::uint32_t stop0 = 0;
    std::uint32_t stop1 = 0;

    // About `size` bytes (a whole number of grid rows), the same on every call.
    static SampleSectionData Make(std::size_t size) {
        SampleSectionData data;
        // Per grid vertex: 32 bytes of floats, 12 of indices (two triangles), 8 of bone bytes,
        // plus a knot and a control (8 bytes) for every fourth.
        const std::size_t columns = 64;
        const std::size_t rows = std::max<std::size_t>(1, size / (columns * 54));
        for (std::size_t row = 0; row < rows; ++row) {
            for (std::size_t column = 0; column < columns; ++column) {
                const float x = static_cast<float>(column) * 0.25f;
                const float z = static_cast<float>(row) * 0.25f;
                const float y = std::sin(x * 0.7f) * std::cos(z * 0.3f) * 2.0f;
                for (const float value : {x, y, z, 0.0f, 1.0f, 0.0f, x / 16.0f, z / 16.0f}) {
                    AppendFloat(data.bytes, value);
                }
            }
        }
        for (std::size_t knot = 0; knot < rows * columns / 4; ++knot) {
            AppendFloat(data.bytes, static_cast<float>(knot) / 30.0f);
            AppendFloat(data.bytes, std::sin(static_cast<float>(knot) * 0.05f));
        }
        data.stop0 = static_cast<std::uint32_t>(data.bytes.size());
        for (std::size_t row = 0; row < rows; ++row) {
            for (std::size_t column = 0; column < columns; ++column) {
                const std::size_t v = row * columns + column;
                for (const std::size_t index : {v, v + 1, v + columns, v + 1, v + columns + 1, v + columns}) {
                    data.bytes.push_back(static_cast<std::uint8_t>(index >> 8));
                    data.bytes.push_back(static_cast<std::uint8_t>(index));
                }
            }
        }
        data.stop1 = static_cast<std::uint32_t>(data.bytes.size());
        for (std::size_t v = 0; v < rows * columns; ++v) {
            const std::uint8_t bone = static_cast<std::uint8_t>(v / 97 % 24);
            const std::uint8_t weight = static_cast<std::uint8_t>(128 + (v * 37) % 128);
            for (const std::uint8_t b : {bone, static_cast<std::uint8_t>(bone + 1), std::uint8_t{0}, std::uint8_t{0},
                                         weight, static_cast<std::uint8_t>(255 - weight), std::uint8_t{0},
                                         std::uint8_t{0}}) {
                data.bytes.push_back(b);
            }
        }
        return data;
    }

private:
    static void AppendFloat(std::vector<std::uint8_t>& out, float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        for (int shift = 24; shift >= 0; shift -= 8) {
            out.push_back(static_cast<std::uint8_t>(bits >> shift));
        }
    }
};
