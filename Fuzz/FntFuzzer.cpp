// Feeds arbitrary bytes to the font data reader as a font data file of the right version (a
// wrong version stops the game on purpose), then asks the font for every character: a read
// past the input or a glyph index past the table is a finding.

#include "Console/os/HostAllocScope.h"
#include "Library/Text/Font.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The whole run allocates from the host, so that the address sanitizer sees every block.
const HostAllocScope hostAllocations;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    if (bytes.size() >= 4) {
        const std::uint32_t version = Font::DATA_VERSION;
        std::memcpy(bytes.data(), &version, 4);
    }
    Font font;
    font.ReadFontData(bytes.data(), int(bytes.size()));
    font.BuildCharacterTable();
    char pair[3] = {};
    for (int c = 0; c < 256; ++c) {
        float width = 0;
        float realWidth = 0;
        FRect src;
        FRect dest;
        font.GetCharData(c, width, realWidth, src, dest);
        font.GetCharWidth(c, false);
        pair[0] = char(c);
        pair[1] = char(255 - c);
        font.GetKerning(pair);
    }
    return 0;
}
