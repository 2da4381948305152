/*
 * Reads an optional settings file that overrides what the font data set: the character set, the
 * two spacings and the four flags, each only when its key is present. It also replaces the whole
 * kerning table with the pairs from its "kerning" lines. A spacing or kerning that fails the range
 * check is replaced, with a warning, by the value it would have overwritten (0 for kerning).
 */
#include "Library/Debug/Debug.h"
#include "Library/File/FileSystem.h"
#include "Library/File/Settings.h"
#include "Library/Text/Font.h"

namespace {

// A spacing or kerning beyond this many texels, or not a number, is no font's: the text would
// be laid out off the screen or nowhere.
constexpr float MAX_SPACING = 256.0f;

// NaN fails both comparisons and is rejected; 300 is rejected, while -256 and 256 pass.
bool SpacingFits(float value) {
    return value >= -MAX_SPACING && value <= MAX_SPACING;
}

}  // namespace

// The info file beside a glyph strip: top-level keys, each optional.
void Font::ReadFontInfo(const String& infoFile) {
    if (!FileSystem::Instance()->FileExists(infoFile.c_str(), true)) {
        Warning("No font info file for font <%s>\n", infoFile.c_str());
        return;
    }
    Settings info;
    // A file that exists but will not load leaves every field as it was, kerning included.
    if (!info.Load(infoFile.c_str())) {
        return;
    }
    if (info.HasLine("charset", nullptr)) {
        characterSet = info.GetString("charset", nullptr);
    }
    const auto fitting = [&](const char* key, float value, float fallback) {
        if (SpacingFits(value)) {
            return value;
        }
        Warning("Font info <%s>: %s %g is out of range; %g is used\n", infoFile.c_str(), key,
                static_cast<double>(value), static_cast<double>(fallback));
        return fallback;
    };
    const auto setFloat = [&](const char* key, float& field) {
        if (info.HasLine(key, nullptr)) {
            field = fitting(key, info.GetFloat(key, nullptr), field);
        }
    };
    const auto setBool = [&](const char* key, bool& field) {
        if (info.HasLine(key, nullptr)) {
            field = info.GetBool(key, nullptr);
        }
    };
    setFloat("spacingX", spacingX);
    setFloat("spacingY", spacingY);
    setBool("proportionalNumbers", proportionalNumbers);
    setBool("onlyLowerCase", onlyLowerCase);
    setBool("onlyUpperCase", onlyUpperCase);
    setBool("widescreenFont", isWidescreenFont);
    // The table is cleared even when no kerning lines follow, so a loaded info file drops every
    // pair the font data gave.
    kerningInfo.clear();
    for (const String& line : info.GetLines()) {
        StringTokenizer tokens(line.c_str(), " \t");
        if (tokens.TokenCount() == 0 || tokens.GetString().CompareNoCase("kerning") != 0) {
            continue;
        }
        // Both a pair and a value must follow the keyword; a longer pair word uses its first two
        // bytes. "kerning AV -1.5" sets ('A','V') to -1.5, and a later line for the same pair
        // wins.
        const String pair = tokens.TokensLeft() >= 2 ? tokens.GetString() : String();
        if (pair.GetLength() < 2) {
            Error("Font info <%s>: illegal kerning information <%s>\n", infoFile.c_str(), line.c_str());
            continue;
        }
        kerningInfo[{u8(pair.c_str()[0]), u8(pair.c_str()[1])}] = fitting("kerning", tokens.GetFloat(), 0.0f);
    }
}
