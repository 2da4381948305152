/*
 * Collects a material's maps as pairs of usage and texture, walking through nested materials. A
 * map's texture is either embedded, and copied level by level into ARGB images, or named by file.
 * A named file is searched for over a semicolon-separated folder list, with the missing texture as
 * the fallback. The maps end up sorted by usage with lightmaps last.
 */
#include "Library/Graphics/Granny/GrannyMaterial.h"

#include "Library/File/FileSystem.h"
#include "Library/GrannyKit/GrannyKit.h"
#include "Library/Graphics/MemoryImage.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cstdio>
#include <string>
#include <strings.h>

namespace {

// Deeper nesting than this is a loop in a damaged file, not a material.
constexpr int MAX_NESTING = 16;

bool BeginsNoCase(const char* text, const char* prefix) {
    return text != nullptr && strncasecmp(text, prefix, std::strlen(prefix)) == 0;
}

bool HasAlpha(const Gr2Texture& texture) { return GrannyTextureHasAlpha(&texture); }

// The header's size is only a claim: a damaged file may announce a huge image over a few stored
// bytes, so the stored level must hold its rows before anything is allocated for it.
bool IsLevelStored(const Gr2Texture& stored, int level, int w, int h) {
    if (stored.Images.Count < 1 || stored.Images.Items == nullptr) {
        return false;
    }
    const Gr2TextureImage image = stored.Images.Items[0];
    if (level >= image.MIPLevels.Count || image.MIPLevels.Items == nullptr) {
        return false;
    }
    const Gr2TextureMIPLevel mip = image.MIPLevels.Items[level];
    const Gr2PixelLayout layout = stored.Layout;
    // Example: a 64 by 64 level of 4-byte pixels needs a stride of at least 256 and at least
    // stride times 64 bytes stored.
    const long long rowBytes = static_cast<long long>(w) * layout.BytesPerPixel;
    return mip.Stride >= rowBytes && static_cast<long long>(mip.Stride) * h <= mip.PixelBytes.Count;
}

}  // namespace

GrannyMaterial::GrannyMaterial(const char* texturePath, const Gr2Material* material, bool ignoreTextures) {
    if (material != nullptr) {
        const Gr2Material stored = *material;
        name = stored.Name;
    }
    // A null texture path also means no textures, so maps are recorded with null textures.
    ParseMaps(texturePath, material, ignoreTextures || texturePath == nullptr, 0);
    if (materialMaps.size() > 1) {
        // The sort is stable, so maps the comparator finds equal, such as two lightmaps, keep
        // their parsed order.
        std::stable_sort(materialMaps.begin(), materialMaps.end(), Sort);
    }
}

GrannyMaterial::~GrannyMaterial() {
    // Releases one reference for each map that holds a texture.
    for (MaterialMap& map : materialMaps) {
        if (map.texture != nullptr) {
            map.texture->RemoveReference();
        }
    }
}

bool GrannyMaterial::Sort(const MaterialMap& a, const MaterialMap& b) {
    // Any lightmap sorts after every other usage. The others compare byte by byte,
    // case-sensitively, with null read as empty, giving "Bump", "Texture Map", "lightmap".
    if (BeginsNoCase(a.usage, "lightmap")) {
        return false;
    }
    if (BeginsNoCase(b.usage, "lightmap")) {
        return true;
    }
    return std::strcmp(a.usage != nullptr ? a.usage : "", b.usage != nullptr ? b.usage : "") < 0;
}

bool GrannyMaterial::IsRedundantUsage(const char* usage) const {
    for (const MaterialMap& map : materialMaps) {
        // Matches exactly and case-sensitively; a null usage is never redundant.
        if (map.usage != nullptr && usage != nullptr && std::strcmp(map.usage, usage) == 0) {
            return true;
        }
    }
    return false;
}

void GrannyMaterial::ParseMaps(const char* texturePath, const Gr2Material* material, bool ignoreTextures, int depth) {
    // The depth cap stops a material that contains itself from recursing without end.
    if (material == nullptr || depth > MAX_NESTING) {
        return;
    }
    const Gr2Material stored = *material;
    for (int i = 0; i < stored.Maps.Count; ++i) {
        const Gr2MaterialMap map = stored.Maps.Items[i];
        if (map.Map == nullptr) {
            continue;
        }
        const Gr2Material inner = *map.Map;
        if (inner.Texture != nullptr) {
            if (IsRedundantUsage(map.Usage)) {
                // A repeated usage ends this level's loop, so the maps after it at this level are
                // not read.
                return;
            }
            materialMaps.push_back({map.Usage, ignoreTextures ? nullptr : CreateTexture(texturePath, inner.Texture)});
            continue;
        }
        if (BeginsNoCase(map.Usage, "texture") || BeginsNoCase(map.Usage, "lightmap")) {
            Variant member;
            // A texture or lightmap map with no texture of its own may name its file in the
            // extended string member "fileTextureName".
            if (GrannyFindMatchingMember(inner.ExtendedData.Type, inner.ExtendedData.Object, "fileTextureName",
                                         member) &&
                member.Type != nullptr && member.Type->Type == StringMember && member.Object != nullptr) {
                const char* fileName = nullptr;
                // The member's storage holds the string pointer, which is copied out byte by byte.
                std::memcpy(&fileName, member.Object, sizeof(fileName));
                materialMaps.push_back(
                    {map.Usage, (ignoreTextures || fileName == nullptr) ? nullptr : CreateTexture(texturePath, fileName)});
                continue;
            }
        }
        // Any other map is a container material whose maps are read one level deeper.
        ParseMaps(texturePath, map.Map, ignoreTextures, depth + 1);
    }
}

