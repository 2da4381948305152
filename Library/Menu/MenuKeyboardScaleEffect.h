#pragma once
#include "Library/Menu/MenuScaleEffect.h"

// The scale of a pressed key: it grows like a scale effect, and when released it shrinks past
// its rest size to scaleMiddle and springs back to scaleStart in the last scaleMiddleTime
// seconds.
class MenuKeyboardScaleEffect : public MenuScaleEffect {
public:
    MenuKeyboardScaleEffect() = default;

    // Section "MenuKeyboardScaleEffect": "ScaleMiddle", "ScaleMiddleTime", then the section
    // and keys of the scale effect.
    void Serialize(Serializer* serializer, const char* section) override;

    void Update(float deltaTime) override;
    MenuEffect* Clone() const override;

    void SetMiddle(float middle, float middleTime);

private:
    static constexpr float DEFAULT_MIDDLE = 0.9f;
    static constexpr float DEFAULT_MIDDLE_TIME = 0.1f;

    MenuKeyboardScaleEffect(const MenuKeyboardScaleEffect& other) = default;

    // The scale on the way back when the clock shows time.
    float ReleaseScaleAt(float time) const;

    float scaleMiddle = DEFAULT_MIDDLE;
    float scaleMiddleTime = DEFAULT_MIDDLE_TIME;
};
