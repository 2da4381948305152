#pragma once
#include "Library/Graphics/Technique.h"
#include "Library/Graphics/wii/RenderDevice.h"

class Light;

// Draws the athletes' faces: lit, textured with a base map and two overlays (maps 1 and 2
// laid over by their own alpha). With "EnhancedLighting" the face is relit by the scene's
// lights in five directly programmed stages that add a skin tone where the light is weak;
// otherwise three stages draw it plainly lit. A face faded below full opacity blends.
class FaceShader : public Technique {
public:
    FaceShader();
    ~FaceShader() override;

    bool Begin(RenderStatesBuffer* buffer) override;
    void InitParameters(Parameters& parameters) override;
    void ApplyParameters(const Parameters& parameters) override;
    // Programs the stages (and, enhanced, the lights) for one item.
    void PreRender(RenderStatesBuffer* buffer) override;
    // Hands the stages (and the lights) back to the render-state cache.
    void PostRender() override;

private:
    static constexpr int LIGHT_SLOTS = RenderDevice::LIGHT_COUNT;

    bool IsFading() const;
    void ProgramEnhancedStages() const;
    void ProgramPlainStages() const;
    // The two overlays over the result so far, on the two stages from `first` on.
    static void ProgramOverlays(u32 first);
    // The alpha of stage 2 adds its inputs; while fading, its input is the fade constant.
    // Answers whether it fades.
    bool ProgramFade() const;
    void LoadLights() const;

    // The device's lights, saved by an enhanced PreRender and given back by PostRender; not
    // owned.
    Light* backupLight[LIGHT_SLOTS] = {};
    bool useEnhancedLighting = false;
};
