/*
 * Builds test pictures and encodes them into TGA, TIMG and TPL bytes with the tools' writers.
 * Picture makes the RGBA source, Argb reorders it into what the reader gives back, and the
 * wrappers feed it to a writer. Each wrapper checks the writer's result with EXPECT_TRUE and shows
 * its error text. A failed encode therefore fails the calling test but still returns whatever
 * output was made.
 */
#pragma once
#include "Console/os/OSTypes.h"
#include "Tools/Texture/TgaWriter.h"
#include "Tools/Texture/TimgWriter.h"
#include "Tools/Texture/TplWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Pictures and image files for the reader tests, made with the tools' writers.
namespace ImageTestFiles {

// The count bytes from at, to compare with what a reader filled in.
inline std::vector<u8> BytesAt(const u8* at, size_t count) {
    return std::vector<u8>(at, at + count);
}

// An RGBA8 picture (red first, rows top first) of `colours` distinct colours, each texel
// different from its neighbours so that a swapped row or channel shows.
inline std::vector<u8> Picture(u32 width, u32 height, u32 colours = 1000, u8 alpha = 255) {
    std::vector<u8> rgba(size_t{width} * height * 4);
    for (u32 i = 0; i < width * height; ++i) {
        // The colour index is the texel index times 7 plus its row, modulo colours. For a width of
        // 4, texel 5 (row 1) gives 5 * 7 + 1 = 36.
        const u32 c = (i * 7 + i / width) % colours;
        // Each channel is a different linear function of c, wrapping in u8; c = 0 gives 11, 3 and
        // 200.
        rgba[i * 4] = static_cast<u8>(c * 37 + 11);
        rgba[i * 4 + 1] = static_cast<u8>(c * 91 + 3);
        rgba[i * 4 + 2] = static_cast<u8>(c * 13 + 200);
        // With the default alpha of 255 every texel is opaque; any other alpha varies with c and
        // wraps past 255.
        rgba[i * 4 + 3] = alpha == 255 ? 255 : static_cast<u8>(alpha + c);
    }
    return rgba;
}

// The picture's texels in the device's A, R, G, B order.
inline std::vector<u8> Argb(const std::vector<u8>& rgba) {
    std::vector<u8> argb(rgba.size());
    for (size_t i = 0; i < rgba.size(); i += 4) {
        // RGBA {11, 3, 200, 255} becomes {255, 11, 3, 200}.
        argb[i] = rgba[i + 3];
        argb[i + 1] = rgba[i];
        argb[i + 2] = rgba[i + 1];
        argb[i + 3] = rgba[i + 2];
    }
    return argb;
}

inline std::vector<u8> Tga(const std::vector<u8>& rgba, u32 width, u32 height,
                           const TgaWriter::Options& options) {
    std::vector<u8> file;
    std::string error;
    EXPECT_TRUE(TgaWriter::Write(rgba, width, height, options, file, error)) << error;
    return file;
}

inline std::vector<u8> Timg(const std::vector<TimgWriter::Group>& groups, u8 version) {
    std::vector<u8> file;
    std::string error;
    EXPECT_TRUE(TimgWriter::Write(groups, version, file, error)) << error;
    return file;
}

inline TimgWriter::Image LinearImage(u32 width, u32 height,
                                     TimgWriter::Format format = TimgWriter::FORMAT_A8R8G8B8,
                                     TlutFormat tlut = TlutFormat::RGB565, u32 colours = 1000) {
    TimgWriter::Image image;
    std::string error;
    EXPECT_TRUE(TimgWriter::Linear(Picture(width, height, colours), width, height, format, tlut,
                                   image, error))
        << error;
    return image;
}

// Works like LinearImage but goes through TimgWriter::Packed, with a default of 12 colours instead
// of 1000.
inline TimgWriter::Image PackedImage(u32 width, u32 height, TexelFormat format,
                                     TlutFormat tlut = TlutFormat::RGB565, u32 colours = 12) {
    TimgWriter::Image image;
    std::string error;
    EXPECT_TRUE(TimgWriter::Packed(Picture(width, height, colours), width, height, format, tlut,
                                   image, error))
        << error;
    return image;
}

inline std::vector<u8> Tpl(const std::vector<TplWriter::Texture>& textures) {
    std::vector<u8> file;
    std::string error;
    EXPECT_TRUE(TplWriter::Write(textures, file, error)) << error;
    return file;
}

inline TplWriter::Texture TplTexture(u32 width, u32 height, TexelFormat format,
                                     TlutFormat tlut = TlutFormat::RGB565, u32 colours = 12) {
    TplWriter::Texture texture;
    std::string error;
    EXPECT_TRUE(TplWriter::Encode(Picture(width, height, colours), width, height, format, tlut,
                                  texture, error))
        << error;
    return texture;
}

// FileTestDisc::Write takes file contents as a string, so the reader tests pass the bytes through
// this.
inline std::string AsString(const std::vector<u8>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace ImageTestFiles
