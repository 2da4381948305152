#pragma once
#include "Library/Base/Object.h"
#include "Library/Main/Fader.h"
#include "Library/Math/Vector2.h"
#include "Library/Util/Color.h"
#include "Library/Util/Singleton.h"
#include "Library/Util/String.h"

class ImageSpaceParameters;
class RenderTarget;
class Texture;

// Post-processing of a discipline's finished 3D frame: the video-wall copy, motion blur through
// a mask, screen shake and bloom, all through render targets that receive copies of the frame.
// So far it owns its parameters and its render targets (most of them inside the memory of the
// full-screen target, whose texture also holds the still picture behind the home-button menu
// and the frames of a video); the per-frame pipeline comes with the effects themselves.
class VisualFxImageSpace : public Singleton<VisualFxImageSpace>, public Object {
public:
    ~VisualFxImageSpace() override;

    // Creates the parameters and sets the bloom strengths at once to the bloom colours' alphas.
    void Init();
    // Destroys the parameters (and takes them out of their casts first).
    void Exit();
    // The ten targets sized from the frame's render target, and the motion-blur mask; nothing
    // while the graphics manager is not up.
    void CreateRenderTargets();
    // Destroys the targets, half-screen first, and lets the mask go.
    void DestroyRenderTargets();
    // Advances the parameters' faders, then the three bloom strengths.
    void Update(float deltaTime);
    // Lets the current mask go and loads the named one (the missing texture when it cannot).
    void SetMotionBlurMaskTexture(String filename);
    // The bloom strengths at once to the alphas of the three bloom colours.
    void ResetFaders();
    // The quad over the target's pixels, its texture coordinates covering what the target
    // uses of its texture.
    void CreateVerticesForRenderTarget(RenderTarget* target);
    void SetColor(const Color& color);
    void SetColorAlpha(float alpha);
    // The world calls it after drawing the sky; nothing to do.
    void OnBackgroundRendered();

    // The byte offsets inside the full-screen target's memory of the targets sharing it, for a
    // frame of width x height (see CreateRenderTargets).
    struct SharedOffsets {
        unsigned int luminance;
        unsigned int bloom;
        unsigned int bloom2;
        unsigned int bloom3;
        unsigned int particles;
        unsigned int waterRefraction;
        unsigned int halfScreen;
    };
    static SharedOffsets CalcSharedOffsets(int width, int height);

    Vector2 vertices[4];
    Vector2 uvs[4];
    Color colors[4] = {Color::WHITE, Color::WHITE, Color::WHITE, Color::WHITE};
    ImageSpaceParameters* params = nullptr;
    RenderTarget* fullScreenTarget = nullptr;
    RenderTarget* videoWallTarget = nullptr;
    RenderTarget* halfScreenTarget = nullptr;
    RenderTarget* luminanceTarget = nullptr;
    RenderTarget* bloomTarget = nullptr;
    RenderTarget* bloomTarget2 = nullptr;
    RenderTarget* bloomTarget3 = nullptr;
    RenderTarget* particlesTarget = nullptr;
    RenderTarget* waterRefractionTarget = nullptr;
    RenderTarget* motionBlurTarget = nullptr;
    Texture* motionBlurMask = nullptr;
    Fader bloomAlpha1;
    Fader bloomAlpha2;
    Fader bloomAlpha3;
    bool areRenderTargetsCreated = false;

private:
    friend class Singleton<VisualFxImageSpace>;
    VisualFxImageSpace();

    void ReleaseMask();
};
