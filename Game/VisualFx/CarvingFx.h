#pragma once
#include "Library/Graphics/RenderObject.h"
#include "Library/Graphics/RenderStatesFwd.h"
#include "Library/Math/Vector2.h"
#include "Library/Math/Vector3.h"
#include "Library/Util/Color.h"
#include "Library/Util/String.h"

class Texture;

// The cut of a carving edge on the snow: a short textured quad where the owner places it,
// showing one of the four columns of its texture, the column changing every few frames and
// the width flickering every frame. While a boost is on a second quad is drawn in the boost
// colours. The texture's alpha picks between the border colour (transparent texels) and the
// base colour (opaque ones).
class CarvingFx : public RenderObject {
public:
    static constexpr unsigned int COLUMN_COUNT = 4;

    CarvingFx();
    ~CarvingFx() override;
    CarvingFx(const CarvingFx&) = delete;
    CarvingFx& operator=(const CarvingFx&) = delete;

    void Serialize(Serializer* serializer, const char* name) override;
    void Update(float deltaTime) override;
    void Render() override;
    void Reset();
    // Normal mode: one quad on p0-p1 reaching along direction, alpha held to 0..1.
    void UpdateFxData(const Vector3& p0, const Vector3& p1, const Vector3& direction, float baseAlpha);
    // Boost mode: both quads at full alpha.
    void UpdateBoostFxData(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                           const Vector3& d0, const Vector3& d1);
    // How far a quad on p0-p1 reaches: half their distance, flickering by the width factor.
    float Extent(const Vector3& p0, const Vector3& p1) const;

    unsigned int currentIndex[2] = {0, 0};
    float indexChangeTimer = 0.0f;
    float randomWidthFactor = 0.0f;
    Vector3 pivotPoints[2];
    Vector3 boostPivotPoints[2];
    Vector3 fxDirection[2];
    float baseAlpha = 0.0f;
    bool boostMode = false;

    String textureFilename;
    // Read by the owner to place the pivot points.
    Vector2 zOffset;
    Vector2 xOffset;
    float indexChangeTime = 0.025f;
    float maxAlpha = 0.5f;
    float widthScale = 0.5f;
    float shearFactor = 0.75f;
    float shearFactorBoost = 0.0f;
    float depthBias = 0.01f;
    float boostLeaning = 0.5f;
    Color normalBaseColor = Color::WHITE;
    Color normalBorderColor = Color::WHITE;
    Color boostBaseColor = Color::WHITE;
    Color boostBorderColor = Color::WHITE;
    Texture* texture = nullptr;  // one reference held

    // The texture stage the quads need: colour = vertex x (1 - texture alpha) + constant x
    // texture alpha, alpha = vertex alpha x texture alpha.
    static void ProgramStage();

private:
    void LoadTextures();
    void DestroyTextures();
    void SetRenderStates(RenderStatesBuffer& states) const;
    void RenderQuad(const Color& color, const Vector3& p0, const Vector3& p1, const Vector3& direction,
                    unsigned int quad) const;
};
