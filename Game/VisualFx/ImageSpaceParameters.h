#pragma once
#include "Library/Base/Object.h"
#include "Library/Main/Fader.h"
#include "Library/Math/Vector2.h"
#include "Library/Util/Color.h"

// The tuning of the image-space effects: per level the bloom and the motion-blur mask with the
// shake and motion-blur faders the discipline states drive, and once for the game the largest
// shake and the switch that shakes all the time.
class ImageSpaceParameters {
public:
    class LocalParameters : public Object {
    public:
        ~LocalParameters() override;
        // After reading, the three faders drop to 0 at once and the bloom strengths follow
        // the new colours.
        void Serialize(Serializer* serializer, const char* name) override;

        bool enableHDR = true;
        Color bloomColor1{1.0f, 1.0f, 1.0f, 0.0f};
        Color bloomColor2{1.0f, 1.0f, 1.0f, 0.0f};
        Color bloomColor3{1.0f, 1.0f, 1.0f, 0.0f};
        float bloomThreshold = 100.0f / 255.0f;
        Fader shakeStrength;
        Fader shakeOpacity;
        Fader motionBlurIntensity;
        bool useMotionBlurMask = true;
        Vector2 motionBlurMaskPosition{0.0f, 0.0f};
        float motionBlurMaskSize = 1.0f;
    };

    class GlobalParameters : public Object {
    public:
        ~GlobalParameters() override;
        // After reading, the shake goes at once to full with "Turn on globally", else to none.
        void Serialize(Serializer* serializer, const char* name) override;

        float maxShakeStrength = 0.0f;
        float maxShakeOpacity = 1.0f;
        bool turnOnGlobally = false;
        // Kept with the settings; the effects here do not use them.
        bool fogSkydomeOnSensing = true;
        Color skydomeColor = Color::BLACK;
    };

    ImageSpaceParameters();
    ~ImageSpaceParameters();
    ImageSpaceParameters(const ImageSpaceParameters&) = delete;
    ImageSpaceParameters& operator=(const ImageSpaceParameters&) = delete;

    // "VisualFx|ImageSpaceLocal" in the cast "Level"; the world calls it as a level loads.
    void AddToLevelCast();
    // "VisualFx|ImageSpaceGlobal" in the cast "Global", once at start-up.
    void AddToGlobalCast();
    // Advances the motion blur, then the shake strength and opacity.
    void Update(float deltaTime);
    void SetMotionBlurIntensity(float value, float time);
    // Each component clamped to 0..1.
    void SetMotionBlurMaskPosition(Vector2 position);
    void SetMotionBlurMaskSize(float size);
    // amount 1 shakes with the global largest strength and opacity.
    void SetScreenShake(float amount, float time);

    LocalParameters* local = nullptr;
    GlobalParameters* global = nullptr;
};
