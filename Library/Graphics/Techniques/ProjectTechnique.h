#pragma once
#include "Library/Graphics/Technique.h"
#include "Library/Math/Matrix4.h"

class Texture;

// Projects a texture onto the geometry from a projector's view and projection: the stage's
// texture coordinates are the vertex positions through the projector matrix, which maps the
// projector's clip space onto the texture (v pointing down). On stage 0 the texture is drawn
// alone; on a later stage it multiplies what the stages before made.
class ProjectTechnique : public Technique {
public:
    ProjectTechnique() : Technique(1) {}

    void Init(int stage, Texture* texture, const Matrix4& _viewProjection);
    // projectorMatrix = matrix x the bias from clip space to texture space.
    void SetViewProjection(const Matrix4& matrix);
    // With forgetOldStage the previous stage is not remembered (oldStage -1).
    void SetTextureStage(int stage, Texture* texture, bool forgetOldStage);

    bool Begin(RenderStatesBuffer* rs) override;
    void End() override;

    Matrix4 projectorMatrix = Matrix4::IDENTITY;
    int stage = 0;
    Texture* texture = nullptr;
    int oldStage = -1;
};
