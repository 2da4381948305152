#pragma once
#include "Game/Menu/MenuCurveEffect.h"
#include "Library/Math/Vector2.h"

// Slides an item and its sub-tree in and out along the helper's "SkiMove" curves: the offset
// runs between offsetStart (at rest) and offsetTarget (the far end of the slide) by the x and
// y curves, the item leans by the angle curve and fades by the alpha curve as it goes.
class MenuSkiMoveEffect : public MenuCurveEffect {
public:
    static constexpr const char* CLASS_NAME = "MenuSkiMoveEffect";

    MenuSkiMoveEffect() = default;

    // Section "MenuSkiMoveEffect": "StartOffset", "TargetOffset", "RotationMax", "MoveTime".
    void Serialize(Serializer* serializer, const char* section) override;

    // Turns the sub-tree about the item's centre and then slides it, in every pass; tints it
    // with the opacity in render passes.
    void Push(MenuTraversalState* state) const override;
    void Pop(MenuTraversalState* state) const override;
    MenuEffect* Clone() const override;

    const Vector2& GetValue() const { return currentValue; }
    void SetOffsets(const Vector2& start, const Vector2& target);

private:
    MenuSkiMoveEffect(const MenuSkiMoveEffect& other) = default;

    void RestValue() override;
    void ApplyCurves(float u) override;

    static constexpr Vector2 DEFAULT_TARGET{256.0f, 0.0f};

    Vector2 offsetStart;
    Vector2 offsetTarget = DEFAULT_TARGET;
    Vector2 currentValue;
};
