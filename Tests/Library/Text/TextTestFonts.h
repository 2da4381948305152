#pragma once
#include "Library/Text/Font.h"
#include "Tools/Text/FntWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Fonts made from font data written by the tools' writer, without a page: enough for
// measuring and laying out.
namespace TextTestFonts {

// One glyph per character of set, each width wide and height high, side by side on a page of
// 256 x 64.
inline FntWriter::Font Description(const std::string& set, float width, float height) {
    FntWriter::Font font;
    font.characterSet = set;
    float x = 0;
    for (size_t i = 0; i < set.size(); ++i) {
        font.glyphs.push_back({0, x, 0, width, height});
        x += width + 1;
    }
    font.pageWidth = 256;
    font.pageHeight = 64;
    font.widthSpace = width / 2;
    font.spacingY = 0;
    font.fontHeight = height;
    font.maxDigitWidth = width;
    return font;
}

inline bool Read(Font& font, const FntWriter::Font& description) {
    std::vector<std::uint8_t> bytes = FntWriter::Write(description);
    const bool read = font.ReadFontData(bytes.data(), int(bytes.size()));
    font.BuildCharacterTable();
    return read;
}

// Letters, digits and a few marks, each glyph width wide; a space of half that.
inline void Make(Font& font, float width, float height) {
    ASSERT_TRUE(Read(font, Description(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789?.,!<>&%", width, height)));
}

}  // namespace TextTestFonts
