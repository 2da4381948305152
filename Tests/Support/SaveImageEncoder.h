/*
 * Values are written in order into a growing byte buffer, and every value goes through Field,
 * which feeds both a running sum for the whole image and one for the open section. BeginSection
 * writes a section header with an empty sum slot, and EndSection fills that slot back in. Only one
 * section start and one section sum are held, so each BeginSection needs its EndSection before the
 * next one. Finish works on a copy: it adds the trailer, puts the total sum into the header, pads
 * the image and encrypts it.
 */
#pragma once
// A save image built without the game's save-buffer class, so that the reader is checked
// against the format itself rather than against its own writer: big-endian fields, the two
// running sums, section headers and end markers, the trailer, filler and RC4 over the whole
// image, each written out here from the format's rules.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

class SaveImageEncoder {
public:
    static constexpr std::size_t IMAGE_LENGTH = 66560;

    // The second word is a placeholder that Finish overwrites with the total sum. Neither header
    // word is added to any sum.
    SaveImageEncoder() { Put32(0xDEADBEEFu); Put32(0); }

    // The section sum starts again at 1. The zero word after the tag is the slot that EndSection
    // fills.
    void BeginSection(const std::string& name) {
        sectionStart = bytes.size();
        sectionSum = 1;
        tag = Tag(name);
        Put16(0xFADEu);
        Put16(tag);
        Put32(0);
    }
    void EndSection() {
        // The end marker is the tag's complement: tag 0x6162 ends with 0x9E9D, followed by a zero
        // half-word.
        Put16(static_cast<std::uint16_t>(~tag));
        Put16(0);
        // The slot lies four bytes past the section start, after the marker and the tag. It holds
        // the sum of only the fields written in between.
        Poke32(sectionStart + 4, sectionSum);
    }
    void Int(std::int32_t value) { Field({Be(static_cast<std::uint32_t>(value))}); }
    void Float(float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, 4);
        Field({Be(bits)});
    }
    // Any byte, so that values other than 0 and 1 can be stored.
    void Bool(std::uint8_t raw) { Field({std::vector<std::uint8_t>{raw}}); }
    void Text(const std::string& text) {
        std::vector<std::uint8_t> field(1 + text.size());
        field[0] = static_cast<std::uint8_t>(text.size());
        std::copy(text.begin(), text.end(), field.begin() + 1);
        Field(field);
    }

    // The finished image: trailer, total sum, filler of 0x55, then RC4 with key.
    std::vector<std::uint8_t> Finish(const std::string& key = "KRAF") {
        std::vector<std::uint8_t> image = bytes;
        // The trailer goes on the copy only, so bytes is left unchanged and Finish can run again
        // with another key.
        Put32To(image, 0x21524110u);
        for (int i = 0; i < 4; ++i) {
            image[4 + i] = static_cast<std::uint8_t>(totalSum >> (24 - 8 * i));
        }
        image.resize(IMAGE_LENGTH, 0x55);
        Rc4(key, image);
        return image;
    }

    static void Rc4(const std::string& key, std::vector<std::uint8_t>& data) {
        std::uint8_t s[256];
        for (int i = 0; i < 256; ++i) {
            s[i] = static_cast<std::uint8_t>(i);
        }
        // This is RC4's key schedule, followed by its keystream being XORed into the data. Running
        // Rc4 again with the same key restores the plain image.
        for (int i = 0, j = 0; i < 256; ++i) {
            j = (j + s[i] + static_cast<std::uint8_t>(key[i % key.size()])) & 0xFF;
            std::swap(s[i], s[j]);
        }
        for (std::size_t n = 0, i = 0, j = 0; n < data.size(); ++n) {
            i = (i + 1) & 0xFF;
            j = (j + s[i]) & 0xFF;
            std::swap(s[i], s[j]);
            data[n] ^= s[(s[i] + s[j]) & 0xFF];
        }
    }

    // The tag XORs big-endian pairs of characters. An odd length is padded with a zero byte, so
    // "abc" gives 0x6162 ^ 0x6300 = 0x0262.
    static std::uint16_t Tag(const std::string& name) {
        std::string padded = name;
        if (padded.size() % 2 != 0) {
            padded.push_back('\0');
        }
        std::uint16_t tag = 0;
        for (std::size_t i = 0; i < padded.size(); i += 2) {
            tag ^= static_cast<std::uint16_t>((static_cast<std::uint8_t>(padded[i]) << 8) |
                                              static_cast<std::uint8_t>(padded[i + 1]));
        }
        return tag;
    }

    // Each byte is added to the high half, but the low half gains high only once per field. Sum(1,
    // {2, 3}) gives high 5 and low 1 + 5 = 6, so the result is 0x00050006.
    static std::uint32_t Sum(std::uint32_t sum, const std::vector<std::uint8_t>& field) {
        std::uint32_t high = sum >> 16;
        std::uint32_t low = sum & 0xFFFF;
        for (std::uint8_t byte : field) {
            high = (high + byte) % 65521;
        }
        low = (low + high) % 65521;
        return (high << 16) | low;
    }

private:
    static std::vector<std::uint8_t> Be(std::uint32_t value) {
        return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
    }
    void Field(const std::vector<std::uint8_t>& field) {
        bytes.insert(bytes.end(), field.begin(), field.end());
        totalSum = Sum(totalSum, field);
        sectionSum = Sum(sectionSum, field);
    }
    void Put16(std::uint32_t value) {
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    void Put32(std::uint32_t value) { Put32To(bytes, value); }
    static void Put32To(std::vector<std::uint8_t>& to, std::uint32_t value) {
        const std::vector<std::uint8_t> be = Be(value);
        to.insert(to.end(), be.begin(), be.end());
    }
    void Poke32(std::size_t at, std::uint32_t value) {
        const std::vector<std::uint8_t> be = Be(value);
        std::memcpy(&bytes[at], be.data(), 4);
    }

    std::vector<std::uint8_t> bytes;
    std::uint32_t totalSum = 1;
    std::uint32_t sectionSum = 1;
    std::uint16_t tag = 0;
    std::size_t sectionStart = 0;
};
