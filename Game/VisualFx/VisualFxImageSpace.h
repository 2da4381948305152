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
// Most of the smaller targets live inside the memory of the full-screen target, whose texture
// also holds the still picture behind the home-button menu and the frames of a video. The
// passes draw in frame-buffer pixels inside the caller's 2D pass, straight through immediate
// mode with their own combiner set-up: they are few, full-screen and run once a frame.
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

    // Once a frame on the finished 3D picture, before the HUD, inside a 2D pass: the
    // video-wall copy, motion blur over the previous frame, the shaken copy, the copy kept for
    // the next frame's motion blur, then bloom. Nothing before the targets exist.
    void Render2d();
    // The previous frame over the screen with alpha blur x the mask's alpha, the mask placed
    // and sized by the parameters.
    void RenderMotionBlurWithMask(float blur);
    // The current quad with its uvs on the first coordinate set and the mask's on the second.
    void RenderFastMotionBlurQuad();
    // Bright pass and three blurred levels worked out in the top-left quarter of the frame
    // (saved first and put back after), then the tinted levels added over the whole screen.
    void RenderHDR();
    // The luminance above the threshold, to the power 8, into the work area.
    void HdrBrightPass();
    // Each level copied out, blurred with four bilinear taps and copied back.
    void HdrBloom();
    // The three levels, each tinted by its colour and strength, added to the frame.
    void RenderBloom();
    // The current quad with its uvs.
    void RenderFastTexturedQuad();
    // The current quad with four texture coordinate sets, each its uv moved by the offsets
    // towards one corner.
    void RenderFastBloomedQuad(float offsetX, float offsetY);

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
    // The shaken, half-resolution copy of the frame over it.
    void RenderShake(float strength, float opacity);
    // One bloom level: the source rectangle copied into the target (at half resolution when
    // halve), blurred in place with taps tapPixels texels apart, and copied back.
    void BlurLevel(RenderTarget* source, RenderTarget* target, bool halve, float tapPixels);
    // Copies the frame-buffer region of `region`'s rectangle into the target, at half
    // resolution when halve (the device also halves a region larger than the target).
    static void CopyFrameRegion(RenderTarget* target, const RenderTarget* region, bool halve);
};
