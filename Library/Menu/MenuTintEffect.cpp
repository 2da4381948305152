/*
 * Reads the start and target tint colours, bounding them when read, and pushes the effect's
 * current colour as the tint of the sub-tree it covers; Push and Pop come in pairs around that
 * sub-tree.
 */
#include "Library/Menu/MenuTintEffect.h"

#include "Library/Menu/MenuEffectBounds.h"
#include "Library/Serialization/Serializer.h"

void MenuTintEffect::SerializeColors(Serializer* serializer) {
    serializer->Update("FadeStart", &fadeStart);
    serializer->Update("FadeTarget", &fadeTarget);
    if (serializer->IsReading()) {
        MenuEffectBounds::BoundColor(&fadeStart, Color::WHITE);
        MenuEffectBounds::BoundColor(&fadeTarget, Color::WHITE);
    }
}

void MenuTintEffect::SetColors(const Color& start, const Color& target) {
    fadeStart = start;
    fadeTarget = target;
}

void MenuTintEffect::Push(MenuTraversalState* state) const {
    PushTint(state, currentValue);
}

void MenuTintEffect::Pop(MenuTraversalState* state) const {
    PopTint(state);
}
