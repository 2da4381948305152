/*
 * Keeps the direction and the finished flag that the subclasses' Update reads. It also wraps the
 * pushes and pops that apply an effect's value to a pass: tints only outside update passes, and
 * transforms on the menu rect stack in every pass.
 */
#include "Library/Menu/MenuDirectionalEffect.h"

#include "Library/Menu/MenuTraversalState.h"

void MenuDirectionalEffect::Start() {
    currentDirection = 1.0f;
    isFinished = false;
}

void MenuDirectionalEffect::End() {
    // A negative direction makes IsForward false and sends Advance back towards the start;
    // clearing isFinished lets the next Update move again.
    currentDirection = -1.0f;
    isFinished = false;
}

void MenuDirectionalEffect::Rest() {
    currentDirection = 1.0f;
    // Forward but finished, so Update stands still until Start or End clears the flag.
    isFinished = true;
}

void MenuDirectionalEffect::PushTint(MenuTraversalState* state, const Color& tint) {
    if (!state->isUpdate) {
        state->PushColor(tint);
    }
}

void MenuDirectionalEffect::PopTint(MenuTraversalState* state) {
    if (!state->isUpdate) {
        state->PopColor();
    }
}

void MenuDirectionalEffect::PushTranslation(MenuTraversalState* state, const Vector2& offset) {
    state->menuRectStack.Push(MenuRectStack::Translation(offset));
}

void MenuDirectionalEffect::PushAboutItemCentre(MenuTraversalState* state, const Matrix3& m) {
    state->menuRectStack.Push(MenuRectStack::AboutPoint(m, GetItemCentre(state)));
}

void MenuDirectionalEffect::PopTransform(MenuTraversalState* state) {
    state->menuRectStack.Pop();
}
