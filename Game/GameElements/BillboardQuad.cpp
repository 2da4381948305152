#include "Game/GameElements/BillboardQuad.h"

#include "Console/gx/GXDraw.h"
#include "Library/Graphics/2d/Render2d.h"
#include "Library/Graphics/wii/RenderImmediate.h"
#include "Library/Math/Vector3.h"

void BillboardQuad::Draw(const Vector3& footRight, const Vector3& footLeft, const Vector3& headRight,
                         const Vector3& headLeft) {
    Render2d::Instance()->PrepareImmediateRendering(Render2d::Vertex3f_TexCoord2f);
    RenderImmediate::Begin(PRIMITIVETYPE_TRIANGLESTRIP, 4, 2);
    const struct {
        const Vector3& p;
        float u;
        float v;
    } corners[] = {{footRight, 1.0f, 1.0f}, {footLeft, 0.0f, 1.0f}, {headRight, 1.0f, 0.0f}, {headLeft, 0.0f, 0.0f}};
    for (const auto& corner : corners) {
        GXPosition3f32(corner.p.x, corner.p.y, corner.p.z);
        GXTexCoord2f32(corner.u, corner.v);
    }
    RenderImmediate::End();
}

Vector3 BillboardQuad::FacingDirection(const Vector3& eye, const Vector3& foot) {
    Vector3 d(foot.x - eye.x, 0.0f, foot.z - eye.z);
    if (d.x == 0.0f && d.z == 0.0f) {
        return Vector3(0.0f, 0.0f, 1.0f);
    }
    d.FastNormalize();
    return d;
}
