#pragma once
#include "Library/Menu/MenuTintEffect.h"

// Fades the colours of an item and its sub-tree from one tint to another: every channel runs
// at its own constant speed, so all four arrive together after fadeTime seconds.
class MenuFadeEffect : public MenuTintEffect {
public:
    MenuFadeEffect() = default;

    // Section "MenuFadeEffect": "FadeStart", "FadeTarget", "FadeTime".
    void Serialize(Serializer* serializer, const char* section) override;

    void Reset() override;
    void Update(float deltaTime) override;
    // Settings and state, not the name.
    MenuEffect* Clone() const override;

    void SetTime(float time) { fadeTime = time; }

private:
    static constexpr float DEFAULT_TIME = 1.0f;

    float fadeTime = DEFAULT_TIME;
};
