/*
 * Moves currentValue between offsetStart and offsetTarget one axis at a time through the
 * directional base's Advance. Each pass pushes the current offset as a translation around the
 * item's sub-tree.
 */
#include "Library/Menu/MenuMoveEffect.h"

#include "Library/Menu/MenuEffectBounds.h"
#include "Library/Serialization/Serializer.h"

void MenuMoveEffect::Serialize(Serializer* serializer, const char* section) {
    serializer->Section("MenuMoveEffect", section);
    serializer->Update("StartOffset", &offsetStart);
    serializer->Update("TargetOffset", &offsetTarget);
    serializer->Update("MoveTime", &moveTime);
    serializer->SectionEnd();
    // Values read from a file are bounded, with the defaults as fallbacks. Unlike the rotation
    // effect, reading does not reset the current offset, so it stays where it was until Reset.
    if (serializer->IsReading()) {
        MenuEffectBounds::BoundVector(&offsetStart, Vector2::ZERO);
        MenuEffectBounds::BoundVector(&offsetTarget, DEFAULT_TARGET);
        MenuEffectBounds::BoundTime(&moveTime, DEFAULT_TIME);
    }
}

void MenuMoveEffect::SetOffsets(const Vector2& start, const Vector2& target, float time) {
    offsetStart = start;
    offsetTarget = target;
    moveTime = time;
}

void MenuMoveEffect::Reset() {
    currentValue = offsetStart;
    Rest();
}

void MenuMoveEffect::Update(float deltaTime) {
    if (isFinished) {
        return;
    }
    const bool arrived = Advance(&currentValue.x, offsetStart.x, offsetTarget.x, moveTime, currentDirection, deltaTime);
    Advance(&currentValue.y, offsetStart.y, offsetTarget.y, moveTime, currentDirection, deltaTime);
    if (arrived) {
        // IsForward picks the end being run towards: the target when going forward, the start when
        // going back.
        currentValue = IsForward() ? offsetTarget : offsetStart;
        isFinished = true;
    }
}

void MenuMoveEffect::Push(MenuTraversalState* state) const {
    PushTranslation(state, currentValue);
}

void MenuMoveEffect::Pop(MenuTraversalState* state) const {
    PopTransform(state);
}

MenuEffect* MenuMoveEffect::Clone() const {
    return new MenuMoveEffect(*this);
}
