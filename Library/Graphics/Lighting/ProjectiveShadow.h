#pragma once
#include "Library/Graphics/RenderTarget.h"
#include "Library/Math/Matrix4.h"
#include "Library/Math/Vector2.h"
#include "Library/Util/IRect.h"

// The render target a caster's shadow is drawn into and projected from: its projection and
// view, the four corners of its quad and the viewport it last drew in. The shadow manager's
// pool owns these.
class ProjectiveShadow : public RenderTarget {
public:
    ProjectiveShadow() = default;
    ~ProjectiveShadow() override;

    Matrix4 projMatrix;
    Matrix4 viewMatrix;
    Vector2 vertices[4];
    IRect lastViewPort;
};
