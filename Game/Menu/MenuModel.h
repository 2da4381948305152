#pragma once
#include "Library/Math/Vector3.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Util/String.h"

class GrannyModel;

// A 3D model spinning about its upright axis inside the item's rectangle: the trophy and
// character displays of the menus. The model is scaled so that its largest extent, with a
// margin, fits the rectangle's shorter side, and centred on the rectangle. It is drawn twice,
// first into the depth buffer only and then in colour, so that a translucent model still hides
// its own back faces.
class MenuModel : public MenuItem {
public:
    static constexpr const char* CLASS_NAME = "MenuModel";
    // The largest extent times this spans the rectangle's shorter side.
    static constexpr float DIAGONAL_MARGIN = 1.2f;
    // The box the model's meshes are merged into starts this small around the origin.
    static constexpr float ORIGIN_EXTENT = 0.000001f;
    // The distance of the menu plane in front of the eye, and the far end of the model's
    // orthographic view.
    static constexpr float VIEW_DEPTH = 100.0f;
    static constexpr float FAR_PLANE = 1000.0f;

    ~MenuModel() override;

    void Serialize(Serializer* serializer, const char* section) override;
    void LoadAssets() override;
    void UnloadAssets() override;
    void DoUpdate(MenuTraversalState* state) override;
    void DoRender(MenuTraversalState* state) override;

    GrannyModel* GetModel() const { return model; }
    float GetMaxDiagonal() const { return maxDiagonal; }
    const Vector3& GetOffsetPosition() const { return offsetPosition; }
    float GetRotationFactor() const { return rotationFactor; }

    String modelName;

private:
    void DeleteModel();
    void MeasureModel();
    // Scale, position and turn of the model for the drawing rectangle's top-left corner and
    // size.
    void PlaceModel(const Vector2& topLeft, float width, float height);
    // Both passes; the colour pass draws at alpha.
    void RenderPasses(float alpha);

    GrannyModel* model = nullptr;
    float rotationFactor = 0.0f;
    float maxDiagonal = 1.0f;
    Vector3 offsetPosition = Vector3(0.0f, 0.0f, 0.0f);
};
