#pragma once
#include "Library/Menu/MenuTintEffect.h"

// Pulses the colours of an item and its sub-tree between two tints for as long as it runs, in
// a cosine wave of effectSpeed radians a second. Ended, it keeps pulsing until the wave next
// comes close to the start colour and stops there, so that it never jumps.
class MenuColorPulseEffect : public MenuTintEffect {
public:
    // How close to the start colour (as a part of the way to the target) an ended pulse stops.
    static constexpr float RETURN_EASE = 0.1f;

    MenuColorPulseEffect() = default;
    // The colours, speed, value and run; the wave starts again from its beginning.
    MenuColorPulseEffect(const MenuColorPulseEffect& other);

    // Section "MenuColorPulseEffect": "FadeStart", "FadeTarget", "Speed".
    void Serialize(Serializer* serializer, const char* section) override;

    // Also starts the wave from the start colour.
    void Start() override;
    // Lets the wave run back to the start colour.
    void End() override;
    void Reset() override;
    void Update(float deltaTime) override;
    MenuEffect* Clone() const override;

    void SetSpeed(float speed) { effectSpeed = speed; }

private:
    static constexpr float DEFAULT_SPEED = 4.0f;

    float effectTime = 0.0f;
    float effectSpeed = DEFAULT_SPEED;
    bool returnToStart = false;
};
