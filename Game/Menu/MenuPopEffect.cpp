/*
 * Gives the pop effects their shared settings and their curve mapping. The section name and the
 * three curves come from the concrete effect. ApplyCurves turns each curve input into a scale
 * between the two offsets, a turn of up to maxRotation, and an opacity. Push lays these on the
 * sub-tree.
 */
#include "Game/Menu/MenuPopEffect.h"

#include "Library/Menu/MenuEffectBounds.h"
#include "Library/Menu/MenuEffectRamp.h"
#include "Library/Menu/MenuRectStack.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Library/Serialization/Serializer.h"

void MenuPopEffect::Serialize(Serializer* serializer, const char* section) {
    serializer->Section(curves.className, section);
    serializer->Update("StartOffset", &offsetStart);
    serializer->Update("TargetOffset", &offsetTarget);
    SerializeMotion(serializer);
    serializer->SectionEnd();
    // Bounds are applied only after reading, once the whole section has been read; SetScales
    // stores its values unbounded.
    if (serializer->IsReading()) {
        MenuEffectBounds::BoundScalar(&offsetStart, DEFAULT_START);
        MenuEffectBounds::BoundScalar(&offsetTarget, DEFAULT_TARGET);
    }
}

void MenuPopEffect::SetScales(float start, float target) {
    offsetStart = start;
    offsetTarget = target;
}

void MenuPopEffect::RestValue() {
    currentValue = offsetStart;
}

void MenuPopEffect::ApplyCurves(float u) {
    currentValue = MenuEffectRamp::Lerp(offsetStart, offsetTarget, Curve(curves.scale, u));
    currentRotation = maxRotation * Curve(curves.angle, u);
    currentAlpha = Curve(curves.alpha, u);
}

void MenuPopEffect::Push(MenuTraversalState* state) const {
    const Matrix3 turnedAndScaled = MenuRectStack::Rotation(currentRotation) * MenuRectStack::Scaling(currentValue);
    PushAboutItemCentre(state, turnedAndScaled);
    PushOpacity(state);
}

void MenuPopEffect::Pop(MenuTraversalState* state) const {
    // Pop undoes Push in the reverse order: the tint first, then the transform.
    PopOpacity(state);
    PopTransform(state);
}
