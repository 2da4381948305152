/*
 * A menu item that moves, turns, scales and tints the items below it. Its own Effect object,
 * registered in the constructor and registered again after ClearEffects, pushes a matrix and,
 * while rendering, a colour, then pops both. Offsets and the rotation centre are design units and
 * are scaled by how far the item's box has been stretched on screen.
 */
#include "Game/GameStates/MenuTransformer.h"

#include "Library/Menu/MenuEffectBounds.h"
#include "Library/Menu/MenuKeys.h"
#include "Library/Menu/MenuRectStack.h"
#include "Library/Menu/MenuTraversalState.h"
#include "Library/Serialization/Serializer.h"

namespace {

// The item's screen scale along one axis; an item without a design size has none of its own,
// so its offsets are taken as they are rather than divided by zero.
float ScreenScale(float aligned, float design) {
    return design != 0.0f ? aligned / design : 1.0f;
}

// Scales X and Y and leaves the homogeneous row unchanged.
Matrix3 Scaling(const Vector2& scale) {
    return Matrix3(scale.x, 0.0f, 0.0f, 0.0f, scale.y, 0.0f, 0.0f, 0.0f, 1.0f);
}

}  // namespace

// The effect keeps a pointer to its owner so that Push can read the owner's matrix and colour.
MenuTransformer::MenuTransformer()
    : color(1.0f, 1.0f, 1.0f, 1.0f), scale(1.0f, 1.0f), effect(this) {
    AddEffect(&effect);
}

void MenuTransformer::Serialize(Serializer* serializer, const char* section) {
    serializer->Section(CLASS_NAME, section);
    serializer->Hint("angle", "");
    MenuKeys::Update(serializer, "rotation", &angle);
    MenuKeys::Update(serializer, "rotationCenterX", &rotationCenter.x);
    MenuKeys::Update(serializer, "rotationCenterY", &rotationCenter.y);
    MenuKeys::Update(serializer, "translationX", &translation.x);
    MenuKeys::Update(serializer, "translationY", &translation.y);
    MenuKeys::Update(serializer, "scaleX", &scale.x);
    MenuKeys::Update(serializer, "scaleY", &scale.y);
    MenuItem::Serialize(serializer, MenuItem::CLASS_NAME);
    serializer->SectionEnd();
    // The bounding happens only on reading, with fallbacks of angle 0 and scale (1, 1).
    if (serializer->IsReading()) {
        // Angles and scales far beyond any screen would overflow the products of a pass.
        MenuEffectBounds::BoundScalar(&angle, 0.0f);
        MenuEffectBounds::BoundVector(&scale, Vector2(1.0f, 1.0f));
    }
}

// Adding the effect again keeps the transform working after the base class has cleared every
// effect.
void MenuTransformer::ClearEffects() {
    MenuItem::ClearEffects();
    AddEffect(&effect);
}

// If the aligned box is 200 wide and the design box is 100 wide, k.x is 2 and translation.x 10
// moves the item by 20. The product moves the box centre to the origin, scales, turns about the
// scaled rotation centre, and then moves back shifted by the offset.
Matrix3 MenuTransformer::GetMatrix(const FRect& alignedRect, const FRect& designRect) const {
    const Vector2 k(ScreenScale(alignedRect.width, designRect.width),
                    ScreenScale(alignedRect.height, designRect.height));
    const Vector2 pivot(rotationCenter.x * k.x, rotationCenter.y * k.y);
    const Vector2 offset(translation.x * k.x, translation.y * k.y);
    const Vector2 centre(alignedRect.x + 0.5f * alignedRect.width, alignedRect.y + 0.5f * alignedRect.height);
    const Matrix3 turn = MenuRectStack::AboutPoint(MenuRectStack::Rotation(angle), Vector2(-pivot.x, -pivot.y));
    return MenuRectStack::Translation(Vector2(-centre.x, -centre.y)) * Scaling(scale) * turn *
           MenuRectStack::Translation(Vector2(centre.x + offset.x, centre.y + offset.y));
}

// Without a last item, the design rect is empty, so ScreenScale keeps the offsets unscaled.
void MenuTransformer::Effect::Push(MenuTraversalState* state) const {
    const MenuItem* const item = state->GetLastItem();
    const FRect designRect = item != nullptr ? item->rect.rect : FRect();
    state->menuRectStack.Push(owner->GetMatrix(state->GetLastItemRect().rect, designRect));
    if (state->IsRender()) {
        state->PushColor(owner->color);
    }
}

// The colour is popped under the same IsRender test that pushed it, so colour pushes and pops stay
// paired.
void MenuTransformer::Effect::Pop(MenuTraversalState* state) const {
    state->menuRectStack.Pop();
    if (state->IsRender()) {
        state->PopColor();
    }
}
