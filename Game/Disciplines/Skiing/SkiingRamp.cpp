/*
 * Places a ramp model, with its own collision mesh, on the slope terrain. Create loads the model
 * and builds a triangle mesh from the collision name, then hands that mesh to the physics world.
 * Destroy undoes both, and the destructor calls it. Serialize reads or writes the settings. When
 * reading, it rebuilds the ramp through Destroy and Create, and then UpdateModelMatrices puts the
 * ramp on the terrain.
 */
#include "Game/Disciplines/Skiing/SkiingRamp.h"

#include "Game/Assets/AssetManager.h"
#include "Game/Physics/Physics.h"
#include "Game/Physics/StaticTriangleMesh.h"
#include "Game/World/DisciplineHelper.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Debug/Debug.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Serialization/Serializer.h"

SkiingRamp::SkiingRamp() = default;

SkiingRamp::~SkiingRamp() {
    Destroy();
}

void SkiingRamp::Register() {
    FactoryRegister<GameElement, SkiingRamp>::RegisterOnce(CLASS_NAME);
}

String SkiingRamp::CollisionFileOf(const String& fileName) {
    String converted = fileName;
    converted.ReplaceNoCase(".gr2", ".colbin", 0, false);
    converted.Replace("<CP>", "<PP>", 0, false);
    return converted;
}

void SkiingRamp::Create() {
    if (!modelName.IsEmpty()) {
        model = AssetManager::CreateGrannyModel(modelName.c_str(), nullptr, false, nullptr);
        ComputeBoundingSphere();
    }
    if (!collName.IsEmpty()) {
        // The converted name replaces collName, so a later save writes it. Converting it again
        // finds no ".gr2" or "<CP>" to replace and leaves it unchanged.
        collName = CollisionFileOf(collName);
        collision = new StaticTriangleMesh(collName.c_str());
        collision->gameElement = this;
        Physics::Instance()->AddStaticTriangleMesh(collision);
    }
}

void SkiingRamp::Destroy() {
    delete model;
    model = nullptr;
    // The mesh leaves the physics world before it is deleted, so the world keeps no pointer to
    // freed memory.
    if (collision != nullptr) {
        Physics::Instance()->RemoveStaticTriangleMesh(collision);
        delete collision;
        collision = nullptr;
    }
}

// Each mesh's radius around the model's position: the ramp's meshes share its origin.
void SkiingRamp::ComputeBoundingSphere() {
    if (model == nullptr) {
        return;
    }
    // Starting from an empty sphere keeps a rebuilt ramp from inheriting the previous model's
    // radius.
    boundingSphere = Sphere();
    for (int i = 0; i < model->GetMeshCount(); ++i) {
        if (Mesh* const mesh = model->GetMesh(i)) {
            boundingSphere.Grow(Sphere(Vector3::ZERO, mesh->GetBoundingSphere().radius));
        }
    }
}

void SkiingRamp::UpdateModelMatrices() {
    Vector3 placed = GetPosition();
    Vector3 normal;
    // The terrain query uses placed both as its input point and as the output for the ground
    // point.
    if (!DisciplineHelper::CalcTerrain(placed, placed, normal, collision)) {
        Warning("SkiingRamp (%s) of <%s> placed outside of terrain!\n", GetName(), source.c_str());
        // A miss may have left placed changed, so the ramp falls back to its raw position before
        // the offset is added.
        placed = GetPosition();
    }
    // Example: ground found at height 8 with an offset of 0.5 sets the ramp at 8.5.
    placed.y += offset;
    matrix.SetTranslation(placed.x, placed.y, placed.z);
    if (model != nullptr) {
        model->SetMatrix(matrix);
    }
    if (collision != nullptr) {
        // The collision mesh takes the same rotation and position as the model, so the terrain
        // queries meet the surface that is drawn.
        collision->SetTransform(matrix.GetRotation(), placed);
    }
}

void SkiingRamp::Update(float deltaTime) {
    if (model != nullptr) {
        model->Update(deltaTime);
    }
}

void SkiingRamp::Render() {
    if (model != nullptr) {
        DisciplineHelper::TechniqueRender(model, techniqueType, techniqueParameters, 1.0f);
    }
}

void SkiingRamp::Serialize(Serializer* serializer, const char* name) {
    // The placement is read into a copy and applied only after the ramp has been rebuilt.
    Matrix4 placement = matrix;
    serializer->Section(CLASS_NAME, name);
    serializer->Hint("filename", "");
    serializer->Update("modelName", modelName);
    serializer->Hint("filename", "");
    serializer->Update("collName", collName);
    serializer->Update("yOffset", &offset);
    serializer->Update("jump factor", &jumpFactor);
    TechniqueManager::Instance()->Update(serializer, &techniqueType, &techniqueParameters);
    serializer->Hint("hide", "");
    serializer->Update("matrix", &placement);
    serializer->SectionEnd();
    // When writing, nothing is rebuilt.
    if (!serializer->IsReading()) {
        return;
    }
    source = serializer->GetSourceName();
    // Reading may bring new names, so the old model and mesh are destroyed before the new ones are
    // loaded.
    Destroy();
    Create();
    matrix = placement;
    UpdateModelMatrices();
}
