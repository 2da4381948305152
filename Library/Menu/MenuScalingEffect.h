#pragma once
#include "Library/Menu/MenuDirectionalEffect.h"

// The common ground of the effects that scale an item and its sub-tree about the centre of its
// rectangle by a value that runs on a clock between scaleStart and scaleTarget.
class MenuScalingEffect : public MenuDirectionalEffect {
public:
    // At the start scale with the clock at 0.
    void Reset() override;
    // Scales the sub-tree in every pass.
    void Push(MenuTraversalState* state) const override;
    void Pop(MenuTraversalState* state) const override;

    float GetValue() const { return currentValue; }
    float GetTime() const { return currentTime; }
    void SetScales(float start, float target, float time);

protected:
    MenuScalingEffect() = default;
    // The settings, value and run; a copy's clock starts at 0.
    MenuScalingEffect(const MenuScalingEffect& other);

    // "ScaleStart", "ScaleTarget", "ScaleTime" in a section of the class's name.
    void SerializeScales(Serializer* serializer, const char* className, const char* section);

    // Where the clock stood after RunClock.
    enum class ClockEnd { NONE, TOP, BOTTOM };

    // Runs the clock by deltaTime in the current direction over a run of the given length
    // from scaleStart to scaleTarget and sets the scale. Past the top the clock stops at the
    // length with the value at the target, below 0 at 0 with the value at the start.
    ClockEnd RunClock(float deltaTime, float length);
    // The scale when the clock shows time in such a run.
    float ScaleAt(float time, float length) const;

    static constexpr float DEFAULT_START = 1.0f;
    static constexpr float DEFAULT_TARGET = 2.0f;
    static constexpr float DEFAULT_TIME = 1.0f;

    float scaleStart = DEFAULT_START;
    float scaleTarget = DEFAULT_TARGET;
    float scaleTime = DEFAULT_TIME;
    // Nothing shows before the first Reset, as with a menu that was never shown.
    float currentValue = 0.0f;
    float currentTime = 0.0f;
};
