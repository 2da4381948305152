#pragma once
#include "Library/Math/Vector2.h"
#include "Library/Menu/MenuRect.h"
#include "Library/Menu/MenuRectStack.h"
#include "Library/Util/Color.h"

#include <vector>

class MenuItem;

// The state of one update or render pass over one menu's item tree, built on the stack for
// the pass. Besides the transform stack it carries the pointer position in the space of each
// item visited, the colour tints that effects push, and the items being visited. Its stacks
// reserve their room up front so that a pass over an ordinary menu allocates nothing.
//
// Effects are shared between the items that start them, so an effect learns the item it acts
// on from the pass: the innermost item and the aligned rectangle it had when it was pushed.
class MenuTraversalState {
public:
    static constexpr unsigned int INPUT_RESERVE = 128;
    static constexpr unsigned int TINT_RESERVE = 64;
    static constexpr unsigned int ITEM_RESERVE = 128;

    MenuTraversalState(float deltaTime, bool isUpdate);

    // Empties the stacks, keeping their room, for another pass: a menu that keeps its state
    // between frames allocates nothing in a steady frame.
    void Restart(float newDeltaTime, bool newIsUpdate);

    // The tint of a colour: the channel-wise product with the innermost tint, kept within
    // 0..1; the colour itself without a tint.
    Color Tint(const Color& color) const;
    // The same with sums instead of products.
    Color TintAdditive(const Color& color) const;
    // Pushes the colour combined with the innermost tint (products, not limited, so that
    // nested tints may brighten again), or the colour itself on an empty stack.
    void PushColor(const Color& color);
    // Nothing on an empty stack.
    void PopColor();

    // Pushes the item being visited with its aligned rectangle.
    void PushItem(MenuItem* item, const MenuRect& alignedRect);
    // The innermost item; null when none is being visited.
    MenuItem* GetLastItem() const;
    // The aligned rectangle of the innermost item; zero when none is being visited.
    MenuRect GetLastItemRect() const;
    void PopItem();

    void PushInput(const Vector2& position);
    // The pointer in the innermost item's space; zero when no position was pushed.
    Vector2 GetLastInput() const;
    // The pointer on the screen; zero when no position was pushed.
    Vector2 GetFirstInput() const;
    void PopInput();
    // Whether the pass has a pointer at all: none when no remote points at the screen.
    bool HasInput() const { return !inputPosition.empty(); }

    bool IsUpdate() const { return isUpdate; }
    bool IsRender() const { return !isUpdate; }

    // Frame time of this pass (0 for render passes).
    float deltaTime;
    // An update pass (true) or a render pass.
    bool isUpdate;
    // Entry 0 is the pointer on the screen, each deeper one the pointer in the space of the
    // item being visited.
    std::vector<Vector2> inputPosition;
    std::vector<Color> colorTint;
    std::vector<MenuItem*> items;
    // Beside items, entry for entry.
    std::vector<MenuRect> itemRects;
    MenuRectStack menuRectStack;
};
