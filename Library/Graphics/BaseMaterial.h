#pragma once
#include "Library/Graphics/RenderStates.h"
#include "Library/Graphics/RenderStatesFwd.h"
#include "Library/Util/String.h"

#include <vector>

class MaterialObserver;
class Texture;

// The textures a mesh is drawn with: texture i goes on texture stage i. The material holds a
// reference to each texture it was handed with the add-reference flag (and releases one per
// non-null entry when it goes), and notifies its observers before it is destroyed.
class BaseMaterial {
public:
    // Texture stages of the device; a material holds at most this many textures.
    static constexpr unsigned MAX_TEXTURES = RenderStates::STAGE_COUNT;

    BaseMaterial() = default;
    virtual ~BaseMaterial();
    BaseMaterial(const BaseMaterial&) = delete;
    BaseMaterial& operator=(const BaseMaterial&) = delete;

    // Appends a texture (null allowed). A ninth texture has no stage to go on: it is
    // reported and refused (no reference taken).
    virtual void AddTexture(Texture* texture, bool addReference);
    // Replaces entry i, which must exist (reported and ignored otherwise). The new texture gains
    // its reference before the old one loses its, so setting the same texture keeps it alive.
    virtual void SetTexture(unsigned int i, Texture* newTexture, bool addReference);
    // The material's own fixed states, or null when it has none.
    virtual RenderStatesCollection* GetRenderStates() { return nullptr; }

    void ReserveTextures(unsigned n);
    bool AllReservedTexturesAvailable() const { return textures.size() >= numReservedTextures; }
    unsigned GetTextureCount() const { return unsigned(textures.size()); }
    // Null for an index past the end.
    Texture* GetTexture(unsigned i) const { return i < textures.size() ? textures[i] : nullptr; }
    // Registration is ours to add: nothing in the renderer registers itself, but a drawer that
    // holds materials by pointer uses it to hear of their end.
    void AddObserver(MaterialObserver* observer) { observers.push_back(observer); }
    void RemoveObserver(const MaterialObserver* observer);
    // Puts texture i on stage i and no texture on the later stages.
    void ApplyTextures(RenderStatesBuffer& buffer) const;

    const String& GetName() const { return name; }
    void SetName(const char* newName) { name = newName; }
    bool GetAlphaSorting() const { return alphaSorting; }

protected:
    std::vector<Texture*> textures;
    unsigned numReservedTextures = 0;
    String name;
    bool alphaSorting = false;
    std::vector<MaterialObserver*> observers;
};
