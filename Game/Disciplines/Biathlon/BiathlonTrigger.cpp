/*
 * Implements the course sections. Each trigger keeps a box built from its matrix and scale for
 * Contains tests, plus two marker models loaded from the same file and placed on the terrain on
 * either side of the section. Serialize writes or reads the fields; after reading it clamps the
 * type, rebuilds the markers and reapplies the placement. The bounding sphere grows only from the
 * markers' meshes.
 */
#include "Game/Disciplines/Biathlon/BiathlonTrigger.h"

#include "Game/Assets/AssetManager.h"
#include "Game/World/DisciplineHelper.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/Granny/GrannyModel.h"
#include "Library/Math/Matrix3.h"
#include "Library/Math/Matrix4.h"
#include "Library/Serialization/Serializer.h"

namespace {

// The level creates its sections by class name.
const FactoryRegister<GameElement, BiathlonTrigger> triggerRegister(BiathlonTrigger::CLASS_NAME);

// An empty file name means no marker, which every other method skips.
GrannyModel* LoadMarker(const String& fileName) {
    if (fileName.IsEmpty()) {
        return nullptr;
    }
    return AssetManager::CreateGrannyModel(fileName.c_str(), nullptr, false, nullptr);
}

void DeleteMarker(GrannyModel*& marker) {
    delete marker;
    marker = nullptr;
}

}  // namespace

// The box starts from the default matrix and unit scale.
BiathlonTrigger::BiathlonTrigger() { box.Set(matrix, scale); }

BiathlonTrigger::~BiathlonTrigger() { Destroy(); }

void BiathlonTrigger::Register() { FactoryRegister<GameElement, BiathlonTrigger>::RegisterOnce(CLASS_NAME); }

void BiathlonTrigger::Serialize(Serializer* serializer, const char* name) {
    // On reading, the matrix is read into this copy and applied only after the markers are
    // rebuilt, so the new markers get placed too.
    Matrix4 placement = matrix;
    serializer->Section(CLASS_NAME, name);
    serializer->Hint("hide", "");
    serializer->Update("matrix", &placement);
    serializer->Hint("hide", "");
    serializer->Update("scale", &scale);
    // Exchanged as an int; the combobox lists the kinds in enum order, 0 to 4.
    int typeValue = type;
    serializer->Hint("combobox [even][downhill][uphill][shooting][sprint]", "");
    serializer->Update("type", &typeValue);
    serializer->Update("param", &param);
    serializer->Hint("filename", "");
    serializer->Update("modelName", modelName);
    serializer->Update("msgId", &msgId);
    serializer->Update("voiceOver", voiceOver);
    TechniqueManager::Instance()->Update(serializer, &techniqueType, &techniqueParameters);
    serializer->SectionEnd();
    if (!serializer->IsReading()) {
        return;
    }
    // An unknown kind from the file is an even section: the skier just goes on.
    type = typeValue >= TYPE_EVEN && typeValue < TYPE_COUNT ? static_cast<Type>(typeValue) : TYPE_EVEN;
    // The old markers are freed before new ones load from the possibly changed file name.
    Destroy();
    Create();
    SetMatrix(placement);
}

void BiathlonTrigger::SetScale(const Vector3& newScale) {
    // Only the box follows the new scale here; the markers move on the next UpdateModelMatrices.
    scale = newScale;
    box.Set(matrix, scale);
}

void BiathlonTrigger::Create() {
    modelLeft = LoadMarker(modelName);
    // Two separate instances of the same model, so each keeps its own matrix.
    modelRight = LoadMarker(modelName);
    UpdateModelMatrices();
}

void BiathlonTrigger::Destroy() {
    DeleteMarker(modelLeft);
    DeleteMarker(modelRight);
}

// Left marker at -scale.x across the section, right at +scale.x, each on the terrain.
void BiathlonTrigger::PlaceMarker(GrannyModel* marker, float side) const {
    if (marker == nullptr) {
        return;
    }
    const Matrix3 rotation = matrix.GetRotation();
    // With scale.x of 3, the markers stand 3 units left and right along the section's rotated x
    // axis.
    Vector3 position = GetPosition() + rotation * Vector3(side * scale.x, 0.0f, 0.0f);
    DisciplineHelper::CalcTerrain(position, position);
    Matrix4 placed = Matrix4::IDENTITY;
    placed.SetRotation(rotation);
    placed.SetTranslation(position.x, position.y, position.z);
    marker->SetMatrix(placed);
}

void BiathlonTrigger::UpdateModelMatrices() {
    box.Set(matrix, scale);
    PlaceMarker(modelLeft, -1.0f);
    PlaceMarker(modelRight, 1.0f);
    // Computed after placement, since it reads the markers' matrices.
    CalculateBoundingVolumes();
}

void BiathlonTrigger::CalculateBoundingVolumes() {
    boundingSphere.Reset();
    for (GrannyModel* const marker : {modelLeft, modelRight}) {
        if (marker == nullptr) {
            continue;
        }
        const Matrix4& placed = marker->GetMatrix();
        for (int i = 0; i < marker->GetMeshCount(); ++i) {
            if (Mesh* const mesh = marker->GetMesh(i)) {
                const Sphere& sphere = mesh->GetBoundingSphere();
                // The placed matrix holds only rotation and translation, so the radius carries
                // over unchanged.
                boundingSphere.Grow(Sphere(placed * sphere.position, sphere.radius));
            }
        }
    }
}

void BiathlonTrigger::Update(float deltaTime) {
    for (GrannyModel* const marker : {modelLeft, modelRight}) {
        if (marker != nullptr) {
            marker->Update(deltaTime);
        }
    }
}

void BiathlonTrigger::Render() {
    for (GrannyModel* const marker : {modelLeft, modelRight}) {
        if (marker != nullptr) {
            DisciplineHelper::TechniqueRender(marker, techniqueType, techniqueParameters, 1.0f);
        }
    }
}
