#pragma once
#include "Library/Math/Math.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Util/Color.h"
#include "Library/Util/FRect.h"
#include "Library/Util/String.h"

class Texture;

// A sector of a textured disc, drawn as a fan of triangles from the top clockwise: the HUD's
// round gauges and dials. The offset angles leave a gap at the start and the end of the
// circle, and the start and end angles are mapped into what remains.
class MenuCircleImage : public MenuItem {
public:
    static constexpr const char* CLASS_NAME = "MenuCircleImage";
    // Ten degrees per triangle: round enough at any size a gauge is drawn.
    static constexpr float STEP = 10.0f * Math::PI / 180.0f;

    MenuCircleImage();
    ~MenuCircleImage() override;

    void Serialize(Serializer* serializer, const char* section) override;
    void LoadAssets() override;
    void UnloadAssets() override;
    void DoRender(MenuTraversalState* state) override;

    void SetOpacity(float opacity) { color.alpha = opacity; }
    // Draws the sector into the rectangle from corner 0 to corner 2.
    void RenderCircleFragment(const Vector2* corners, const Color& fragmentColor) const;
    Texture* GetTexture() const { return texture; }

    String textureName;
    FRect uvRect;
    Color color;
    bool bilinearFiltering = true;
    float startAngle = 0.0f;
    float endAngle = Math::PI;
    float offsetAngleStart = 0.0f;
    float offsetAngleEnd = 0.0f;

private:
    void DropTexture();

    Texture* texture = nullptr;
};
