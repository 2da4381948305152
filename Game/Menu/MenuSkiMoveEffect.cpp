/*
 * Moves an item along the SkiMove curves. Each curve input gives an offset, with its own curve on
 * each axis, a lean and an opacity. Push composes a turn about the item's centre with a
 * translation by the offset on the rect stack, then pushes the tint. Pop removes the two in
 * reverse order.
 */
#include "Game/Menu/MenuSkiMoveEffect.h"

#include "Library/Menu/MenuEffectBounds.h"
#include "Library/Menu/MenuEffectRamp.h"
#include "Library/Menu/MenuRectStack.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Library/Serialization/Serializer.h"

void MenuSkiMoveEffect::Serialize(Serializer* serializer, const char* section) {
    serializer->Section(CLASS_NAME, section);
    serializer->Update("StartOffset", &offsetStart);
    serializer->Update("TargetOffset", &offsetTarget);
    SerializeMotion(serializer);
    serializer->SectionEnd();
    if (serializer->IsReading()) {
        // The start offset falls back to no offset, the target to DEFAULT_TARGET.
        MenuEffectBounds::BoundVector(&offsetStart, Vector2::ZERO);
        MenuEffectBounds::BoundVector(&offsetTarget, DEFAULT_TARGET);
    }
}

void MenuSkiMoveEffect::SetOffsets(const Vector2& start, const Vector2& target) {
    offsetStart = start;
    offsetTarget = target;
}

void MenuSkiMoveEffect::RestValue() {
    currentValue = offsetStart;
}

void MenuSkiMoveEffect::ApplyCurves(float u) {
    // Giving each axis its own curve lets the slide bend instead of following a straight line.
    currentValue.x = MenuEffectRamp::Lerp(offsetStart.x, offsetTarget.x, Curve(MenuHelper::SKI_MOVE_X, u));
    currentValue.y = MenuEffectRamp::Lerp(offsetStart.y, offsetTarget.y, Curve(MenuHelper::SKI_MOVE_Y, u));
    currentRotation = maxRotation * Curve(MenuHelper::SKI_MOVE_ANGLE, u);
    currentAlpha = Curve(MenuHelper::SKI_MOVE_ALPHA, u);
}

void MenuSkiMoveEffect::Push(MenuTraversalState* state) const {
    const Matrix3 turned = MenuRectStack::AboutPoint(MenuRectStack::Rotation(currentRotation), GetItemCentre(state));
    // The turn is centred on the item so the item leans in place instead of swinging about the
    // menu origin.
    state->menuRectStack.Push(turned * MenuRectStack::Translation(currentValue));
    PushOpacity(state);
}

void MenuSkiMoveEffect::Pop(MenuTraversalState* state) const {
    PopOpacity(state);
    PopTransform(state);
}

// The clone goes through the copy constructor, so it gets the offsets and the base's copied
// settings and delays.
MenuEffect* MenuSkiMoveEffect::Clone() const {
    return new MenuSkiMoveEffect(*this);
}
