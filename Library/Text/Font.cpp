/*
 * Loads a bitmap font by one of two paths and answers glyph queries for text layout. Create splits
 * the backslash path and prefers a prepared data file with its page; otherwise it reads the strip
 * image with its info file, finds the glyphs and packs them into a new page texture. Both paths
 * end in BuildCharacterTable, which gives each glyph the byte at its position in characterSet and
 * fills characterTable, through which every lookup goes. Widths come from the glyph rectangles,
 * are scaled by realScaleFactor, and digits may share the widest digit's width.
 */
#include "Library/Text/Font.h"

#include "Library/Debug/Debug.h"
#include "Library/File/File.h"
#include "Library/File/FileSystem.h"
#include "Library/Graphics/Image.h"
#include "Library/Graphics/ImageReader.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Platform/AllocScope.h"

#include <cctype>
#include <string>

// The bytes FC and ? appear twice; the table keeps the first glyph of each.
const char Font::CHARSET_EUROPE[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!$%&/()?+'-.,;:\""
    "\xE4\xF6\xFC\xC4\xD6\xDC\xDF\xE5\xC5\xE9\xE8\xF4\xE2\x9C\xE7\xC9\xCE\xE0\xEA\xEB\xEE\xEF\xF9\xFB\xFC\xFF"
    "\xF1\xFA\xED\xF3\xA1\xB0\x3F";

namespace {

constexpr int NO_BREAK_SPACE = 160;

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

// Every code starts without a glyph until BuildCharacterTable runs.
Font::Font() { characterTable.fill(-1); }

Font::~Font() {
    if (texture != nullptr) {
        texture->RemoveReference();
        texture = nullptr;
    }
}

bool Font::Create(const char* fullName, const char* charset) {
    const AllocScope scope({.group = ALLOCGROUP_FONTS});
    // A null name counts as empty; then there is no slash, the folder is empty and the file is the
    // whole name.
    const std::string name = fullName != nullptr ? fullName : "";
    const size_t slash = name.rfind('\\');
    const std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    path = folder.c_str();
    filename = file.c_str();
    // The data files sit one folder above the platform's texture folder the image is in.
    std::string base = folder;
    if (folder.size() >= 2) {
        // Searching from size - 2 skips the folder's trailing backslash. Example:
        // "data\fonts\wii\big.tga" gives folder "data\fonts\wii\", base "data\fonts\", stem
        // "data\fonts\big." and data file "data\fonts\big.fnt".
        const size_t above = folder.rfind('\\', folder.size() - 2);
        if (above != std::string::npos) {
            base = folder.substr(0, above + 1);
        }
    }
    // Cutting three characters keeps the dot; a file name shorter than three leaves the stem as
    // the base folder alone.
    const std::string stem = base + (file.size() >= 3 ? file.substr(0, file.size() - 3) : std::string());
    const String dataFile = (stem + "fnt").c_str();
    const String pageFile = (stem + "tga").c_str();
    FileSystem* files = FileSystem::Instance();
    TextureManager* textures = TextureManager::Instance();
    // The data path is taken only when both the data file and its page exist; the page is looked
    // for through the texture manager's data path.
    if (files->FileExists(dataFile.c_str(), true) &&
        files->FileExists(textures->GetDataPath(pageFile.c_str()).c_str(), true)) {
        return CreateFromData(dataFile, pageFile);
    }
    if (files->FileExists(textures->GetDataPath(fullName).c_str(), true)) {
        return CreateFromStrip(fullName, (stem + "txt").c_str(), charset);
    }
    Error("Font::Create - could not find %s.\n", fullName);
    return false;
}

bool Font::CreateFromData(const String& dataFile, const String& pageFile) {
    File* file = FileSystem::Instance()->OpenRead(dataFile.c_str(), FileSystem::OPEN_STANDARD);
    if (file == nullptr) {
        Error("Font::Create - could not find %s.\n", dataFile.c_str());
        return false;
    }
    // The parser gets only the bytes actually read; anything past MAX_DATA_BYTES is never seen.
    std::vector<u8> bytes(MAX_DATA_BYTES);
    const unsigned read = file->Read(bytes.data(), MAX_DATA_BYTES);
    FileSystem::Instance()->Close(file);
    if (!ReadFontData(bytes.data(), int(read))) {
        return false;
    }
    SetPage(TextureManager::Instance()->Load(pageFile.c_str(), 1, false, true));
    BuildCharacterTable();
    return true;
}

bool Font::CreateFromStrip(const char* imageFile, const String& infoFile, const char* charset) {
    // The caller's set is the default that ReadFontInfo may replace with the info file's charset
    // line.
    characterSet = charset;
    Image* strip = ImageReader::Instance()->ReadImage(imageFile);
    if (strip == nullptr) {
        Error("Font::Create - could not find %s.\n", imageFile);
        return false;
    }
    ReadFontInfo(infoFile);
    // On failure no page is made, the table is still rebuilt, and false is returned.
    bool made = FindCharacterPositions(*strip);
    if (made) {
        CheckCharacterSet(infoFile);
    }
    Image* page = made ? CreatePageImage(*strip) : nullptr;
    delete strip;
    if (page != nullptr) {
        // If texture creation fails, SetPage still takes the null page and the page size is set
        // from the image.
        Texture* pageTexture =
            TextureManager::Instance()->Create(page->GetWidth(), page->GetHeight(), FORMAT_A8R8G8B8, 1);
        if (pageTexture != nullptr) {
            pageTexture->Fill(page, 0, IRect(), IVector2(0, 0));
        }
        SetPage(pageTexture);
        SetPageSize(page->GetWidth(), page->GetHeight());
        delete page;
    }
    BuildCharacterTable();
    // Runs after the table is built, because the widths go through Lookup.
    MeasureDigits();
    return made;
}

// The strip's glyphs take their codes from the set in order: a charset line cut short or
// overwritten gives the letters after the damage other codes or none, which only shows as
// wrong or missing letters on the screen.
void Font::CheckCharacterSet(const String& infoFile) const {
    // For example, 80 codes for 78 glyphs warns; the last two codes then get no glyph.
    const int codes = int(characterSet.GetLength());
    const int count = int(glyphs.size());
    if (codes != count) {
        Warning("Font <%s>: its character set (the charset line of <%s>, else the default) has %d codes for %d "
                "glyphs; the file may be damaged\n",
                filename.c_str(), infoFile.c_str(), codes, count);
    }
}

void Font::SetPage(Texture* page) {
    // The old page's reference is released; the new page is taken as it comes, with no reference
    // added here.
    if (texture != nullptr) {
        texture->RemoveReference();
    }
    texture = page;
    // The first page is added to the material; later pages replace its texture 0.
    if (material.GetTextureCount() == 0) {
        material.AddTexture(page, true);
    } else {
        material.SetTexture(0, page, true);
    }
}

void Font::SetPageSize(int width, int height) {
    textureWidth = width;
    textureHeight = height;
    // A zero size gives reciprocals of 0, so texture coordinates come out 0 instead of dividing by
    // zero.
    oneByTexWidth = width > 0 ? 1.0f / float(width) : 0.0f;
    oneByTexHeight = height > 0 ? 1.0f / float(height) : 0.0f;
}

void Font::MeasureDigits() {
    maxDigitWidth = 0.0f;
    for (int c = '0'; c <= '9'; ++c) {
        if (characterTable[size_t(c)] >= 0) {
            // ignoreNumberRule gives each digit its own glyph width, not the maxDigitWidth being
            // computed.
            const float width = GetCharWidth(c, true);
            maxDigitWidth = width > maxDigitWidth ? width : maxDigitWidth;
        }
    }
}

void Font::BuildCharacterTable() {
    characterTable.fill(-1);
    const int codes = int(characterSet.GetLength());
    // Only codes with a glyph and glyphs with a code are paired: a set of 80 over 78 glyphs leaves
    // the last two codes unmapped.
    const int count = int(glyphs.size()) < codes ? int(glyphs.size()) : codes;
    for (int i = 0; i < count; ++i) {
        // The u8 cast makes codes above 127 index 128 to 255 rather than a negative slot.
        const u8 code = static_cast<u8>(characterSet.c_str()[i]);
        glyphs[size_t(i)].characterCode = code;
        // A glyph with a repeated code still carries it but is never reached through the table.
        if (characterTable[code] < 0) {
            characterTable[code] = s16(i);
        }
    }
}

const Font::CharDefinition* Font::Lookup(int c) const {
    if (c < 0 || c >= MAX_GLYPHS || characterTable[size_t(c)] < 0) {
        return nullptr;
    }
    return &glyphs[size_t(characterTable[size_t(c)])];
}

const Font::CharDefinition* Font::FindCharDefinition(int c) const {
    // Control codes below 32 never have a glyph.
    if (c < 32) {
        return nullptr;
    }
    if (c <= 255) {
        if (onlyLowerCase) {
            c = std::tolower(c);
        } else if (onlyUpperCase) {
            c = std::toupper(c);
        }
    }
    // The no-break space is drawn with the glyph of 'I' when the font has one.
    if (c == NO_BREAK_SPACE && Lookup('I') != nullptr) {
        return Lookup('I');
    }
    // The first of c, '?' and 'X' with a glyph wins, so an unknown code shows '?', or 'X' where
    // there is no '?'.
    for (int candidate : {c, int('?'), int('X')}) {
        if (const CharDefinition* found = Lookup(candidate)) {
            return found;
        }
    }
    return nullptr;
}

float Font::GetCharWidth(int c, bool ignoreNumberRule) const {
    float width = 0.0f;
    if (c == ' ') {
        width = widthSpace;
    } else if (IsDigit(c) && !proportionalNumbers && !ignoreNumberRule) {
        width = maxDigitWidth;
    } else if (const CharDefinition* glyph = FindCharDefinition(c)) {
        width = glyph->rect.width;
    }
    return width * realScaleFactor;
}

bool Font::GetCharData(int c, float& width, float& realWidth, FRect& srcRect, FRect& destRect) const {
    const CharDefinition* glyph = FindCharDefinition(c);
    if (glyph == nullptr) {
        srcRect = FRect();
        destRect = FRect();
        width = 0.0f;
        realWidth = 0.0f;
        return false;
    }
    const FRect& r = glyph->rect;
    // Pixels become texture fractions: a glyph at x 64, 16 wide on a 256-wide page gives 0.25 and
    // 0.0625.
    srcRect = FRect(r.x * oneByTexWidth, r.y * oneByTexHeight, r.width * oneByTexWidth, r.height * oneByTexHeight);
    destRect = FRect(0.0f, 0.0f, r.width, r.height);
    // The space still needs a glyph or a fallback to get here; its width is widthSpace, not
    // scaled.
    if (c == ' ') {
        width = widthSpace;
        realWidth = widthSpace;
    } else {
        // width is scaled for layout; realWidth stays the glyph's pixel width.
        width = (IsDigit(c) && !proportionalNumbers ? maxDigitWidth : r.width) * realScaleFactor;
        realWidth = r.width;
    }
    return true;
}

float Font::GetKerning(const char* pair) const {
    // A pair needs two characters; an empty map answers 0 without a search.
    if (pair == nullptr || pair[0] == 0 || pair[1] == 0 || kerningInfo.empty()) {
        return 0.0f;
    }
    // Keys are unsigned bytes, so codes above 127 match the stored pairs.
    const auto found = kerningInfo.find({u8(pair[0]), u8(pair[1])});
    return found != kerningInfo.end() ? found->second : 0.0f;
}
