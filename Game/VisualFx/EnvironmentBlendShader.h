#pragma once
#include "Console/gx/GX.h"
#include "Library/Graphics/Technique.h"

// Terrain that mixes textures by its vertex colours and then applies a light map, in texture
// stages programmed directly: two textures mixed by the vertex alpha with the light map third
// (EBST_TVA), or three textures weighted by the vertex red, green and blue with the light map
// fourth (EBST_TVC). "2x" doubles the light map. A faded terrain blends by the fade times the
// light map's alpha.
class EnvironmentBlendShader : public Technique {
public:
    enum EnvironmentBlendShaderType {
        EBST_TVA = 0,
        EBST_TVC = 1,
    };

    EnvironmentBlendShader();
    explicit EnvironmentBlendShader(EnvironmentBlendShaderType _type);
    ~EnvironmentBlendShader() override;

    bool Begin(RenderStatesBuffer* buffer) override;
    void InitParameters(Parameters& parameters) override;
    void ApplyParameters(const Parameters& parameters) override;
    // Programs the stages for one item.
    void PreRender(RenderStatesBuffer* buffer) override;
    // Hands the stages back to the render-state cache.
    void PostRender() override;

    EnvironmentBlendShaderType GetType() const { return type; }

private:
    bool IsFading() const;
    u32 StageCount() const { return type == EBST_TVC ? 4u : 3u; }
    GXTevScale LightMapScale() const { return modulate2x ? GX_CS_SCALE_2 : GX_CS_SCALE_1; }
    void ProgramThreeTextures() const;
    void ProgramTwoTextures() const;
    // The alpha of the last stage: the fade times the light map's alpha while fading, else the
    // stage's own constant alpha.
    void ProgramAlpha() const;

    EnvironmentBlendShaderType type;
    bool modulate2x = false;
};
