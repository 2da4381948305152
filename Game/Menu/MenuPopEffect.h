#pragma once
#include "Game/Menu/MenuCurveEffect.h"

// The common ground of the effects that pop an item in and out: a uniform scale between
// offsetStart and offsetTarget, a turn and an opacity, each along one of the helper's curves
// named by the concrete effect.
class MenuPopEffect : public MenuCurveEffect {
public:
    // Section of the concrete class's name: "StartOffset", "TargetOffset", "RotationMax",
    // "MoveTime".
    void Serialize(Serializer* serializer, const char* section) override;

    // Turns and scales the sub-tree about the item's centre in every pass; tints it with the
    // opacity in render passes.
    void Push(MenuTraversalState* state) const override;
    void Pop(MenuTraversalState* state) const override;

    float GetValue() const { return currentValue; }
    void SetScales(float start, float target);

    // The curves an effect of this kind runs along.
    struct Curves {
        const char* className;
        MenuHelper::SplineFunction scale;
        MenuHelper::SplineFunction alpha;
        MenuHelper::SplineFunction angle;
    };

protected:
    explicit MenuPopEffect(const Curves& curves) : curves(curves) {}
    MenuPopEffect(const MenuPopEffect& other) = default;

private:
    void RestValue() override;
    void ApplyCurves(float u) override;

    static constexpr float DEFAULT_START = 0.5f;
    static constexpr float DEFAULT_TARGET = 1.0f;

    Curves curves;
    float offsetStart = DEFAULT_START;
    float offsetTarget = DEFAULT_TARGET;
    // Nothing shows before the first Reset, as with a menu that was never shown.
    float currentValue = 0.0f;
};
