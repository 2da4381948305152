// Feeds arbitrary bytes as a tagged text to the text layout with two registered fonts, in
// two rectangles: every tag, entity and escape, unbalanced and cut short, must lay out
// without reading past the text, and leave the style stack as it found it.

#include "Console/os/HostAllocScope.h"
#include "Library/Text/Font.h"
#include "Library/Text/TextDisplay.h"
#include "Tools/Text/FntWriter.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const HostAllocScope hostAllocations;

void MakeFont(Font& font, float width, float height) {
    FntWriter::Font d;
    d.characterSet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789?";
    for (size_t i = 0; i < d.characterSet.size(); ++i) {
        d.glyphs.push_back({0, float(i) * (width + 1), 0, width, height});
    }
    d.pageWidth = 1024;
    d.pageHeight = 64;
    d.fontHeight = height;
    d.kerning = {{'A', 'V', -1.5f}};
    std::vector<std::uint8_t> bytes = FntWriter::Write(d);
    font.ReadFontData(bytes.data(), int(bytes.size()));
    font.BuildCharacterTable();
}

struct Fonts {
    Fonts() {
        MakeFont(body, 10, 20);
        MakeFont(small, 6, 12);
        TextDisplay* display = TextDisplay::Instance();
        display->AddFont("default", &body);
        display->AddFont("small", &small);
        display->Reset();
    }
    Font body;
    Font small;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fonts fonts;
    const std::string text(reinterpret_cast<const char*>(data), size);
    TextDisplay* display = TextDisplay::Instance();
    const std::size_t depth = display->fontStyleStack.size();
    display->Layout(text.c_str(), FRect(0, 0, 600, 400));
    display->Layout(text.c_str(), FRect(10, 10, 1, 1));
    display->GetTextArea(text.c_str());
    display->GetTextWidth(text.c_str());
    if (display->fontStyleStack.size() != depth) {
        std::abort();
    }
    return 0;
}
