/*
 * Maps RGBA texels to 16-bit palette entries and keeps the entries in the order they were first
 * added, with a hash map from entry to index for lookups. Add must run over every texel before
 * IndexOf is asked, and Bytes serialises the list at two bytes an entry.
 */
#include "Tools/Texture/PaletteBuilder.h"

#include "Console/os/ByteOrder.h"
#include "Tools/Texture/TexelPacking.h"

PaletteBuilder::PaletteBuilder(TlutFormat format, std::uint32_t capacity)
    : format(format), capacity(capacity) {}

std::uint16_t PaletteBuilder::EntryOf(const std::uint8_t* rgba) const {
    switch (format) {
        case TlutFormat::IA8:
            return TexelPacking::IA8(rgba);
        case TlutFormat::RGB565:
            return TexelPacking::RGB565(rgba);
        case TlutFormat::RGB5A3:
            return TexelPacking::RGB5A3(rgba);
    }
    return 0;
}

bool PaletteBuilder::Add(const std::uint8_t* rgba, std::string& error) {
    const std::uint16_t entry = EntryOf(rgba);
    // Texels that pack to the same entry share one index, so the capacity limits distinct packed
    // entries, not distinct RGBA colours.
    if (indices.contains(entry)) {
        return true;
    }
    if (entries.size() >= capacity) {
        error = "the image has more than " + std::to_string(capacity) +
                " colours in the palette format";
        return false;
    }
    indices.emplace(entry, static_cast<std::uint32_t>(entries.size()));
    entries.push_back(entry);
    return true;
}

std::uint32_t PaletteBuilder::IndexOf(const std::uint8_t* rgba) const {
    const auto found = indices.find(EntryOf(rgba));
    // An entry that was never added gets index 0.
    return found != indices.end() ? found->second : 0;
}

std::vector<std::uint8_t> PaletteBuilder::Bytes() const {
    std::vector<std::uint8_t> bytes(entries.size() * 2);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        WriteBig16(&bytes[i * 2], entries[i]);
    }
    return bytes;
}
