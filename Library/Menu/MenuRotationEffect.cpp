/*
 * Moves an angle between rotStart and rotTarget through the directional base's Advance. Each pass
 * pushes it as a rotation about the item's centre around its sub-tree.
 */
#include "Library/Menu/MenuRotationEffect.h"

#include "Library/Menu/MenuEffectBounds.h"
#include "Library/Menu/MenuRectStack.h"
#include "Library/Serialization/Serializer.h"

void MenuRotationEffect::Serialize(Serializer* serializer, const char* section) {
    serializer->Section("MenuRotationEffect", section);
    serializer->Hint("angle", "");
    serializer->Update("AngleStart", &rotStart);
    serializer->Hint("angle", "");
    serializer->Update("AngleTarget", &rotTarget);
    serializer->Update("RotationTime", &rotTime);
    serializer->SectionEnd();
    if (serializer->IsReading()) {
        MenuEffectBounds::BoundScalar(&rotStart, 0.0f);
        MenuEffectBounds::BoundScalar(&rotTarget, DEFAULT_TARGET);
        MenuEffectBounds::BoundTime(&rotTime, DEFAULT_TIME);
        // Resetting after bounding sets currentValue to the start angle just read, so a value from
        // before the read is not drawn.
        Reset();
    }
}

void MenuRotationEffect::SetAngles(float start, float target, float time) {
    rotStart = start;
    rotTarget = target;
    rotTime = time;
}

void MenuRotationEffect::Reset() {
    currentValue = rotStart;
    Rest();
}

void MenuRotationEffect::Update(float deltaTime) {
    if (isFinished) {
        return;
    }
    // The rotation is finished as soon as Advance reports the end. Unlike the move effect, the
    // value is not snapped afterwards, so it stands where Advance leaves it.
    isFinished = Advance(&currentValue, rotStart, rotTarget, rotTime, currentDirection, deltaTime);
}

void MenuRotationEffect::Push(MenuTraversalState* state) const {
    PushAboutItemCentre(state, MenuRectStack::Rotation(currentValue));
}

void MenuRotationEffect::Pop(MenuTraversalState* state) const {
    PopTransform(state);
}

MenuEffect* MenuRotationEffect::Clone() const {
    return new MenuRotationEffect(*this);
}