void GrannyMaterial::ConvertTexturePath(const char* folder, const char* path, char* out, unsigned int outSize) {
    std::string lowered(folder != nullptr ? folder : "");
    for (char& c : lowered) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    std::string decoded = FileSystem::Instance()->DecodePath(lowered.c_str()).c_str();
    std::string file(path != nullptr ? path : "");
    std::replace(file.begin(), file.end(), '\\', '/');
    std::replace(decoded.begin(), decoded.end(), '\\', '/');
    // Example: folder "Data\Tex" and path "C:\art\Car.PSD" give the lowered, decoded folder and
    // "Car.tga", joined by a slash. The ".psd" test ignores case.
    const std::size_t slash = file.rfind('/');
    std::string name = (slash != std::string::npos && slash != 0) ? file.substr(slash + 1) : file;
    for (std::size_t i = 0; i + 4 <= name.size(); ++i) {
        if (strncasecmp(name.c_str() + i, ".psd", 4) == 0) {
            name.replace(i, 4, ".tga");
            break;
        }
    }
    std::snprintf(out, outSize, "%s/%s", decoded.c_str(), name.c_str());
}

Texture* GrannyMaterial::CreateTexture(const char* texturePath, const char* textureFileName) const {
    const char* cursor = texturePath != nullptr ? texturePath : "";
    while (true) {
        const char* end = std::strchr(cursor, ';');
        // Each segment is one folder, tried in order; a list with no ';' is a single folder, and
        // an empty list is a single empty folder.
        const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - cursor) : std::strlen(cursor);
        char folder[512];
        // A folder over 511 characters is cut short to fit.
        std::snprintf(folder, sizeof(folder), "%.*s", static_cast<int>(length), cursor);
        char path[1024];
        ConvertTexturePath(folder, textureFileName, path, sizeof(path));
        if (Texture* texture = TextureManager::Instance()->Load(path, 65535, true, false)) {
            return texture;
        }
        if (end == nullptr) {
            break;
        }
        cursor = end + 1;
    }
    return TextureManager::Instance()->LoadMissingTexture();
}

bool GrannyMaterial::CopyLevel(const Gr2Texture& texture, int level, std::vector<u8>& argb) {
    const Gr2Texture stored = texture;
    // Limits levels to 0 through 30 so that the shifts below stay within an int's width.
    if (level < 0 || level >= 31) {
        return false;
    }
    const int w = stored.Width >> level;
    const int h = stored.Height >> level;
    // A level that has shrunk to zero on one side is refused: a 256 by 64 texture has no level 7,
    // which would be 2 by 0.
    if (w <= 0 || h <= 0 || !IsLevelStored(stored, level, w, h)) {
        return false;
    }
    argb.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    if (!GrannyCopyTextureImage(&texture, 0, level, &GrannyARGB8888PixelFormat, w, h, w * 4, argb.data())) {
        return false;
    }
    // Without alpha of its own an embedded texture is opaque.
    if (!GrannyTextureHasAlpha(&texture)) {
        for (std::size_t i = 0; i < argb.size(); i += 4) {
            argb[i] = 255;
        }
    }
    return true;
}

Texture* GrannyMaterial::CreateTexture(const char* texturePath, const Gr2Texture* texture) const {
    const Gr2Texture stored = *texture;
    // A texture with no embedded image names a file, which is then loaded like any other named
    // map.
    if (stored.Images.Count == 0) {
        return CreateTexture(texturePath, stored.FromFileName);
    }
    if (stored.Images.Count != 1) {
        return nullptr;
    }
    std::vector<std::vector<u8>> levels;
    // Sized once, so the image addresses kept in pointers never move. The level buffers also stay
    // put, because growing levels moves its inner vectors without copying their bytes.
    std::vector<MemoryImage> images(static_cast<std::size_t>(std::max(stored.Images.Items[0].MIPLevels.Count, 0)));
    std::vector<Image*> pointers;
    for (std::size_t level = 0; level < images.size(); ++level) {
        levels.emplace_back();
        if (!CopyLevel(stored, static_cast<int>(level), levels.back())) {
            // The first level that cannot be copied ends the chain, and the levels before it are
            // kept.
            break;
        }
        const int w = stored.Width >> level;
        images[level].Set(w, stored.Height >> level, w * 4, FORMAT_A8R8G8B8, levels.back().data(), HasAlpha(stored),
                          PALETTEFORMAT_NONE, nullptr);
        pointers.push_back(&images[level]);
    }
    if (pointers.empty()) {
        // Without even level 0 there is no texture.
        return nullptr;
    }
    Texture* result = TextureManager::Instance()->Create(pointers);
    if (result != nullptr) {
        result->SetUseAlpha(HasAlpha(stored));
        TextureManager::Instance()->SetName(result, stored.FromFileName != nullptr ? stored.FromFileName : "");
    }
    return result;
}
