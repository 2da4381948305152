#pragma once
#include "Library/Menu/MenuEffect.h"

class Color;
class Matrix3;

// An effect that runs forward towards its target or backward towards its start and knows when
// it got there: the common ground of the library's effects, with the ways they apply their
// value to a pass.
class MenuDirectionalEffect : public MenuEffect {
public:
    // Forward, towards the target.
    void Start() override;
    // Backward, towards the start.
    void End() override;
    bool IsFinished() const override { return isFinished; }

protected:
    MenuDirectionalEffect() = default;
    MenuDirectionalEffect(const MenuDirectionalEffect& other) = default;

    bool IsForward() const { return currentDirection > 0.0f; }
    // At rest at the start, ready to run forward: what every Reset does besides setting its
    // value.
    void Rest();

    // Colours tint what is drawn; an update pass has nothing to colour, so it is left alone.
    static void PushTint(MenuTraversalState* state, const Color& tint);
    static void PopTint(MenuTraversalState* state);
    // Transforms act in every pass, so that the pointer meets the item where it is drawn.
    static void PushTranslation(MenuTraversalState* state, const Vector2& offset);
    // m turned about the centre of the innermost item's rectangle, in its parent's space.
    static void PushAboutItemCentre(MenuTraversalState* state, const Matrix3& m);
    static void PopTransform(MenuTraversalState* state);

    bool isFinished = false;
    float currentDirection = 1.0f;
};
