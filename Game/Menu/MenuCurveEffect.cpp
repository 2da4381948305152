/*
 * Runs the timing that every curve effect shares. A clock counts from each Start or End and first
 * waits out that half's delay. It then gives a progress of 0 … 1 over moveTime, which becomes the
 * curve input that ApplyCurves turns into the subclass's value, turn and opacity. Update stops
 * once a half reaches its end, and the opacity tint is pushed and popped around the sub-tree by
 * the subclass's Push and Pop.
 */
#include "Game/Menu/MenuCurveEffect.h"

#include "Library/Math/Math.h"
#include "Library/Menu/MenuEffectBounds.h"
#include "Library/Menu/MenuEffectRamp.h"
#include "Library/Serialization/Serializer.h"
#include "Library/Util/Color.h"
#include "Library/Util/String.h"
#include "Library/Util/StringTokenizer.h"

MenuCurveEffect::MenuCurveEffect(const MenuCurveEffect& other)
    : MenuDirectionalEffect(other),
      moveTime(other.moveTime),
      startDelay(other.startDelay),
      endDelay(other.endDelay) {}

void MenuCurveEffect::SetParams(const String& params) {
    StringTokenizer tokens(params.c_str(), ";");
    if (tokens.TokenCount() == 0) {
        return;
    }
    // The parameters come from a menu file: a delay is a duration like any other.
    startDelay = tokens.GetFloat();
    MenuEffectBounds::BoundTime(&startDelay, 0.0f);
    if (tokens.TokensLeft() > 0) {
        endDelay = tokens.GetFloat();
        MenuEffectBounds::BoundTime(&endDelay, 0.0f);
    } else {
        // With two numbers each way keeps its own delay: "0.2;0.5" waits 0.2 before entering and
        // 0.5 before leaving.
        endDelay = startDelay;
    }
}

void MenuCurveEffect::SetMotion(float rotation, float time) {
    maxRotation = rotation;
    moveTime = time;
}

void MenuCurveEffect::Start() {
    MenuDirectionalEffect::Start();
    // The clock restarts on each Start, so the start delay is counted from this call and not from
    // an earlier run.
    timer = 0.0f;
}

void MenuCurveEffect::End() {
    MenuDirectionalEffect::End();
    // Ending restarts the clock too, so the way-out half waits its full end delay and starts at
    // curve input 0, even if the way in never finished.
    timer = 0.0f;
}

void MenuCurveEffect::Reset() {
    RestValue();
    currentRotation = 0.0f;
    currentAlpha = 0.0f;
    timer = 0.0f;
    Rest();
}

float MenuCurveEffect::Progress() const {
    const float delay = IsForward() ? startDelay : endDelay;
    // Holding the fraction to 0 … 1 keeps the curve input at the start of the half while the timer
    // is still inside the delay, and at its end once the timer passes delay + moveTime.
    return Math::Clamp(MenuEffectRamp::Fraction(timer - delay, moveTime), 0.0f, 1.0f);
}

void MenuCurveEffect::Update(float deltaTime) {
    // A finished effect neither advances its clock nor touches its values, so it keeps the last
    // frame of its half.
    if (isFinished) {
        return;
    }
    timer += deltaTime;
    const float progress = Progress();
    // Forward runs the way in (−1 … 0), backward the way out (0 … 1).
    ApplyCurves(IsForward() ? progress - 1.0f : progress);
    // The flag is set after the curves are applied, so the last frame shows the curve's end point
    // (input 0 forward, 1 backward).
    isFinished = progress >= 1.0f;
}

float MenuCurveEffect::Curve(MenuHelper::SplineFunction function, float u) {
    return MenuHelper::Instance()->Evaluate(u, function);
}

void MenuCurveEffect::SerializeMotion(Serializer* serializer) {
    serializer->Hint("angle", "");
    serializer->Update("RotationMax", &maxRotation);
    serializer->Update("MoveTime", &moveTime);
    // Only values read from settings are bounded; SetMotion stores its arguments as given.
    if (serializer->IsReading()) {
        MenuEffectBounds::BoundScalar(&maxRotation, 0.0f);
        MenuEffectBounds::BoundTime(&moveTime, DEFAULT_TIME);
    }
}

void MenuCurveEffect::PushOpacity(MenuTraversalState* state) const {
    // The curves are settings data: an opacity beyond 0 … 1 (or none at all) is held at the
    // edge before it is cut to a whole number.
    const float alpha = 255.0f * currentAlpha;
    // For example, an alpha of 0.5 gives 127.5, cut to 127; an alpha of 1.3 gives 255. A NaN fails
    // both comparisons and gives 0.
    const int level = alpha >= 255.0f ? 255 : (alpha > 0.0f ? static_cast<int>(alpha) : 0);
    PushTint(state, Color(255, 255, 255, level));
}

void MenuCurveEffect::PopOpacity(MenuTraversalState* state) const {
    PopTint(state);
}
