#pragma once
#include "Library/Gr2Reader/Gr2Structures.h"

#include <vector>

class Texture;

// The texture maps of one stored material resolved into engine textures: nested materials are
// walked, light maps sorted last, texture files searched over the loader's folders and
// embedded images copied.
class GrannyMaterial {
public:
    struct MaterialMap {
        const char* usage;
        Texture* texture;  // one reference held; null when textures are ignored
    };

    // texturePath: folders separated by ";"; null means textures are ignored.
    GrannyMaterial(const char* texturePath, const Gr2Material* material, bool ignoreTextures);
    virtual ~GrannyMaterial();
    GrannyMaterial(const GrannyMaterial&) = delete;
    GrannyMaterial& operator=(const GrannyMaterial&) = delete;

    int GetMaterialMapCount() const { return static_cast<int>(materialMaps.size()); }
    const MaterialMap& GetMaterialMap(int i) const { return materialMaps[static_cast<unsigned>(i)]; }
    const char* GetName() const { return name; }

    // Light maps after everything else; the rest by the bytes of their usage texts.
    static bool Sort(const MaterialMap& a, const MaterialMap& b);
    // folder + "/" + the file name of path, its first ".psd" read as ".tga".
    static void ConvertTexturePath(const char* folder, const char* path, char* out, unsigned int outSize);
    // Copies one level of a stored raw image as A8R8G8B8 pixels (alpha byte first); a stored
    // texture without alpha gets alpha 255 everywhere. False when the level is not stored whole.
    static bool CopyLevel(const Gr2Texture& texture, int level, std::vector<u8>& argb);

private:
    void ParseMaps(const char* texturePath, const Gr2Material* material, bool ignoreTextures, int depth);
    Texture* CreateTexture(const char* texturePath, const char* textureFileName) const;
    Texture* CreateTexture(const char* texturePath, const Gr2Texture* texture) const;
    bool IsRedundantUsage(const char* usage) const;

    std::vector<MaterialMap> materialMaps;
    const char* name = nullptr;
};
