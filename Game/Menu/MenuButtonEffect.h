#pragma once
#include "Library/Math/Vector2.h"
#include "Library/Menu/MenuDirectionalEffect.h"

// A short shake of a button: its drawing is pushed about by two tracks of noise under an
// envelope that rises over the first tenth of moveTime and falls over the rest, so the shake
// is still at its start and end and largest at a tenth of its time. Only the drawing moves; the
// button's hit area stays where it is.
class MenuButtonEffect : public MenuDirectionalEffect {
public:
    static constexpr const char* CLASS_NAME = "MenuButtonEffect";
    // The part of the shake over which the envelope rises.
    static constexpr float RISE = 0.1f;

    MenuButtonEffect() = default;

    // Section "MenuButtonEffect": "ShakeMax", "MoveTime", "ShakeSpeed".
    void Serialize(Serializer* serializer, const char* section) override;

    // A shake that is not under way takes a new place in the noise; one still running keeps
    // its own.
    void Start() override;
    // A finished shake ends at once; one under way runs back down its envelope.
    void End() override;
    void Reset() override;
    void Update(float deltaTime) override;
    // Translates the drawing in render passes only.
    void Push(MenuTraversalState* state) const override;
    void Pop(MenuTraversalState* state) const override;
    // The settings and the run, with the clock at 0.
    MenuEffect* Clone() const override;

    const Vector2& GetValue() const { return currentValue; }
    float GetTimer() const { return timer; }
    float GetNoiseOffset() const { return perlinOffset; }
    void SetShake(const Vector2& largest, float time, float speed);
    // The envelope's height at a part f (0 … 1) of the shake.
    static float Envelope(float f);

private:
    MenuButtonEffect(const MenuButtonEffect& other);

    static constexpr Vector2 DEFAULT_SHAKE{16.0f, 8.0f};
    static constexpr float DEFAULT_TIME = 0.1f;
    static constexpr float DEFAULT_SPEED = 2.0f;

    Vector2 shakeMax = DEFAULT_SHAKE;
    float moveTime = DEFAULT_TIME;
    float shakeSpeed = DEFAULT_SPEED;
    Vector2 currentValue;
    float timer = 0.0f;
    float perlinOffset = 0.0f;
};
