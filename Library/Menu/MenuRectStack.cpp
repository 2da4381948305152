/*
 * Keeps a fixed stack of accumulated menu transforms. Each push multiplies the new matrix by the
 * current top, so the top always maps the innermost space to the screen, and a pop only lowers the
 * size. Corner and point queries briefly push a rectangle's transform, or apply the top or its
 * inverse. Pushes past CAPACITY are counted, so each skipped push's pop is absorbed instead of
 * dropping a kept entry.
 */
#include "Library/Menu/MenuRectStack.h"

#include "Library/Debug/Debug.h"

#include <cmath>
#include <cstring>

namespace {

// Matrix3's assignment keeps entries that are equal within an epsilon; the stack wants the
// exact product, so that a push and an inverse map agree to the last bit.
void CopyExact(Matrix3& target, const Matrix3& source) {
    std::memcpy(target.entry, source.entry, sizeof(target.entry));
}

}  // namespace

int MenuRectStack::Push(const MenuRect& rect) {
    return Push(RectToTransform(rect));
}

int MenuRectStack::Push(const Matrix3& m) {
    if (menuRectStackSize >= CAPACITY) {
        if (!overflowReported) {
            Error("Menu transforms nest deeper than %u levels: the deeper ones are skipped\n", CAPACITY);
            overflowReported = true;
        }
        ++skippedPushes;
        return -1;
    }
    if (menuRectStackSize == 0) {
        CopyExact(menuRectStack[0], m);
    } else {
        // With row vectors, m applies first and then the parent's chain. For example, a child
        // offset (10, 0) under a parent translated to (100, 50) lands at (110, 50).
        CopyExact(menuRectStack[menuRectStackSize], m * menuRectStack[menuRectStackSize - 1]);
    }
    return static_cast<int>(menuRectStackSize++);
}

void MenuRectStack::Pop() {
    // Skipped pushes are always the latest ones, so their pops come first and leave the kept
    // entries alone.
    if (skippedPushes > 0) {
        --skippedPushes;
        return;
    }
    if (menuRectStackSize > 0) {
        --menuRectStackSize;
    }
}

void MenuRectStack::Clear() {
    menuRectStackSize = 0;
    skippedPushes = 0;
}

void MenuRectStack::Transform(const MenuRect& rect, Vector2* transformed) {
    // The rectangle's transform is popped again, so the stack ends as it started. If this push is
    // skipped on a full stack, the corners are taken in the deepest space kept.
    Push(rect);
    const float w = rect.rect.width;
    const float h = rect.rect.height;
    transformed[0] = Transform(Vector2(0.0f, 0.0f));
    transformed[1] = Transform(Vector2(w, 0.0f));
    transformed[2] = Transform(Vector2(w, h));
    transformed[3] = Transform(Vector2(0.0f, h));
    Pop();
}

void MenuRectStack::Transform(const FRect& rect, Vector2* transformed) {
    MenuRect unrotated;
    unrotated.rect = rect;
    Transform(unrotated, transformed);
}

Vector2 MenuRectStack::Transform(const Vector2& position) const {
    if (menuRectStackSize == 0) {
        return position;
    }
    return Apply(GetTop(), position);
}

Vector2 MenuRectStack::TransformInv(const Vector2& position) const {
    if (menuRectStackSize == 0) {
        return position;
    }
    return Apply(GetTop().Inverse(), position);
}

Matrix3 MenuRectStack::RectToTransform(const MenuRect& rect) const {
    const Vector2 half(rect.rect.width * 0.5f, rect.rect.height * 0.5f);
    const Vector2 centre(rect.rect.x + half.x, rect.rect.y + half.y);
    // Example: rect (10, 20, 40, 30) at angle 0 has half (20, 15) and centre (30, 35). That gives
    // translate(-20, -15)·translate(30, 35), which is translate(10, 20), so the corner (0, 0)
    // lands at (10, 20).
    return Translation(Vector2(-half.x, -half.y)) * Rotation(rect.angle) * Translation(centre);
}

Matrix3 MenuRectStack::Translation(const Vector2& offset) {
    return Matrix3(1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, offset.x, offset.y, 1.0f);
}

Matrix3 MenuRectStack::Rotation(float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return Matrix3(c, s, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 1.0f);
}

Matrix3 MenuRectStack::Scaling(float scale) {
    return Matrix3(scale, 0.0f, 0.0f, 0.0f, scale, 0.0f, 0.0f, 0.0f, 1.0f);
}

Matrix3 MenuRectStack::AboutPoint(const Matrix3& m, const Vector2& centre) {
    return Translation(Vector2(-centre.x, -centre.y)) * m * Translation(centre);
}

Vector2 MenuRectStack::Apply(const Matrix3& m, const Vector2& position) {
    return Vector2(m(0, 0) * position.x + m(1, 0) * position.y + m(2, 0),
                   m(0, 1) * position.x + m(1, 1) * position.y + m(2, 1));
}

const Matrix3& MenuRectStack::GetTop() const {
    if (menuRectStackSize == 0) {
        return Matrix3::IDENTITY;
    }
    return menuRectStack[menuRectStackSize - 1];
}
