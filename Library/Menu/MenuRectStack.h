#pragma once
#include "Library/Math/Matrix3.h"
#include "Library/Math/Vector2.h"
#include "Library/Menu/MenuRect.h"

// The transforms from the spaces of nested menu items to the screen: entry i maps nesting
// level i to the screen. Matrices act on row vectors (x, y, 1), so A·B applies A first.
//
// The stack is a fixed array so that a pass over a menu allocates nothing. A tree nested
// deeper than it holds (or stacked transform effects) must not write past it: a push beyond
// the last entry is reported once per stack and skipped, and so is the pop that answers it,
// so every push and pop stay paired and the deeper items are drawn in the deepest space kept.
class MenuRectStack {
public:
    static constexpr unsigned int CAPACITY = 32;

    // Pushes the transform of the rectangle (see RectToTransform).
    int Push(const MenuRect& rect);
    // Pushes m followed by the current top (just m on an empty stack). Answers the index of
    // the new entry, or -1 when the stack is full and the push was skipped.
    int Push(const Matrix3& m);
    // Drops the top, or answers a skipped push.
    void Pop();
    // Empty again, as constructed; an overflow already reported is not reported again.
    void Clear();

    // The screen positions of the corners (0, 0), (w, 0), (w, h), (0, h) of the rectangle,
    // in this order, taken in the current space.
    void Transform(const MenuRect& rect, Vector2* transformed);
    void Transform(const FRect& rect, Vector2* transformed);
    // A point of the current space on the screen; unchanged on an empty stack.
    Vector2 Transform(const Vector2& position) const;
    // A screen point in the current space; unchanged on an empty stack.
    Vector2 TransformInv(const Vector2& position) const;

    // translate(-w/2, -h/2) · rotate(angle) · translate(x + w/2, y + h/2): a point of the
    // rectangle's own space (origin at its top-left corner) turned about the centre and
    // placed at the rectangle's position.
    Matrix3 RectToTransform(const MenuRect& rect) const;

    // Building blocks for the transforms that effects push.
    static Matrix3 Translation(const Vector2& offset);
    static Matrix3 Rotation(float angle);
    static Matrix3 Scaling(float scale);
    // m about the point: translate(-centre) · m · translate(centre).
    static Matrix3 AboutPoint(const Matrix3& m, const Vector2& centre);
    static Vector2 Apply(const Matrix3& m, const Vector2& position);

    unsigned int GetSize() const { return menuRectStackSize; }
    // The top entry; the identity on an empty stack.
    const Matrix3& GetTop() const;
    // Pushes skipped because the stack was full and not yet answered by a pop.
    unsigned int GetSkippedPushes() const { return skippedPushes; }

private:
    Matrix3 menuRectStack[CAPACITY];
    unsigned int menuRectStackSize = 0;
    unsigned int skippedPushes = 0;
    bool overflowReported = false;
};
