// font-maker: renders a bitmap font from a TrueType font.
//   font-maker FONT.ttf PIXELS NAME OUT_DIR [--strip]
// Without --strip: OUT_DIR/NAME.fnt and its page OUT_DIR/NAME.tga. With it: the glyph strip
// OUT_DIR/Textures/NAME.tga and its info file OUT_DIR/NAME.txt. The character set is the game's
// European set.
#include "Tools/Archive/HostFile.h"
#include "Tools/FontMaker/BitmapFontMaker.h"
#include "Tools/FontMaker/SampleFonts.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: font-maker FONT.ttf PIXELS NAME OUT_DIR [--strip]\n");
        return 2;
    }
    const bool strip = argc > 5 && std::string(argv[5]) == "--strip";
    std::string error;
    if (!SampleFonts::WriteFont(argv[1], std::atoi(argv[2]), SampleFonts::EuropeanSet(), argv[4], argv[3], strip,
                                error)) {
        std::fprintf(stderr, "font-maker: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
