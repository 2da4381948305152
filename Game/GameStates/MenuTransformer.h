#pragma once
#include "Library/Math/Matrix3.h"
#include "Library/Math/Vector2.h"
#include "Library/Menu/MenuEffect.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Util/Color.h"

// A container that turns, scales, moves and tints its children. The transform is an effect of
// the item's own, so the passes apply it around the whole sub-tree in both the drawing and the
// pointer's space; code may write the fields directly every frame (the HUD turns and fades its
// markers this way).
class MenuTransformer : public MenuItem {
public:
    static constexpr const char* CLASS_NAME = "MenuTransformer";

    // Applies the owner's fields; it never runs or finishes, it only pushes and pops.
    class Effect : public MenuEffect {
    public:
        explicit Effect(MenuTransformer* transformer) : owner(transformer) {}

        void Start() override {}
        void End() override {}
        void Reset() override {}
        void Update(float) override {}
        bool IsFinished() const override { return true; }
        void Push(MenuTraversalState* state) const override;
        void Pop(MenuTraversalState* state) const override;
        MenuEffect* Clone() const override { return new Effect(owner); }

        MenuTransformer* owner;
    };

    MenuTransformer();

    void Serialize(Serializer* serializer, const char* section) override;
    // The transform is not one of the menu's effects: it survives every clearing.
    void ClearEffects() override;

    // The matrix pushed for an item whose aligned rectangle is alignedRect in its parent's space
    // and whose design rectangle is designRect: a point is moved to the item's centre, scaled,
    // turned about rotationCenter, then put back at the centre moved by translation. The
    // offsets are reference units, so they grow with the item's screen scale.
    Matrix3 GetMatrix(const FRect& alignedRect, const FRect& designRect) const;

    float angle = 0.0f;
    Color color;
    Vector2 rotationCenter;
    Vector2 scale;
    Vector2 translation;
    Effect effect;
};
