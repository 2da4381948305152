/*
 * Fills the texture translation; for example, offset (0.25, 0) maps row (s, t, 1) to (s + 0.25,
 * t).
 */
#include "Library/Graphics/Technique.h"

#include "Library/Math/Matrix4.h"
#include "Library/Math/Vector2.h"

void Technique::CalcTranslationMatrix(const Vector2& offset, Matrix4& out) const {
    out = Matrix4::IDENTITY;
    out[2][0] = offset.x;
    out[2][1] = offset.y;
    out[2][2] = 1.0f;
    out[2][3] = 0.0f;
}
