/*
 * Holds a race start as a placed element: the settings carry a position, a heading and a start
 * sector, and reading them rebuilds the element's matrix and notifies the owning level.
 */
#include "Game/World/StartPosition.h"

#include "Game/World/Level.h"
#include "Library/Graphics/3d/Mesh.h"
#include "Library/Graphics/3d/MeshGenerator.h"
#include "Library/Base/FactoryRegister.h"
#include "Library/Math/Math.h"
#include "Library/Math/Matrix4.h"
#include "Library/Serialization/Serializer.h"

namespace {

constexpr float BOUNDING_RADIUS = 2.0f;

} // namespace

void StartPosition::Register() {
    FactoryRegister<GameElement, StartPosition>::RegisterOnce(CLASS_NAME);
}

// Without an owner, reading settings places the element but tells no level.
StartPosition::StartPosition() : StartPosition(nullptr) {}

StartPosition::StartPosition(Level* owner) : level(owner) {
    // A marker: the container neither updates nor draws it.
    SetStatus(STATUS_NO_RENDER | STATUS_NO_UPDATE, true);
    // The bounding sphere radius is fixed, whatever the placement.
    boundingSphere.radius = BOUNDING_RADIUS;
}

StartPosition::~StartPosition() {
    // Frees the outline mesh if GetOutlineMesh ever made one.
    delete mesh;
}

void StartPosition::Serialize(Serializer* serializer, const char* name) {
    const bool reading = serializer->IsReading();
    Vector3 position = GetPosition();
    // On write the heading comes from the current matrix; on read it is simply replaced by the
    // stored value.
    float heading = reading ? 0.0f : GetRotationY();
    serializer->Section(CLASS_NAME, name);
    GameElement::Serialize(serializer, name);
    serializer->Update("Position", &position);
    serializer->Hint("angle", "");
    serializer->Update("Rotation Y", &heading);
    serializer->Hint("hide", "");
    serializer->Update("Sector", startSector);
    serializer->SectionEnd();
    if (!reading) {
        return;
    }
    Matrix4 placed;
    // The rotation is built first and the translation set afterwards, so the position is not
    // turned by the heading.
    placed.BuildRotationY(heading);
    placed.SetTranslation(position.x, position.y, position.z);
    SetMatrix(placed);
    if (level != nullptr) {
        level->OnStartPositionChanged();
    }
}

void StartPosition::Update(float) {}

void StartPosition::Render() {}

float StartPosition::GetRotationY() const {
    return Math::GetAngleY(GetMatrix().GetDir());
}

Mesh* StartPosition::GetOutlineMesh() {
    if (mesh == nullptr) {
        mesh = MeshGenerator::Instance()->CreateBoxOutlines(Vector3(0.5f, 0.5f, 0.5f), Color::WHITE);
    }
    return mesh;
}
