#pragma once
#include "Library/Math/Vector2.h"
#include "Library/Menu/MenuDirectionalEffect.h"

// Moves an item and its sub-tree by an offset in its parent's space, from offsetStart to
// offsetTarget in moveTime seconds.
class MenuMoveEffect : public MenuDirectionalEffect {
public:
    MenuMoveEffect() = default;

    // Section "MenuMoveEffect": "StartOffset", "TargetOffset", "MoveTime".
    void Serialize(Serializer* serializer, const char* section) override;

    void Reset() override;
    // x and y run at their own speeds; the move is over when x arrives, and then both stand
    // at the end, so that y cannot be left short of it.
    void Update(float deltaTime) override;
    // Translates the sub-tree in every pass.
    void Push(MenuTraversalState* state) const override;
    void Pop(MenuTraversalState* state) const override;
    MenuEffect* Clone() const override;

    const Vector2& GetValue() const { return currentValue; }
    void SetOffsets(const Vector2& start, const Vector2& target, float time);

private:
    static constexpr float DEFAULT_TIME = 1.0f;
    static constexpr Vector2 DEFAULT_TARGET{100.0f, 100.0f};

    Vector2 offsetStart;
    Vector2 offsetTarget = DEFAULT_TARGET;
    float moveTime = DEFAULT_TIME;
    Vector2 currentValue;
};
