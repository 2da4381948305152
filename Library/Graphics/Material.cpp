/*
 * Keeps the render-state collection in step with the textures. The constructor and each texture
 * change rewrite the TEXTURE state of every stage and work out the alpha-sorting flag again.
 */
#include "Library/Graphics/Material.h"

#include "Library/Graphics/RenderStates.h"

Material::Material() {
    UpdateRenderStates();
}

Material::~Material() = default;

void Material::AddTexture(Texture* texture, bool addReference) {
    BaseMaterial::AddTexture(texture, addReference);
    UpdateRenderStates();
}

void Material::SetTexture(unsigned int i, Texture* newTexture, bool addReference) {
    BaseMaterial::SetTexture(i, newTexture, addReference);
    UpdateRenderStates();
}

void Material::UpdateRenderStates() {
    for (unsigned stage = 0; stage < MAX_TEXTURES; ++stage) {
        // Every stage is written, empty ones too, so a removed texture does not linger.
        renderStates.Set(RenderStates::TEXTURE, GetTexture(stage), static_cast<unsigned char>(stage));
    }
    const RsValue* blending = renderStates.Find(RenderStates::ALPHA_BLENDING, 0);
    // A missing ALPHA_BLENDING entry means no sorting.
    alphaSorting = blending != nullptr && blending->asInt != 0;
}
