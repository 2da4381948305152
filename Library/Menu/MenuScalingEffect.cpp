/*
 * Drives a scale factor along a clock from scaleStart to scaleTarget and applies it to the item's
 * sub-tree as a scaling transform about the item's centre. Reset puts the value at the start and
 * the clock at 0. RunClock is then called by subclasses with a run length; it moves the clock in
 * the base class's current direction and reports which end, if any, it went past. Push and Pop
 * bracket the drawing of the sub-tree with that transform.
 */
#include "Library/Menu/MenuScalingEffect.h"

#include "Library/Menu/MenuEffectBounds.h"
#include "Library/Menu/MenuEffectRamp.h"
#include "Library/Menu/MenuRectStack.h"
#include "Library/Serialization/Serializer.h"

MenuScalingEffect::MenuScalingEffect(const MenuScalingEffect& other)
    : MenuDirectionalEffect(other),
      scaleStart(other.scaleStart),
      scaleTarget(other.scaleTarget),
      scaleTime(other.scaleTime),
      currentValue(other.currentValue) {}

// The bounds run only when reading and only after SectionEnd, so writing saves the values exactly
// as held; each bound gets the class default for its value.
void MenuScalingEffect::SerializeScales(Serializer* serializer, const char* className, const char* section) {
    serializer->Section(className, section);
    serializer->Update("ScaleStart", &scaleStart);
    serializer->Update("ScaleTarget", &scaleTarget);
    serializer->Update("ScaleTime", &scaleTime);
    serializer->SectionEnd();
    if (serializer->IsReading()) {
        MenuEffectBounds::BoundScalar(&scaleStart, DEFAULT_START);
        MenuEffectBounds::BoundScalar(&scaleTarget, DEFAULT_TARGET);
        MenuEffectBounds::BoundTime(&scaleTime, DEFAULT_TIME);
    }
}

void MenuScalingEffect::SetScales(float start, float target, float time) {
    scaleStart = start;
    scaleTarget = target;
    scaleTime = time;
}

void MenuScalingEffect::Reset() {
    currentValue = scaleStart;
    currentTime = 0.0f;
    Rest();
}

// With length 1 and the clock at 0.9 running forward, a step of 0.3 reaches 1.2, so the clock
// stops at 1, the value is scaleTarget and TOP is returned. Landing exactly on the length returns
// NONE; TOP comes only on a later step past it.
MenuScalingEffect::ClockEnd MenuScalingEffect::RunClock(float deltaTime, float length) {
    currentTime += deltaTime * currentDirection;
    if (IsForward() && currentTime > length) {
        currentValue = scaleTarget;
        currentTime = length;
        return ClockEnd::TOP;
    }
    if (!IsForward() && currentTime < 0.0f) {
        currentValue = scaleStart;
        currentTime = 0.0f;
        return ClockEnd::BOTTOM;
    }
    currentValue = ScaleAt(currentTime, length);
    return ClockEnd::NONE;
}

float MenuScalingEffect::ScaleAt(float time, float length) const {
    return MenuEffectRamp::Lerp(scaleStart, scaleTarget, MenuEffectRamp::Fraction(time, length));
}

// Pushes a transform that Pop must remove, so the two calls stay paired around the sub-tree.
void MenuScalingEffect::Push(MenuTraversalState* state) const {
    PushAboutItemCentre(state, MenuRectStack::Scaling(currentValue));
}

void MenuScalingEffect::Pop(MenuTraversalState* state) const {
    PopTransform(state);
}
