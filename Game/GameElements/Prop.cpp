/*
 * Places a model with an optional low-detail model and a collision box. Create loads both models
 * and builds the box from the collision corners, and Destroy undoes this. The set methods keep the
 * matrix, the models and the box in step. Update picks a detail level by camera distance and
 * animates the active model at its scale, and Render draws it the same way. Serialize reads all of
 * this, rebuilds, and then re-applies the placement.
 */
#include "Game/GameElements/Prop.h"

#include "Game/Assets/AssetManager.h"
#include "Game/Physics/CollisionObject.h"
#include "Game/Physics/CollisionShape.h"
#include "Game/Physics/PhysicsUtil.h"
#include "Game/VisualFx/DecalShader.h"
#include "Game/World/DisciplineHelper.h"
#include "Library/Graphics/Camera/Camera.h"
#include "Library/Graphics/Camera/CameraManager.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Math/Quaternion.h"
#include "Library/Platform/MemoryLayer.h"
#include "Library/Serialization/Serializer.h"

namespace {

GrannyModel* LoadModel(const String& fileName) {
    if (fileName.IsEmpty()) {
        return nullptr;
    }
    GrannyModel* const loaded = AssetManager::CreateGrannyModel(fileName.c_str(), nullptr, false, nullptr);
    if (loaded != nullptr) {
        // Props are culled as elements; their models must not cull themselves a second time.
        loaded->SetFrustumCullingEnabled(false);
    }
    return loaded;
}

void DeleteModel(GrannyModel*& target) {
    delete target;
    target = nullptr;
}

} // namespace

Prop::Prop() {
    Create();
}

Prop::~Prop() {
    Destroy();
}

void Prop::Create() {
    // Both models are loaded inside the props allocation group, which is closed before the
    // collision box is built.
    BeginAllocGroup(ALLOCGROUP_PROPS_GEOMETRY_TEXTURES);
    model = LoadModel(modelName);
    lowModel = LoadModel(lowModelName);
    EndAllocGroup();
    CreateCollision();
    CalculateBoundingVolumes();
}

void Prop::Destroy() {
    StopAllParticleFx(nullptr);
    DestroyCollision();
    DeleteModel(model);
    DeleteModel(lowModel);
}

Vector3 Prop::GetCollisionCenter() const {
    // The centre of the local collision corners: min (-1,0,-1) and max (1,2,1) give (0,1,0), which
    // is then rotated and moved into the world.
    const Vector3 halfExtent = (collisionMaxVertex - collisionMinVertex) / 2.0f;
    const Vector3 center = collisionMinVertex + halfExtent;
    return GetPosition() + GetRotation() * center;
}

void Prop::CreateCollision() {
    // The box shape takes half extents; the same corners give (1,1,1).
    const Vector3 halfExtent = (collisionMaxVertex - collisionMinVertex) / 2.0f;
    collisionShape = PhysicsUtil::CreateCollisionShapeBox(halfExtent);
    collisionBox = PhysicsUtil::CreateCollisionObject(collisionShape);
    collisionBox->SetPosition(GetCollisionCenter());
    collisionBox->SetRotation(matrix);
    collisionShape->SetMargin(COLLISION_MARGIN);
}

// The box is never put into the collision world (nothing asks it there), so there is nothing
// to take out of it: removing only ever deletes.
void Prop::DestroyCollision() {
    delete collisionBox;
    collisionBox = nullptr;
    delete collisionShape;
    collisionShape = nullptr;
}

void Prop::UpdateCollision() {}

void Prop::PlaceParts(bool rotated) {
    if (lowModel != nullptr) {
        // The low model takes the whole placement with lodModelOffset combined in, while the full
        // model is placed by each set method itself.
        lowModel->SetMatrix(lodModelOffset * matrix);
    }
    if (collisionBox == nullptr) {
        return;
    }
    // SetRotation passes true and turns the box. SetPosition and SetMatrix pass false and move the
    // box's centre, which also depends on the rotation.
    if (rotated) {
        collisionBox->SetRotation(matrix);
    } else {
        collisionBox->SetPosition(GetCollisionCenter());
    }
}

void Prop::SetPosition(const Vector3& position) {
    matrix.SetTranslation(position.x, position.y, position.z);
    UpdateModelMatrices();
    if (model != nullptr) {
        model->SetPosition(position);
    }
    PlaceParts(false);
}

void Prop::SetRotation(const Quaternion& rotation) {
    matrix.SetRotation(rotation);
    UpdateModelMatrices();
    if (model != nullptr) {
        model->SetRotation(rotation);
    }
    PlaceParts(true);
}

void Prop::SetMatrix(const Matrix4& newMatrix) {
    matrix = newMatrix;
    UpdateModelMatrices();
    if (model != nullptr) {
        model->SetMatrix(newMatrix);
    }
    PlaceParts(false);
}

const Vector3& Prop::GetScale() const {
    // The scale field used in Update and Render is separate; this interface reports ONE, and
    // SetScale ignores what it is given.
    return Vector3::ONE;
}

void Prop::SetScale(const Vector3&) {}

GrannyModel* Prop::GetModel() {
    return model;
}

GrannyModel* Prop::GetActiveModel() const {
    // At LOD_FAR the low model is used, and it may be null; a far prop without one then neither
    // animates nor draws.
    return lod == LOD_FAR ? lowModel : model;
}

