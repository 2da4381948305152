#pragma once
#include "Library/Menu/MenuDirectionalEffect.h"
#include "Library/Util/Color.h"

// The common ground of the effects that colour an item and its sub-tree with a tint running
// between a start and a target colour.
class MenuTintEffect : public MenuDirectionalEffect {
public:
    // Tints the sub-tree in render passes; update passes are not coloured.
    void Push(MenuTraversalState* state) const override;
    void Pop(MenuTraversalState* state) const override;

    const Color& GetValue() const { return currentValue; }
    void SetColors(const Color& start, const Color& target);

protected:
    MenuTintEffect() = default;
    MenuTintEffect(const MenuTintEffect& other) = default;

    // "FadeStart" and "FadeTarget", every channel kept within 0 … 1 when read.
    void SerializeColors(Serializer* serializer);

    Color fadeStart = Color::WHITE;
    Color fadeTarget = Color::WHITE;
    Color currentValue = Color::WHITE;
};
