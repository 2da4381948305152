#pragma once
#include <memory>

class Cast;
class GlitterFx;
class MotionBlurSettings;
class ScreenShakeSettings;
class SkiingCharacterController;
class SpeedLine;

// How a slope race makes speed felt: motion blur through a mask and screen shake that grow
// with the rider's speed and ease over to their boost values while a boost is on (and back
// after it), the speed lines cross-fading from the normal to the boost lines with the same
// ease, and snow glitter ahead of the rider, the slow kind at low speed and the fast kind at
// high speed. The race makes it once, lets the discipline's settings fill it (AddToCast),
// calls UpdateImageSpaceFx in the running race after the trails and UpdateGlitter at the end
// of every frame.
class SkiingSpeedEffects {
public:
    // Where a boost's ease stands. It outlives the race: a run that ends while boosting
    // starts the next one with the ease back to the normal look.
    struct BoostFade {
        bool wasBoosting = false;
        float blurFadeTimer = 0.0f;
        float shakeFadeTimer = 0.0f;
    };
    static BoostFade boostFade;

    // The blur and shake curves read this many times the rider's speed.
    static constexpr float SPEED_SCALE = 1.5f;
    // The speed at which the glitter's speed range ends.
    static constexpr float GLITTER_TOP_SPEED = 70.0f;
    // Of the glitter's speed range: both kinds show from the first share, only the fast
    // kind from the second.
    static constexpr float GLITTER_BOTH_FROM = 0.4f;
    static constexpr float GLITTER_FAST_FROM = 0.6f;

    SkiingSpeedEffects();
    ~SkiingSpeedEffects();
    SkiingSpeedEffects(const SkiingSpeedEffects&) = delete;
    SkiingSpeedEffects& operator=(const SkiingSpeedEffects&) = delete;

    // The settings and glitters as the discipline cast's members "MotionBlurSettings",
    // "ScreenShakeSettings", "GlitterFx" and "GlitterFxFast", still owned here.
    void AddToCast(Cast& cast);
    // The race's image-space set-up: the settings' blur mask, centred at half size, no blur.
    void PrepareImageSpace() const;
    // Motion blur, screen shake and the speed lines' alphas for one frame of the running race.
    void UpdateImageSpaceFx(float deltaTime, const SkiingCharacterController& controller, SpeedLine& speedLine);
    // Every frame, whatever the phase: the glitter follows the rider.
    void UpdateGlitter(float deltaTime, const SkiingCharacterController& controller);
    void RenderGlitter();
    // No blur and no shake, at once.
    static void SwitchOff();
    // The shake's strength and opacity to 0 at once.
    static void StopShake();

    // The cosine ease from 0 at t = 0 to 1 at t = 1.
    static float Ease(float t);

    MotionBlurSettings& GetMotionBlurSettings() { return *motionBlurSettings; }
    ScreenShakeSettings& GetScreenShakeSettings() { return *screenShakeSettings; }
    GlitterFx& GetGlitter() { return *glitterFx; }
    GlitterFx& GetFastGlitter() { return *glitterFxFast; }

private:
    // The boost's share of the look (0: all boost, 1: all speed), and the blur set from it.
    float UpdateBlur(float deltaTime, bool boosting, float speed);
    void UpdateShake(float deltaTime, bool boosting, float speed);
    void SetGlitterAlphas(float speed);

    std::unique_ptr<MotionBlurSettings> motionBlurSettings;
    std::unique_ptr<ScreenShakeSettings> screenShakeSettings;
    std::unique_ptr<GlitterFx> glitterFx;
    std::unique_ptr<GlitterFx> glitterFxFast;
};
