#include "Library/Debug/Debug.h"
#include "Library/File/FileSystem.h"
#include "Library/File/Settings.h"
#include "Library/Text/Font.h"

// The info file beside a glyph strip: top-level keys, each optional.
void Font::ReadFontInfo(const String& infoFile) {
    if (!FileSystem::Instance()->FileExists(infoFile.c_str(), true)) {
        Warning("No font info file for font <%s>\n", infoFile.c_str());
        return;
    }
    Settings info;
    if (!info.Load(infoFile.c_str())) {
        return;
    }
    if (info.HasLine("charset", nullptr)) {
        characterSet = info.GetString("charset", nullptr);
    }
    const auto setFloat = [&](const char* key, float& field) {
        if (info.HasLine(key, nullptr)) {
            field = info.GetFloat(key, nullptr);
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
    kerningInfo.clear();
    for (const String& line : info.GetLines()) {
        StringTokenizer tokens(line.c_str(), " \t");
        if (tokens.TokenCount() == 0 || tokens.GetString().CompareNoCase("kerning") != 0) {
            continue;
        }
        const String pair = tokens.TokensLeft() >= 2 ? tokens.GetString() : String();
        if (pair.GetLength() < 2) {
            Error("Illegal Kerning Information: <%s>\n", line.c_str());
            continue;
        }
        kerningInfo[{u8(pair.c_str()[0]), u8(pair.c_str()[1])}] = tokens.GetFloat();
    }
}
