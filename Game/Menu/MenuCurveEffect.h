#pragma once
#include "Library/Menu/MenuDirectionalEffect.h"
#include "Library/Menu/MenuHelper.h"

// The common ground of the game's effects that take the shape of their motion from the menu
// helper's named curves, which all such effects share, so that designers tune every screen's
// motion in one place. Started, the effect waits out its start delay and then runs the curves'
// way-in half (−1 … 0) over moveTime seconds; ended, it waits out its end delay and runs their
// way-out half (0 … 1). An item's fade parameters set the delays, so that the items of one
// screen enter one after another. At rest between the halves (curve input 0) an item stands in
// place.
class MenuCurveEffect : public MenuDirectionalEffect {
public:
    // "start" or "start;end" in seconds; a single number delays both ways alike, an empty
    // string changes nothing.
    void SetParams(const String& params) override;
    void Start() override;
    void End() override;
    // At the start value, invisible, unturned and finished, ready to run forward.
    void Reset() override;
    void Update(float deltaTime) override;

    float GetRotation() const { return currentRotation; }
    float GetAlpha() const { return currentAlpha; }
    float GetStartDelay() const { return startDelay; }
    float GetEndDelay() const { return endDelay; }
    void SetMotion(float rotation, float time);

protected:
    MenuCurveEffect() = default;
    // An item's copy: the settings, the delays and the run, but not the turn or the clock,
    // which start as constructed (a copy does not turn).
    MenuCurveEffect(const MenuCurveEffect& other);

    // Puts the effect's own value at its start.
    virtual void RestValue() = 0;
    // Sets the value, the turn and the opacity from the curves at input u.
    virtual void ApplyCurves(float u) = 0;

    static float Curve(MenuHelper::SplineFunction function, float u);
    // "RotationMax" (an angle) and "MoveTime", bounded when read.
    void SerializeMotion(Serializer* serializer);
    // White with the opacity, in render passes only: the tint every curve effect lays over its
    // sub-tree.
    void PushOpacity(MenuTraversalState* state) const;
    void PopOpacity(MenuTraversalState* state) const;

    static constexpr float DEFAULT_TIME = 1.0f;

    float maxRotation = 0.0f;
    float moveTime = DEFAULT_TIME;
    float currentRotation = 0.0f;
    float currentAlpha = 1.0f;
    float timer = 0.0f;
    float startDelay = 0.0f;
    float endDelay = 0.0f;

private:
    // The part of the way the current half has come, 0 … 1.
    float Progress() const;
};
