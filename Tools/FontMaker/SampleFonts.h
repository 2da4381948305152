#pragma once
#include <filesystem>
#include <string>

// Writes bitmap fonts rendered from a TrueType font in the files the game reads.
class SampleFonts {
public:
    // The TrueType font the sample disc's fonts are made from.
    static constexpr const char* DEJAVU_SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // The game's default character set (the bytes FC and ? twice, as the game has it), then the
    // letters the sample texts need beyond it.
    static std::string EuropeanSet();

    // Without strip: folder/name.fnt and its page folder/name.tga; with it: the glyph strip
    // folder/Textures/name.tga and its info file folder/name.txt.
    static bool WriteFont(const std::string& fontFile, int pixelHeight, const std::string& characterSet,
                          const std::filesystem::path& folder, const std::string& name, bool strip,
                          std::string& error);
};