void Prop::SetLod(Lod newLod) {
    // With LOD disabled the prop keeps whatever level it has.
    if (!enableLod || newLod == lod) {
        return;
    }
    lod = newLod;
    OnLodChange();
}

void Prop::OnLodChange() {}

void Prop::UpdateLod(const Vector3& cameraPosition) {
    if (!enableLod) {
        return;
    }
    const float squaredDistance = (cameraPosition - GetPosition()).SquaredLength();
    const float squaredSwitch = lodDistance * lodDistance;
    // The two thresholds differ: the prop switches to near below lodDistance and to far only
    // beyond a squared distance of lodDistance² + LOD_SQUARED_BAND. With lodDistance 10, near
    // starts below 10 units, and far needs more than the square root of (100 + band), so a camera
    // at the border does not flip the level every frame.
    if (lod == LOD_FAR && squaredDistance < squaredSwitch) {
        SetLod(LOD_NEAR);
    } else if (lod == LOD_NEAR && squaredDistance > squaredSwitch + LOD_SQUARED_BAND) {
        SetLod(LOD_FAR);
    }
}

void Prop::UpdateScaled(GrannyModel* target, float deltaTime) {
    // The scale is applied only for this call and the placement is then restored, so the set
    // methods and the low-model offset never see a scaled matrix.
    const Matrix4 placed = target->GetMatrix();
    target->SetMatrix(Matrix4::CreateScale(scale, scale, scale) * placed);
    target->Update(deltaTime);
    target->SetMatrix(placed);
}

void Prop::Update(float deltaTime) {
    if (const Camera* const camera = CameraManager::Instance()->GetActiveCamera(0)) {
        UpdateLod(camera->position);
    }
    if (GrannyModel* const active = GetActiveModel()) {
        UpdateScaled(active, deltaTime);
    }
    UpdateCollision();
}

void Prop::RenderModel(GrannyModel* target, TechniqueManager::TechniqueType type, const Parameters& parameters) {
    // Shadow rendering draws the model as placed, without scale, depth bias or technique.
    if (shadowRendering) {
        target->Render();
        return;
    }
    const Matrix4 placed = target->GetMatrix();
    target->SetMatrix(Matrix4::CreateScale(scale, scale, scale) * placed);
    GraphicsManager* const graphics = GraphicsManager::Instance();
    // The same flag guards both the push and the pop, so the projection stack stays balanced.
    if (useDepthBias) {
        graphics->PushMatrix(MATRIXSTACK_PROJECTION);
        graphics->SetMatrix(DecalShader::BuildDepthBiasProj(depthBias), MATRIXSTACK_PROJECTION);
    }
    DisciplineHelper::TechniqueRender(target, type, parameters, opacity);
    if (useDepthBias) {
        graphics->PopMatrix(MATRIXSTACK_PROJECTION);
    }
    target->SetMatrix(placed);
}

void Prop::Render() {
    if (GrannyModel* const active = GetActiveModel()) {
        RenderModel(active, techniqueType, techniqueParameters);
    }
}

void Prop::Reset() {
    GameElement::Reset();
    StopAllParticleFx(nullptr);
}

void Prop::SetEnabled(bool enabled) {
    GameElement::SetEnabled(enabled);
    UpdateCollision();
}

void Prop::CalculateBoundingVolumes() {
    if (model == nullptr) {
        return;
    }
    // The sphere is grown from each mesh of the full model only; without a model, the earlier
    // sphere is kept.
    boundingSphere.Reset();
    for (int i = 0; i < model->GetMeshCount(); ++i) {
        Mesh* const mesh = model->GetMesh(i);
        if (mesh == nullptr) {
            continue;
        }
        mesh->ComputeBoundingVolumes();
        boundingSphere.Grow(mesh->GetBoundingSphere());
    }
}

void Prop::Serialize(Serializer* serializer, const char* name) {
    // Position and rotation are taken into locals because only the matrix holds them; when
    // writing, the current values go out.
    Vector3 position = GetPosition();
    Quaternion rotation = GetRotation();
    serializer->Section(CLASS_NAME, name);
    GameElement::Serialize(serializer, name);
    serializer->Hint("hide", "");
    serializer->Update("Position", &position);
    serializer->Hint("hide", "");
    serializer->Update("Rotation", &rotation);
    serializer->Update("scale", &scale);
    serializer->Update("useDepthBias", &useDepthBias);
    serializer->Update("depthBias", &depthBias);
    serializer->Hint("filename", "");
    serializer->Update("modelName", modelName);
    serializer->Hint("filename", "");
    serializer->Update("lowLevel ModelName", lowModelName);
    serializer->Update("enable lod", &enableLod);
    serializer->Update("lod distance", &lodDistance);
    serializer->Update("lod offset matrix", &lodModelOffset);
    serializer->Update("Collision Min Coords", &collisionMinVertex);
    serializer->Update("Collision Max Coords", &collisionMaxVertex);
    TechniqueManager::Instance()->Update(serializer, &techniqueType, &techniqueParameters);
    serializer->Update("Opacity", &opacity);
    serializer->SectionEnd();
    if (serializer->IsReading()) {
        matrix.SetTranslation(position.x, position.y, position.z);
        matrix.SetRotation(rotation);
        // Destroy and then Create rebuild the models and the box from the names and corners just
        // read, with the box taking the matrix set above. The set calls then pass the placement on
        // to the new models.
        Destroy();
        Create();
        SetPosition(position);
        SetRotation(rotation);
    }
}
