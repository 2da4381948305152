#pragma once
#include "Library/GameElements/GameElement.h"
#include "Library/Graphics/Techniques/TechniqueManager.h"
#include "Library/Math/Matrix4.h"
#include "Library/Serialization/Parameters.h"
#include "Library/Util/String.h"

#include <memory>

class CollisionObject;
class CollisionShape;
class GrannyModel;

// A placed piece of scenery drawn from a model file: a tree, a hut, a fence, a banner. It
// owns its model and an optional low-detail model for distance, switches between the two by
// the camera's distance, draws the one in use with a chosen technique at a uniform scale, and
// keeps a box collision object aligned with itself. The base of obstacles, boost pickups and
// trophies.
class Prop : public GameElement {
public:
    static constexpr const char* CLASS_NAME = "Prop";

    enum Lod { LOD_NEAR = 0, LOD_FAR = 1, LOD_COUNT = 2 };

    // Beyond the switching distance the far model takes over only this much further out (in
    // squared units), so that a camera hovering at the distance does not flip models each frame.
    static constexpr float LOD_SQUARED_BAND = 25.0f;
    // The collision box's margin.
    static constexpr float COLLISION_MARGIN = 0.1f;
    static constexpr int TECHNIQUE_PARAMETER_CAPACITY = 64;

    Prop();
    ~Prop() override;

    void Serialize(Serializer* serializer, const char* name) override;
    void SetPosition(const Vector3& position) override;
    void SetRotation(const Quaternion& rotation) override;
    // The element matrix holds no scale; the uniform scale is applied while drawing.
    const Vector3& GetScale() const override;
    void SetScale(const Vector3& scale) override;
    void SetMatrix(const Matrix4& newMatrix) override;
    void Update(float deltaTime) override;
    void Render() override;
    void Reset() override;
    void SetEnabled(bool enabled) override;
    GrannyModel* GetModel() override;

    // The element's bounding sphere from the near model's meshes.
    virtual void CalculateBoundingVolumes();
    // Called after every switch of the model in use.
    virtual void OnLodChange();

    // Loads the models that have names and builds the collision box.
    void Create();
    void Destroy();
    void CreateCollision();
    void DestroyCollision();
    void UpdateCollision();

    // Ignored unless switching is enabled and the value changes.
    void SetLod(Lod newLod);
    void UpdateLod(const Vector3& cameraPosition);
    Lod GetLod() const { return lod; }
    // The model of the current level of detail; null when it has none.
    GrannyModel* GetActiveModel() const;
    CollisionObject* GetCollisionBox() const { return collisionBox; }
    // The collision box's centre in the world.
    Vector3 GetCollisionCenter() const;

    float opacity = 1.0f;
    GrannyModel* model = nullptr;
    GrannyModel* lowModel = nullptr;
    Matrix4 lodModelOffset;
    String modelName;
    String lowModelName;
    TechniqueManager::TechniqueType techniqueType = TechniqueManager::TT_TEXTURE;
    Parameters techniqueParameters{TECHNIQUE_PARAMETER_CAPACITY};
    Vector3 collisionMinVertex{-1.0f, 0.0f, -0.5f};
    Vector3 collisionMaxVertex{1.0f, 1.0f, 0.5f};
    bool enableLod = false;
    float lodDistance = 15.0f;
    float scale = 1.0f;
    bool useDepthBias = false;
    float depthBias = 0.0f;

protected:
    // Draws a model the way props are drawn (scaled, with the technique and the bias).
    void RenderModel(GrannyModel* target, TechniqueManager::TechniqueType type, const Parameters& parameters);
    // Updates a model at the prop's scale, leaving its matrix as it was.
    void UpdateScaled(GrannyModel* target, float deltaTime);

private:
    // Moves the far model and the collision box along with the element matrix.
    void PlaceParts(bool rotated);

    CollisionObject* collisionBox = nullptr;
    CollisionShape* collisionShape = nullptr;
    Lod lod = LOD_NEAR;
};
