#pragma once
#include "Tools/Texture/TexelFormat.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// Builds the palette of a colour-index texture from the colours an image uses: each texel
// becomes an entry of the palette format, and every distinct entry gets the next index in
// the order the texels are added. An image with more distinct entries than the texture's
// indices reach is refused rather than reduced; the game's indexed images use few colours.
class PaletteBuilder {
public:
    PaletteBuilder(TlutFormat format, std::uint32_t capacity);

    // The entry of an RGBA texel in the palette format.
    std::uint16_t EntryOf(const std::uint8_t* rgba) const;

    // Gives the texel an index, adding its entry when new; false once the palette is full.
    bool Add(const std::uint8_t* rgba, std::string& error);

    // The index of a texel added before.
    std::uint32_t IndexOf(const std::uint8_t* rgba) const;

    std::uint32_t Count() const { return static_cast<std::uint32_t>(entries.size()); }
    // The entries, big-endian.
    std::vector<std::uint8_t> Bytes() const;

private:
    TlutFormat format;
    std::uint32_t capacity;
    std::vector<std::uint16_t> entries;
    std::unordered_map<std::uint16_t, std::uint32_t> indices;
};
